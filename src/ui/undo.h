// Taking moves back and making them again: one history entry per player's
// move, holding every single transfer it made (the drop, then the automatic
// moves home), the undo that plays the last entry backwards on the real
// table, and the redo that plays an undone entry forwards again.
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
// Moves that can be taken back now; undone moves that can be made again.
int undo_depth();
int redo_depth();
// The tables the history passes through, the one on the screen first: [i]
// is the table that i undos would leave. The dead-end warning's advice.
std::vector<model::Table> undo_positions();
// The steps of the move an undo would take back next (empty: none).
const std::vector<model::Step> &undo_last_entry();

// Takes the last move back, card by card and last step first, animated as
// moves are. A selected card is deselected first. Nothing happens while a
// dialog is open or when there is nothing to undo. Asks after_player_move
// to look at the new table.
void undo_last_move(DATAFILE *dat);
// Makes the last undone move again, exactly as it was made (its automatic
// moves too), animated; any other move forgets what was undone. Nothing
// happens while a dialog is open or when nothing was undone.
void redo_next_move(DATAFILE *dat);
