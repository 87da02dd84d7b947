// The data file's objects as the drawing code takes them.
#pragma once
#include <allegro.h>

#include "render/objects.h"

// The game's one font.
FONT *game_font(DATAFILE *dat);
// Object n as a bitmap.
BITMAP *dat_bitmap(DATAFILE *dat, int n);
