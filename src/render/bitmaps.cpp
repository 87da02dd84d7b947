#include "render/bitmaps.h"

#include "render/zoom.h"

BITMAP *dblbuffer = nullptr, *buffer = nullptr, *temp = nullptr;
BITMAP *mouse = nullptr, *mouse_bg = nullptr;
BITMAP *cardtemp = nullptr, *cardtemp2 = nullptr;
BITMAP *timetemp = nullptr;
BITMAP *form1 = nullptr, *form2 = nullptr, *form3 = nullptr;

// Zoomed, SCREEN_W and SCREEN_H are the window's size, not the game's.
int screen_width()
{
    if (SCREEN_W > 0 && !zoomed()) return SCREEN_W;
    return screen ? screen->w : 0;
}

int screen_height()
{
    if (SCREEN_H > 0 && !zoomed()) return SCREEN_H;
    return screen ? screen->h : 0;
}
