// Dialog dragging by the title bar.
#pragma once
#include <allegro.h>

extern int mousex, mousey;  // grab offsets inside the dialog
extern int movex, movey;    // pointer position already applied to the dialog

// The press handler calls this for a press in the open dialog's title bar
// outside its close box.
void start_drag(int px, int py);
// One drag step: moves the dialog at (*x, *y), w x h, by the pointer's
// movement since (*mx, *my), repainting only the strips it uncovers and
// newly covers. gx, gy: where the pointer holds the dialog.
void form_move(int *x, int *y, int *mx, int *my, int w, int h, int gx, int gy, BITMAP *f1, BITMAP *f2, BITMAP *f3);
// One pass of dragging for the open dialog (what the main loop calls).
void drag_open_dialog();
// The release handler calls this when the button is let go during a drag.
void end_drag();
// The line the dialog is never drawn over: the top of the status bar when the bars are shown.
int drag_limit();
