// Dialog dragging by the title bar.
#pragma once
#include <allegro.h>

extern int mousex, mousey;  // grab offsets inside the dialog
extern int movex, movey;    // pointer position already applied to the dialog

// The press handler calls this for a press in the open dialog's title bar
// outside its close box.
void start_drag(int px, int py);
// One pass of dragging the open dialog; its close box and its `controls`
// control records (those after the close box) follow it.
void drag_dialog_step(int controls);
// The release handler calls this when the button is let go during a drag.
void end_drag();
// The line the dialog is never drawn over: the top of the status bar when the bars are shown.
int drag_limit();
