// Start-up: video mode, bitmaps, data file, the empty table.
#pragma once
#include <allegro.h>

#include "shell/cmdline.h"
#include "shell/mainloop.h"

// Keyboard, timer, random seed, video mode and mouse; prints what happened.
// A window is zoomed by the request in half steps (ZOOM_AUTO: the largest
// that fits the desktop), never beyond the desktop; full screen covers the
// desktop with the picture as large as fits.
int init_driver(int zoom_request = ZOOM_AUTO);
// Creates the start-up bitmaps; false if one could not be made.
bool create_startup_bitmaps();
// Start values of the loop's globals, the menu texts and the pointer record.
void init_program_state();
// "data.dat" beside the executable.
void data_file_path(char *out, int size);
// Draws the frame, the cells and the king, and rounds the card corners.
void draw_empty_table(DATAFILE *dat);
// The whole program, with its command line. The loop sleeps until something
// happens; the other pacings are for the benchmarks that compare them.
int tarnivelo_main(int argc, char **argv, LoopPacing pacing = LOOP_WAKE_UP);
