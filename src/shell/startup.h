// Start-up: video mode, bitmaps, data file, the empty table.
#pragma once
#include <allegro.h>

// Keyboard, timer, random seed, video mode and mouse; prints what happened.
int init_driver();
// Creates the start-up bitmaps; false if one could not be made.
bool create_startup_bitmaps();
// Start values of the loop's globals, the menu texts and the pointer record.
void init_program_state();
// "data.dat" beside the executable.
void data_file_path(char *out, int size);
// Draws the frame, the cells and the king, and rounds the card corners.
void draw_empty_table(DATAFILE *dat);
// The whole program. `yield` rests between main-loop passes (off only for
// the benchmark that measures what the rest saves).
int tarnivelo_main(bool yield = true);
