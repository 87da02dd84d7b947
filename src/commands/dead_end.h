// The dead-end warning: a worker thread asks the solver whether the deal on
// the table can still be won, and the menu bar says so while it cannot, and
// how many moves back it could still be won. The same answers carry the
// winning lines the hint plays.
#pragma once
#include <allegro.h>
#include <string>
#include <vector>

#include "game/play.h"

// Positions one decision may look at. The hardest deals known to be lost
// need well under half of it; a search that runs out shows no warning.
const long DEAD_END_BUDGET = 200000;

extern const char *const DEAD_END_TEXT;       // "No way to win from here"
extern const char *const LOST_DEAL_TEXT;      // "This deal cannot be won"
extern const char *const UNDO_ADVICE_FORMAT;  // " - Undo %d moves (F10)"
extern const char *const UNDO_ONE_TEXT;       // " - Undo 1 move (F10)"
// The warning as it reads when `moves` undos lead back to a winnable
// position (0: none since the deal is winnable; negative: not known yet).
std::string dead_end_text(int moves);

// After a deal: the frame was drawn afresh, so no label stands any more;
// the new table goes to the worker.
void dead_end_new_table();
// After a player's move (and an undo): a table that changed clears the
// warning and goes to the worker, cancelling the search of the old one.
void dead_end_table_changed();
// Every main-loop pass: takes the worker's answers if there are any (never
// waits for them), asks for the verdicts of earlier positions the undo
// advice needs, and shows or clears the label. Nothing is drawn while a
// drop-down menu is open; the label follows when it closes.
void dead_end_poll(DATAFILE *dat);
// Called on the worker's thread each time it posts an answer, so that a
// sleeping main loop wakes to show it (set by the start-up).
extern void (*dead_end_answered)();
// Stops the worker and forgets the table and every answer (exit, and the
// test harness).
void dead_end_shutdown();

// The solver's answer for the table now on the screen: a solver::Verdict,
// or -1 while it is still searching (or nothing was dealt).
int dead_end_verdict();
// A winning line from the table on the screen, or nullptr while none is
// known (still searching, lost, or won without a line).
const std::vector<model::Move> *dead_end_line();
// While the table on the screen is lost: how many undos lead back to the
// latest winnable position; 0 when none since the deal is winnable; -1
// while that is not known.
int dead_end_undo_advice();

// The hint's words in the label's place: `text` for `ms` milliseconds, or
// until the table changes.
void dead_end_note(const std::string &text, int ms);
// The warning for this table even with the Options check box off, until the
// table changes (the hint on a lost position).
void dead_end_force_warning();

// What the label shows now ("" for nothing), and where it is drawn.
std::string dead_end_label();
void dead_end_area(DATAFILE *dat, int *x, int *y, int *w, int *h);
