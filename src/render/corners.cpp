#include "render/highlight.h"

#include "render/frame.h"
#include "shell/datafile.h"

// Three pixels at each corner of a 71x96 card, cut to the mask colour so the
// card shows rounded corners wherever it is drawn masked.
static const int CORNERS[12][2] = {
    {0, 0}, {0, 1}, {1, 0},
    {0, 95}, {1, 95}, {0, 94},
    {70, 95}, {70, 94}, {69, 95},
    {70, 0}, {70, 1}, {69, 0},
};

void apply_transparent(BITMAP *b, int mode)
{
    int ox, oy;
    if (mode == 0) {
        ox = 0;
        oy = 0;
    } else if (mode == 1) {
        // The highlight output area in the bottom-right corner of buffer.
        ox = 729;
        oy = 504;
    } else {
        return;
    }
    for (const auto &p : CORNERS) putpixel(b, ox + p[0], oy + p[1], colour[COLOUR_MASK]);
}

void add_transparent(DATAFILE *dat)
{
    for (int i = 0; i < 70; i++) apply_transparent(dat_bitmap(dat, i), 0);
}
