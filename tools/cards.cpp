/*
 * Builds the card ground and the faces drawn on it. card_face splits the value into rank and suit,
 * takes a fresh bitmap from blank_card, has either number_pips or court_figure fill the middle,
 * and adds the corner indices last. Shapes come from suits as masks and are stamped in the suit's
 * colour. The bitmap is handed to the caller, who must destroy it.
 */
#include "art.h"

#include <allegro.h>

#include "pixels.h"
#include "suits.h"

namespace art {

int pure_red() { return px::rgb(255, 0, 0); }
int pure_black() { return px::rgb(0, 0, 0); }
int pure_yellow() { return px::rgb(255, 255, 0); }
// Magenta is Allegro's transparent colour in true-colour bitmaps, so masked drawing skips these
// pixels.
int mask_colour() { return px::rgb(255, 0, 255); }

namespace {

constexpr int PIP_W = 13;
constexpr int PIP_H = 13;

int suit_colour(int suit) { return (suit == suits::DIAMONDS || suit == suits::HEARTS) ? pure_red() : pure_black(); }

}  // namespace

// A one-pixel edge that turns round the corners the game cuts away
// (three pixels per corner, left in the mask colour here).
BITMAP *blank_card(int ground, int edge)
{
    BITMAP *b = create_bitmap_ex(24, CARD_W, CARD_H);
    clear_to_color(b, ground);
    const int r = CARD_W - 1;
    const int d = CARD_H - 1;
    // The straight edges stop two pixels short of each corner; the single pixels set below, such
    // as (1, 1), join (2, 0) to (0, 2) diagonally.
    hline(b, 2, 0, r - 2, edge);
    hline(b, 2, d, r - 2, edge);
    vline(b, 0, 2, d - 2, edge);
    vline(b, r, 2, d - 2, edge);
    putpixel(b, 1, 1, edge);
    putpixel(b, r - 1, 1, edge);
    putpixel(b, 1, d - 1, edge);
    putpixel(b, r - 1, d - 1, edge);
    const int m = mask_colour();
    const int corners[12][2] = {{0, 0}, {0, 1},     {1, 0},     {0, d}, {1, d}, {0, d - 1},
                                {r, d}, {r, d - 1}, {r - 1, d}, {r, 0}, {r, 1}, {r - 1, 0}};
    for (const auto &c : corners) putpixel(b, c[0], c[1], m);
    return b;
}

namespace {

// Rank and suit side by side, ending above row SQUEEZED_ROW_STEP, so the
// rows a covered card shows name it even in the most squeezed column.
void corner_index(BITMAP *b, int rank, int suit)
{
    const int colour = suit_colour(suit);
    const px::Mask r = suits::index_rank(rank);
    const px::Mask s = suits::index_sign(suit);
    const int x = 4;
    // The rank's last row is SQUEEZED_ROW_STEP - 1, whatever the height of its mask.
    const int y = SQUEEZED_ROW_STEP - r.h;
    const int sx = x + r.w + 2;
    const int sy = y + r.h - s.h;  // bottoms in line
    px::stamp(b, r, x, y, colour);
    px::stamp(b, s, sx, sy, colour);
    // Subtracting both offset and size mirrors the position through the card's centre, so the
    // turned index keeps the same margins from the opposite corner.
    px::stamp(b, px::turned(r), CARD_W - x - r.w, CARD_H - y - r.h, colour);
    px::stamp(b, px::turned(s), CARD_W - sx - s.w, CARD_H - sy - s.h, colour);
}

void pip(BITMAP *b, const px::Mask &up, int cx, int top, int colour)
{
    // A pip exactly on the middle row is not greater than this limit, so it stays upright; only
    // those below it are turned.
    const bool lower = top > (CARD_H - PIP_H) / 2;
    px::stamp(b, lower ? px::turned(up) : up, cx - up.w / 2, top, colour);
}

// Every pip fills a PIP_W x PIP_H box; hearts sit a row lower inside it.
px::Mask pip_shape(int suit)
{
    px::Mask box = px::make_mask(PIP_W, PIP_H);
    const int w = suit == suits::DIAMONDS ? 11 : PIP_W;
    const int h = suit == suits::HEARTS ? 12 : PIP_H;
    const px::Mask m = suits::shape(suit, w, h);
    // A diamond is 11 wide, so it starts at column 1 of the 13-wide box and leaves one column free
    // on each side.
    const int ox = (PIP_W - w) / 2, oy = (PIP_H - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) box.set(ox + x, oy + y, m.at(x, y));
    return box;
}

void number_pips(BITMAP *b, int rank, int suit)
{
    const int colour = suit_colour(suit);
    const px::Mask up = pip_shape(suit);
    const int L = 18, C = 35, R = 52;
    const int mid = (CARD_H - PIP_H) / 2;  // centred on the card
    // t2 and t3 mirror t1 and t0 about the card's middle, with PIP_H taken off because these are
    // top edges. Rows 18 and 34 leave three clear rows between 13-high pips.
    const int t0 = 18, t1 = 34, t2 = CARD_H - t1 - PIP_H, t3 = CARD_H - t0 - PIP_H;
    const int s1 = (t0 + mid) / 2, s2 = CARD_H - s1 - PIP_H;
    auto two_columns = [&](std::initializer_list<int> tops) {
        for (int t : tops) {
            pip(b, up, L, t, colour);
            pip(b, up, R, t, colour);
        }
    };
    // Ranks count from 0, so adding 1 gives the number of pips to draw.
    switch (rank + 1) {
    case 1: {
        const bool spade = suit == suits::SPADES;
        const px::Mask big = suits::shape(suit, spade ? 35 : 31, spade ? 40 : 34);
        px::stamp(b, big, C - big.w / 2, (CARD_H - big.h) / 2, colour);
        break;
    }
    case 2:
        pip(b, up, C, t0, colour);
        pip(b, up, C, t3, colour);
        break;
    case 3:
        pip(b, up, C, t0, colour);
        pip(b, up, C, mid, colour);
        pip(b, up, C, t3, colour);
        break;
    case 4: two_columns({t0, t3}); break;
    case 5:
        two_columns({t0, t3});
        pip(b, up, C, mid, colour);
        break;
    case 6: two_columns({t0, mid, t3}); break;
    case 7:
        two_columns({t0, mid, t3});
        // The seventh pip goes only in the upper half, midway between the first and middle rows,
        // so a seven looks different when turned round.
        pip(b, up, C, s1, colour);
        break;
    case 8:
        two_columns({t0, mid, t3});
        pip(b, up, C, s1, colour);
        pip(b, up, C, s2, colour);
        break;
    case 9:
        two_columns({t0, t1, t2, t3});
        pip(b, up, C, mid, colour);
        break;
    // Reached by rank 9, the ten, since card_face sends higher ranks to court_figure. The upper
    // centre pip is at (18 + 34) / 2 = 26, the other at its mirror.
    default:
        two_columns({t0, t1, t2, t3});
        pip(b, up, C, (t0 + t1) / 2, colour);
        pip(b, up, C, CARD_H - (t0 + t1) / 2 - PIP_H, colour);
        break;
    }
}

}  // namespace

// Declared outside the unnamed namespace, as it needs external linkage to match its definition in
// another source file.
void court_figure(BITMAP *b, int rank, int suit);  // courts.cpp

BITMAP *card_face(int value)
{
    // Value 39 gives rank 9 and suit 3, the last number card; 40 gives rank 10 and suit 0, the
    // first court card.
    const int rank = value / 4;
    const int suit = value % 4;
    BITMAP *b = blank_card(px::rgb(255, 255, 255), pure_black());
    if (rank >= 10)
        court_figure(b, rank, suit);
    else
        number_pips(b, rank, suit);
    corner_index(b, rank, suit);
    return b;
}

}  // namespace art
