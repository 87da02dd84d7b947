#include "shell/datafile.h"

namespace {
struct Expected { int first, last, w, h; };
// Minimum sizes; 74 only needs room for the arrow.
const Expected BITMAPS[] = {
    {0, 69, 71, 96}, {70, 71, 32, 32}, {72, 73, 120, 60},
    {74, 74, 11, 20}, {75, 75, 14, 27}, {76, 76, 9, 19}, {78, 78, 160, 120},
};
}

bool datafile_usable(const DATAFILE *dat)
{
    if (!dat) return false;
    for (int i = 0; i < DATAFILE_OBJECTS; i++)
        if (dat[i].type == DAT_END || !dat[i].dat) return false;
    for (const Expected &e : BITMAPS) {
        for (int n = e.first; n <= e.last; n++) {
            if (dat[n].type != DAT_BITMAP && dat[n].type != DAT_ID('J', 'P', 'E', 'G')) return false;
            const BITMAP *b = static_cast<const BITMAP *>(dat[n].dat);
            bool exact = n != 74;
            if (exact ? (b->w != e.w || b->h != e.h) : (b->w < e.w || b->h < e.h)) return false;
        }
    }
    return dat[FONT_OBJECT].type == DAT_FONT;
}

FONT *game_font(DATAFILE *dat) { return static_cast<FONT *>(dat[FONT_OBJECT].dat); }
BITMAP *dat_bitmap(DATAFILE *dat, int n) { return static_cast<BITMAP *>(dat[n].dat); }
