// The main loop and its one-pass mouse-button events.
#pragma once
#include <allegro.h>

#include "shell/idle.h"

extern int left_armed, right_armed;  // left / right button re-armed

// Both buttons re-armed: a fresh start.
void reset_button_arming();
void look_for_mouse_click();
void process_mouse_click();
// The left-click handler: dialog presses, close box and menus, then the cards.
void mouse_click_events(DATAFILE *dat);
// One pass of the main loop. Returns false when the loop is to end.
bool main_loop_pass(DATAFILE *dat);
// What the loop does between passes.
enum LoopPacing {
    LOOP_WAKE_UP,   // sleeps until input or the clock's next turn (the game)
    LOOP_REST_1MS,  // rests 1 ms after every pass (the old loop, for benchmarks)
    LOOP_FLAT_OUT,  // never rests (for benchmarks)
};
// True while a pass has work left for the next one: a button held, a click
// or release to handle, a hover pass or a command asked for, a key waiting
// or held.
bool loop_has_work();
// What the wait after this pass depends on, as the loop sees it now.
IdleView loop_idle_view();
// Passes until the player quits. Only this loop ever waits: main_loop_pass
// never does, so the headless harness runs real passes back to back.
void run_main_loop(DATAFILE *dat, LoopPacing pacing);
