// Menu commands: running the pending commands, the deal sequence and the quit confirmation.
#pragma once
#include <allegro.h>

#include "state/pending_commands.h"
#include "ui/dialog_controls.h"

// Runs every raised command in the fixed order.
void run_pending_commands(DATAFILE *dat);
// Resets the game state before a new deal, saves the settings and draws the
// empty cells.
void reset_for_new_deal(DATAFILE *dat);
// The one sequence that lays out a new table for this game number.
void deal_new_table(DATAFILE *dat, int number);
// The Yes and No answers of the quit confirmation.
void quit_confirmation_yes(DATAFILE *dat);
void close_dialog_as_no(DATAFILE *dat);

// The quit confirmation's controls, in record order.
enum QuitControl { QUIT_YES, QUIT_NO };
extern const DialogTable QUIT_CONTROLS;
