// Start-up: video mode, bitmaps, data file, the empty table.
#pragma once
#include <allegro.h>
#include <string>

#include "shell/cmdline.h"
#include "shell/mainloop.h"

// The program's exit status: 0 after a game session, else what stopped the start.
enum ExitStatus {
    EXIT_PLAYED = 0,
    EXIT_NO_GRAPHICS = 2,  // no display, or no mode would open
    EXIT_NO_MOUSE = 3,
    EXIT_NO_MEMORY = 4,
    EXIT_NO_DATA_FILE = 5,     // data.dat beside the executable missing or damaged
    EXIT_ALREADY_RUNNING = 6,  // another copy plays in this folder
    EXIT_TOO_FEW_COLOURS = 7,  // only a 256-colour mode would open
};

// Keyboard, timer, random seed, video mode and mouse; prints what happened,
// and on a failure shows it in a message box too. A window is zoomed by the
// request (ZOOM_AUTO: the largest factor that fits the desktop); full
// screen never is. Only modes of 15 bits or more are taken.
ExitStatus open_screen(int zoom_request = ZOOM_AUTO);
// The same, 1 for success and 0 for failure (tests, benchmarks).
int init_driver(int zoom_request = ZOOM_AUTO);
// Creates the start-up bitmaps; false if one could not be made.
bool create_startup_bitmaps();
// Start values of the loop's globals, the menu texts and the pointer record.
void init_program_state();
// "data.dat" beside the executable, whatever the length of its path.
std::string data_file_path();
// Draws the frame, the cells and the king, and rounds the card corners.
void draw_empty_table(DATAFILE *dat);
// The whole program, with its command line. The loop sleeps until something
// happens; the other pacings are for the benchmarks that compare them.
int tarnivelo_main(int argc, char **argv, LoopPacing pacing = LOOP_WAKE_UP);
