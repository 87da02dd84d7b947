// The off-screen bitmaps every drawing goes through, and the screen size.
#pragma once
#include <allegro.h>

// Off-screen bitmaps created at start-up and kept for the whole run.
extern BITMAP *dblbuffer, *buffer, *temp;
extern BITMAP *mouse, *mouse_bg;
extern BITMAP *cardtemp, *cardtemp2;
extern BITMAP *timetemp;
// Per dialog (dialog-sized) or per animation (card-sized), never both at once.
extern BITMAP *form1, *form2, *form3;

// Screen size. SCREEN_W/SCREEN_H read 0 without a graphics driver (headless
// tests), so everything asks here; it falls back to the size of `screen`.
int screen_width();
int screen_height();
