// The dead-end warning: a worker thread asks the solver whether the deal on
// the table can still be won, and the menu bar says so while it cannot.
#pragma once
#include <allegro.h>
#include <string>

// Positions one decision may look at. The hardest deals known to be lost
// need well under half of it; a search that runs out shows no warning.
const long DEAD_END_BUDGET = 200000;

extern const char *const DEAD_END_TEXT;       // "No way to win from here"
extern const char *const DEAD_END_UNDO_TEXT;  // " - Undo with F10", while show_undo is 1

// After a deal: the frame was drawn afresh, so no label stands any more;
// the new table goes to the worker.
void dead_end_new_table();
// After a player's move (and an undo): a table that changed clears the
// warning and goes to the worker, cancelling the search of the old one.
void dead_end_table_changed();
// Every main-loop pass: takes the worker's answer if there is one (never
// waits for it) and shows or clears the label. Nothing is drawn while a
// drop-down menu is open; the label follows when it closes.
void dead_end_poll(DATAFILE *dat);
// Called on the worker's thread each time it posts an answer, so that a
// sleeping main loop wakes to show it (set by the start-up).
extern void (*dead_end_answered)();
// Stops the worker and forgets the table (exit, and the test harness).
void dead_end_shutdown();

// The solver's answer for the table now on the screen: a solver::Verdict,
// or -1 while it is still searching (or nothing was dealt).
int dead_end_verdict();
// What the label shows now ("" for nothing), and where it is drawn.
std::string dead_end_label();
void dead_end_area(DATAFILE *dat, int *x, int *y, int *w, int *h);
