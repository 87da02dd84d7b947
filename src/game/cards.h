// The game's number and the deals' random generator.
#pragma once

#include "game/card_codes.h"

extern int game_number;  // the deal on the table

extern int my_seed;
void my_srand(int seed);
int my_rand();  // the Microsoft C run-time generator, 0..32767
