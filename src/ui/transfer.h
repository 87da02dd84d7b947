// The single-card transfer: the model's step shown on the screen, carried
// out on the game's table, and the one place where the widget table follows
// the steps.
#pragma once
#include <allegro.h>

#include "game/play.h"

// Shows one of the model's transfers and carries it out: the card flies from
// where its widget stands to its new place, the game's table takes the step
// (apply_step) and then the widgets follow it: the moving card's rectangle,
// column and row, the card it uncovers, the empty column's placeholder, the
// click list and the columns' row steps. With `back` the step is taken back
// (take_back_step): the card goes from s.to back to s.from, listed again
// where the move found it.
void show_transfer(DATAFILE *dat, const model::Step &s, bool back = false);

const int SHIFT_TO_COLUMN = 1;
const int SHIFT_TO_CELL = 2;

// A transfer named by widgets, as the tests and the drag name them: type 1
// moves the card of `widget` to the column of `target` (its uncovered card
// or placeholder widget), type 2 to cell record `target` (0-3 free cells,
// 4-7 home cells). The model makes the step (no rule is checked) and
// show_transfer shows it.
void shift_card(DATAFILE *dat, int type, int target, int widget);

// Removes an empty-column placeholder record: later records close up and the
// activeform entries naming them follow. Used when a card lands on the column.
void delete_placeholder(int record);
