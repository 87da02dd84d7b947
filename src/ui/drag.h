// Dialog dragging by the title bar.
#pragma once
#include <allegro.h>

// The dialog being dragged by its title bar. Owner: ui/drag, the only writer.
struct DialogDrag {
    int dialog_grab_x = 0, dialog_grab_y = 0;  // grab offsets inside the dialog
    int dialog_drag_x = 0, dialog_drag_y = 0;  // pointer position already applied to the dialog
};
extern DialogDrag dialog_move;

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
