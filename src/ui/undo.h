// Taking moves back: one history entry per player's move, holding every
// single transfer it made (the drop, then the automatic moves home), and the
// undo that plays the last entry backwards on the real table.
#pragma once
#include <allegro.h>
#include <vector>

#include "game/play.h"

// The table input made this transfer as part of the move in progress.
void undo_note_step(const model::Step &s);
// The move in progress is complete; it becomes the entry an undo takes back.
// A won game keeps nothing to undo: it has been counted.
void undo_close_move();
// Nothing can be taken back any more: a new deal.
void undo_forget();
// Moves that can be taken back now.
int undo_depth();
// The steps of the move an undo would take back next (empty: none).
const std::vector<model::Step> &undo_last_entry();

// Takes the last move back, card by card and last step first, animated as
// moves are. A selected card is deselected first. Nothing happens while a
// dialog is open or when there is nothing to undo. Asks after_player_move
// to look at the new table.
void undo_last_move(DATAFILE *dat);
