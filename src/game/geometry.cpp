#include "game/geometry.h"

int Curr_pos[2];
int Curr_card;
int Prev_pos[2];
int Prev_card;

int column_x(int) { return 0; }
void place_cards(DATAFILE *) {}
void card_position(int) {}
void previous_card(int) {}
