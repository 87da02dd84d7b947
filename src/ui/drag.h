// Dialog dragging by the title bar.
#pragma once
#include <allegro.h>

extern int mousex, mousey;   // grab offsets inside the dialog
extern int movex, movey;     // pointer position already applied to the dialog

void start_drag(int px, int py);
void form_move(int *x, int *y, int *mx, int *my, int w, int h, int gx, int gy,
               BITMAP *f1, BITMAP *f2, BITMAP *f3);
// One pass of dragging for the open dialog (what the main loop calls).
void drag_open_dialog();
void end_drag();
