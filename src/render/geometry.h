// Where the columns and cells lie, the dealt table, and the card lookups.
#pragma once
#include <allegro.h>


// Results of the lookups, each overwritten by the next one.
extern int Curr_pos[2];  // column and row found by card_position (also scratch for a card's old x, y)
extern int Curr_card;    // widget found by card_position
extern int Prev_pos[2];  // column and row of the card above; row -1 when the card is at row 0
extern int Prev_card;    // widget of that card, -1 when there is none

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

// Creates one widget per dealt card and draws the cards and the game number.
void place_cards(DATAFILE *dat);
// Finds a card value in the table.
void card_position(int value);
// Finds the card lying above the card of this widget.
void previous_card(int widget);
