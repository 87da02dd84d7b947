// The Select Game dialog.
#pragma once
#include <allegro.h>

extern int get_game_number;  // typed so far; 0 = empty box
void open_select_game(DATAFILE *dat);
void select_game_ok(DATAFILE *dat);
