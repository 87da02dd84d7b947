#include "commands/select_game.h"

int get_game_number = 0;
void open_select_game(DATAFILE *) {}
void select_game_ok(DATAFILE *) {}
