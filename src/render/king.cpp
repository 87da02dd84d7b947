#include "render/king.h"

int kleft = 1, kright = 0;
int king_x() { return 0; }
int king_y() { return 0; }
void king_move(DATAFILE *) {}
