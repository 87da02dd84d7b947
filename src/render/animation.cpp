#include "render/animation.h"

void show_card_movement_on_screen(DATAFILE *, int, int, int) {}
