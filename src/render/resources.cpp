/*
 * Casts data file objects, picked by position, to Allegro types.
 */
#include "render/resources.h"

FONT *game_font(DATAFILE *dat) { return static_cast<FONT *>(dat[OBJ_FONT].dat); }
BITMAP *dat_bitmap(DATAFILE *dat, int n) { return static_cast<BITMAP *>(dat[n].dat); }
