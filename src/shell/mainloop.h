// The main loop and its one-pass mouse-button events.
#pragma once
#include <allegro.h>

extern int mouse_ready, mouse_rready;   // left / right button re-armed

void look_for_mouse_click();
void process_mouse_click();
// The left-click handler: dialog presses, close box and menus, then the cards.
void mouse_click_events(DATAFILE *dat);
// One pass of the main loop. Returns false when the loop is to end.
bool main_loop_pass(DATAFILE *dat);
// Passes until the player quits; yields between passes unless told not to.
void run_main_loop(DATAFILE *dat, bool yield);
