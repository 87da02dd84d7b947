// Dialog controls: presses arm, releases act; and the main window's close box release.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

// The control table of a kind of dialog; nullptr for one with no control
// besides its close box.
const DialogTable *dialog_table(int dialog_kind);

// The press section of a left click while a dialog is open.
void dialog_press_events(DATAFILE *dat);
void mouse_released_events(DATAFILE *dat);
// One pass of dragging the open dialog: the window and its controls move.
void drag_open_dialog();
// The desktop's close button was pressed since the last pass: handled as a
// release on the close box, after closing an open dialog as its close box
// does (over the quit confirmation, that is all).
void desktop_close_events(DATAFILE *dat);
