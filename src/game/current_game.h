// The game on the table: one model::Table, the single truth of where every
// card lies. Render and ui read it through current_table(); it changes only
// by the model's steps (apply_step, take_back_step) or when a whole table is
// put down (a deal, a hand-built position).
#pragma once
#include "game/play.h"
#include "game/table.h"

// The table as it lies now: columns, free cells, home cells, the cards not
// yet home and the click list.
const model::Table &current_table();

// A new game: the Microsoft deal for this number (the two deal options deal
// alike).
void deal_table(int number);
// Puts a whole position down as the game's table (hand-built positions of
// the tests, the benches).
void install_table(const model::Table &t);
// Empties the free cells and the home cells and counts all 52 cards in
// play, ready for a deal; the columns stay as they are until it comes.
void clear_cells();

// No game: the all-zero table of start-up and game number 0.
void reset_current_game();

// One of the model's single transfers, as model::transfer makes it.
void apply_step(const model::Step &s);
// Takes a step back, as model::take_back does.
void take_back_step(const model::Step &s);
