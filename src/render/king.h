// The king who looks towards the pointer.
#pragma once
#include <allegro.h>

#include "render/objects.h"

enum KingPicture { KING_LOOKS_LEFT = OBJ_KING_LEFT, KING_LOOKS_RIGHT = OBJ_KING_RIGHT };

extern int king_facing_left, king_facing_right;
// The king looks left until the pointer tells him otherwise: a fresh start.
void reset_king();
// The king picture's place in the layout in force.
int king_x();
int king_y();
// The hover handler's call: turns the king when the pointer has passed a threshold in the row of cells.
void king_move(DATAFILE *dat);
// For a table drawn afresh (a deal): the king takes the look the pointer's
// place gives him, and this is the picture that shows it.
int king_picture_for_pointer();
