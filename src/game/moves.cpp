#include "game/moves.h"

int effects[13];
int replace[12];
int replace2[10][14];
int store_rn2[10];
int tmp_topcard;
int do_animation;

int check_comptable(int, int) { return 0; }
int check_cell_cards(int) { return 0; }
void table_click_events(DATAFILE *) {}
