// Where the columns and cells lie and the dealt table; the card lookups are
// render/widget_query.h.
#pragma once
#include <allegro.h>

// Left x of table column c (1-8) in the layout in force.
int column_x(int c);

// Lowest y + 1 a card on the table may cover: the status bar's top, or the
// window's bottom without the bars.
int table_bottom();
// Cards lying in column c (0 when it is empty).
int cards_in_column(int c);
// Row step of a column of `length` cards: ROW_STEP, or, when that would
// carry its last card past table_bottom, the largest whole step that keeps
// the last card whole above it.
int column_row_step(int length);
// Row step of column c as it lies now.
int row_step(int c);
// Top y of row r of column c as it lies now.
int row_y(int c, int r);
// Places the card widgets of column c at the given step and, when any of
// them moves, repaints the column (pointer kept whole). Called by the
// transfer whenever a column's length changes its step.
void lay_out_column(DATAFILE *dat, int c, int step);

// The widget table's cards made afresh from current_table(), each card
// drawn: one widget per card in a column (a long column squeezed, only the
// uncovered card listed) or a free cell, one per home cell's top card, a
// placeholder per empty column; listed in the order the model lists a laid
// out table.
void place_table(DATAFILE *dat);
// A new deal on the screen: the game number, then place_table.
void place_cards(DATAFILE *dat);
