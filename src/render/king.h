// The king who looks towards the pointer.
#pragma once
#include <allegro.h>

extern int kleft, kright;
// The king picture's place in the layout in force.
int king_x();
int king_y();
void king_move(DATAFILE *dat);
