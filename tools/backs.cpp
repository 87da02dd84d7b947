/*
 * Draws a card back by combining one of three colour schemes with one of six patterns. card_back
 * takes the scheme from the design's remainder by 3 and the pattern from its quotient, so 0..17
 * gives 18 different pairs. It starts from blank_card, asks pattern about each inner pixel, then
 * lays frames and medallion over the result.
 */
#include <allegro.h>

#include <cmath>

#include "art.h"
#include "pixels.h"
#include "suits.h"

namespace art {

namespace {

struct Scheme {
    int dark[3];
    int light[3];
};

// Two-tone patterns over the inner field, indexed by design / 3.
int pattern(int kind, int x, int y)
{
    switch (kind) {
    case 0:  // lattice of diagonal lines
        // 800 is a multiple of 8, so it keeps the difference non-negative without shifting the
        // diagonals.
        return ((x + y) % 8 == 0 || (x - y + 800) % 8 == 0) ? 1 : 0;
    case 1:  // small checks
        return ((x / 4) + (y / 4)) % 2;
    case 2: {  // diamonds
        const int cx = x % 12 - 6, cy = y % 12 - 6;
        return (std::abs(cx) + std::abs(cy) <= 4) ? 1 : 0;
    }
    case 3:  // weave
        return ((x / 3) % 2 == 0) != ((y / 3) % 2 == 0) ? ((x + y) % 3 != 0) : ((x * y) % 5 == 0);
    case 4: {  // dots in offset rows
        const int row = y / 7;
        const int cx = (x + (row % 2) * 4) % 8 - 4, cy = y % 7 - 3;
        return cx * cx + cy * cy <= 5 ? 1 : 0;
    }
    default: {  // fish scales
        const int row = y / 6;
        const int cx = (x + (row % 2) * 5) % 10 - 5, cy = y % 6;
        const int d = cx * cx + cy * cy;
        // Keeps only a band of squared distances, giving an arc: (4, 0) scores 16 and is light,
        // (0, 3) scores 9 and stays dark.
        return (d >= 16 && d <= 28) ? 1 : 0;
    }
    }
}

const Scheme schemes[3] = {
    {{0, 40, 140}, {110, 160, 240}},   // blue
    {{150, 10, 20}, {240, 120, 110}},  // red
    {{0, 90, 50}, {120, 200, 140}},    // green
};

}  // namespace

BITMAP *card_back(int design)
{
    // Design 7 gives scheme 1 (red) and pattern 2 (diamonds); being odd, it gets no medallion.
    const Scheme &s = schemes[design % 3];
    const int kind = (design / 3) % 6;
    const int dark = px::rgb(s.dark[0], s.dark[1], s.dark[2]);
    const int light = px::rgb(s.light[0], s.light[1], s.light[2]);
    BITMAP *b = blank_card(px::rgb(255, 255, 255), px::rgb(0, 0, 0));
    const int x0 = 4, y0 = 4, x1 = CARD_W - 5, y1 = CARD_H - 5;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) putpixel(b, x, y, pattern(kind, x - x0, y - y0) ? light : dark);
    rect(b, x0, y0, x1, y1, dark);
    rect(b, x0 + 2, y0 + 2, x1 - 2, y1 - 2, px::rgb(255, 255, 255));
    // A medallion with a suit sign in the middle of every other design.
    if (design % 2 == 0) {
        const int cx = CARD_W / 2, cy = CARD_H / 2;
        ellipsefill(b, cx, cy, 13, 16, dark);
        ellipsefill(b, cx, cy, 11, 14, px::rgb(255, 255, 255));
        const px::Mask m = suits::shape((design / 2) % 4, 13, 14);
        px::stamp(b, m, cx - m.w / 2, cy - m.h / 2, dark);
    }
    return b;
}

}  // namespace art
