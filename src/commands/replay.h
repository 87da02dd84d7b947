// --replay FILE: deals the game a Copy Moves text names and plays its moves,
// animated as a player's, stopping at the first move that is not legal.
#pragma once
#include <allegro.h>
#include <string>

// Reads the game text. A file that cannot be read or holds no game text is
// told on standard output and in a message on the table once it is up; the
// game then starts as usual. False then.
bool replay_load(const char *path);
// The same from the text itself (tests).
bool replay_load_text(const std::string &text, const char *name);

// Once a pass: deals the game first, then plays one move at a time,
// REPLAY_STEP_MS apart, while no menu or dialog is open.
void replay_pass(DATAFILE *dat);
// A replay still has moves to play (the main loop keeps its quick pace).
bool replay_running();

const int REPLAY_STEP_MS = 300;
// The clock of the pace, in milliseconds (tests replace it).
extern long long (*replay_clock)();
