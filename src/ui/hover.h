// Hover tracking: king, title frames, item highlight, menu switch, drop pointers.
#pragma once
#include <allegro.h>

extern int hovered_widget;  // widget carrying the hover frame, or the open title; -1 none
extern int do_mouse_over;   // 1 = run the hover handler this pass even without movement

// No hover frame, no hover pass asked for: a fresh start.
void reset_hover();

// After a deal from an empty table: both titles may take the hover frame
// again, and the hover record is left on the Game title.
void titles_take_hover_again();

void mouse_over_events(DATAFILE *dat);

// Lets the pointer ask which cells the selected card may go to (start-up).
void install_pointer_targets();
