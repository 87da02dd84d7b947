#include "render/highlight.h"

#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/resources.h"

// Three pixels at each corner of a card, cut to the mask colour so the
// card shows rounded corners wherever it is drawn masked.
static const int LAST_X = CARD_W - 1, LAST_Y = CARD_H - 1;
static const int CORNERS[12][2] = {
    {0, 0},
    {0, 1},
    {1, 0},
    {0, LAST_Y},
    {1, LAST_Y},
    {0, LAST_Y - 1},
    {LAST_X, LAST_Y},
    {LAST_X, LAST_Y - 1},
    {LAST_X - 1, LAST_Y},
    {LAST_X, 0},
    {LAST_X, 1},
    {LAST_X - 1, 0},
};

void apply_transparent(BITMAP *b, int mode)
{
    int ox, oy;
    if (mode == 0) {
        ox = 0;
        oy = 0;
    } else if (mode == 1) {
        // The highlight output area in the bottom-right corner of buffer.
        ox = 800 - CARD_W;
        oy = 600 - CARD_H;
    } else {
        return;
    }
    // cppcheck-suppress constVariable ; p is a const reference to a row already
    for (const auto &p : CORNERS) putpixel(b, ox + p[0], oy + p[1], colour[COLOUR_MASK]);
}

void add_transparent(DATAFILE *dat)
{
    for (int i = OBJ_FIRST_CARD; i < OBJ_CARD_PICTURES; i++) apply_transparent(dat_bitmap(dat, i), 0);
}
