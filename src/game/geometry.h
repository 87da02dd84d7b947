// Where the columns and cells lie, the dealt table, and the card lookups.
#pragma once
#include <allegro.h>

// Results of the lookups, each overwritten by the next one.
extern int Curr_pos[2];   // column and row found by card_position (also scratch for a card's old x, y)
extern int Curr_card;     // widget found by card_position
extern int Prev_pos[2];   // column and row of the card above; row -1 when the card is at row 0
extern int Prev_card;     // widget of that card, -1 when there is none

// Left x of table column c (1-8) in the layout in force.
int column_x(int c);

// Creates one widget per dealt card and draws the cards and the game number.
void place_cards(DATAFILE *dat);
// Finds a card value in the table.
void card_position(int value);
// Finds the card lying above the card of this widget.
void previous_card(int widget);
