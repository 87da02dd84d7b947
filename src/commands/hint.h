// The hint: H (or the Game menu's Hint) selects the card the winning line
// moves next and marks where it goes; H again while that card is still
// selected makes the move. The line comes from the dead-end worker, so the
// hint never waits: it shows in the pass its answer arrives.
#pragma once
#include <allegro.h>
#include <string>

#include "game/play.h"

extern const char *const NO_HINT_TEXT;  // "No hint found"
// How long "No hint found" stands on the menu bar.
const int NO_HINT_MS = 2000;

// CMD_HINT: makes the hinted move when its card is still selected, or asks
// for a hint for the table on the screen.
void hint_command(DATAFILE *dat);
// Every main-loop pass, after the dead-end warning: shows an asked-for hint
// once the worker has answered for this table.
void hint_poll(DATAFILE *dat);
// The player acts (a click, a key): the marker goes before anything else is
// drawn. deselect also lets the hinted card go (Esc).
void hint_let_go(DATAFILE *dat, bool deselect);
// A new deal: no hint stands or is waited for.
void hint_forget();

// The hint on show (its card selected, the marker up), or none.
bool hint_shown();
model::Move hint_move();
// A hint was asked for and its answer is still awaited.
bool hint_pending();
