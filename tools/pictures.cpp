/*
 * Paints small finished pictures in code, from a playing-card king to mouse-style pointers and
 * emblems. Each public function gets a fresh 24-bit bitmap by way of new_bitmap(), paints it back
 * to front and hands it to the caller, who must destroy it. Suit signs arrive as px::Mask shapes
 * and are coloured only when stamped; lettering comes from the font passed in. Nothing is kept
 * between calls, but Allegro must be initialised first.
 */
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art.h"
#include "pixels.h"
#include "suits.h"

namespace art {

namespace {

BITMAP *new_bitmap(int w, int h, int colour)
{
    // The depth is fixed at 24 because px::rgb() packs 24-bit values. New bitmap memory is
    // undefined, so it is cleared before use.
    BITMAP *b = create_bitmap_ex(24, w, h);
    clear_to_color(b, colour);
    return b;
}

// The king, looking right; each character names a colour of king().
const std::vector<std::string> king_rows = {
    "................................", "..........p....p....p...........", ".........kYk..kYk..kYk..........",
    ".........kYYk.kYk.kYYk..........", ".........kYYYkYyYkYYYk..........", ".........kYyYYYYYYYyYk..........",
    "........kYYrYYYbYYYrYYk.........", "........kOOOOOOOOOOOOOk.........", ".......khHhssssssssssssk........",
    ".......khhHsssssssssssssk.......", ".......kHhhssssssssHHHssk.......", ".......khHddsssssssWessk........",
    ".......khhddssssssssssssk.......", ".......kHhdssssssssssssssk......", ".......khhHsssssscssssssdk......",
    ".......khhwwsssswwwwwwwk........", ".......khwwwwwwwwwwmmmwk........", ".......kwwwwwwwwwwwwwwwk........",
    ".......kwwgwwwwwwwwgwwwk........", "........kwwgwwwwwwwgwwk.........", "........kwwwgwwwwwgwwwk.........",
    "....kkkkkkwwwwgwwwgwwwkkkkkk....", "...kWWKWWWkwwwwgwgwwwkWWWKWWk...", "..kWWWWWKWWkwwwwgwwwkWWKWWWWWk..",
    "..kWKWWWWWWWkwwwwwwkWWWWWWKWWk..", ".kRRRRRRRRRRRkwwwwkRRRRRRRRRRRk.", ".kRLRRRRRRRRRRkwwkRRRRRRRRRRDRk.",
    ".kRLRRRRRRRRRRRkkRRRRRRRRRRRDRk.", ".kRLRRRRRRRRRRYYYYRRRRRRRRRDDRk.", ".kRRRRRRRRRRRYYrrYYRRRRRRRRDDRk.",
    ".kRRDRRRRRRRRRYYYYRRRRRRRRDDDRk.", ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
};

}  // namespace

// The art faces right; looking left mirrors it, so column i lands on 31 - i. Row 0 is all
// background, which keeps pixel (0, 0) background either way, as paint_king_figure() needs.
BITMAP *king(bool looking_right)
{
    // Characters and colours pair up by position, 22 of each, so both lists must change together.
    // For example 'r' is at index 5 and picks the ruby.
    const std::string keys = ".kYyOrbpsdchHwgeWKmRDL";
    const std::vector<int> colours = {
        px::rgb(0, 96, 0),       // . background, keyed to the table at start-up
        px::rgb(48, 24, 16),     // k outline
        px::rgb(255, 208, 0),    // Y gold
        px::rgb(255, 240, 128),  // y gold highlight
        px::rgb(184, 120, 0),    // O gold shade
        px::rgb(224, 16, 48),    // r ruby
        px::rgb(48, 96, 232),    // b sapphire
        px::rgb(255, 255, 255),  // p pearl
        px::rgb(248, 204, 160),  // s skin
        px::rgb(216, 150, 104),  // d skin shade
        px::rgb(240, 160, 140),  // c cheek
        px::rgb(208, 208, 216),  // h hair
        px::rgb(150, 150, 168),  // H hair shade, brows
        px::rgb(248, 248, 244),  // w beard
        px::rgb(184, 184, 196),  // g beard shade
        px::rgb(32, 32, 80),     // e eye
        px::rgb(254, 254, 254),  // W ermine, eye white
        px::rgb(20, 20, 20),     // K ermine tails
        px::rgb(168, 56, 48),    // m mouth
        px::rgb(208, 24, 40),    // R robe
        px::rgb(136, 8, 24),     // D robe shade
        px::rgb(240, 72, 80),    // L robe light
    };
    BITMAP *b = new_bitmap(32, 32, colours[0]);
    px::paint_art(b, 0, 0, king_rows, keys, colours, !looking_right);
    return b;
}

namespace {

// The king's figure alone, over whatever lies at (x, y).
void paint_king_figure(BITMAP *dst, int x, int y, bool looking_right)
{
    BITMAP *k = king(looking_right);
    // Pixels equal to the corner's background colour are skipped. No other palette entry may share
    // that colour, or the figure would get holes.
    const int key = getpixel(k, 0, 0);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
            if (getpixel(k, i, j) != key) putpixel(dst, x + i, y + j, getpixel(k, i, j));
    destroy_bitmap(k);
}

// Draws a 15 x 21 card. The border lines stop one pixel short of each corner, so the corner pixels
// keep what was there and the card looks rounded.
void mini_card(BITMAP *b, int x, int y, int suit)
{
    const int w = 15, h = 21;
    rectfill(b, x + 1, y + 1, x + w - 2, y + h - 2, px::rgb(255, 255, 255));
    hline(b, x + 1, y, x + w - 2, px::rgb(0, 0, 0));
    hline(b, x + 1, y + h - 1, x + w - 2, px::rgb(0, 0, 0));
    vline(b, x, y + 1, y + h - 2, px::rgb(0, 0, 0));
    vline(b, x + w - 1, y + 1, y + h - 2, px::rgb(0, 0, 0));
    const bool red = suit == suits::HEARTS || suit == suits::DIAMONDS;
    const px::Mask m = suits::shape(suit, 9, 10);
    px::stamp(b, m, x + 3, y + 5, red ? px::rgb(220, 0, 0) : px::rgb(0, 0, 0));
}

}  // namespace

BITMAP *watermark_emblem(const datw::FontRange &font)
{
    const int ground = px::rgb(255, 255, 255);
    const int figure = px::rgb(0, 0, 0);
    BITMAP *b = new_bitmap(120, 60, ground);
    // The heart stands on (43, 23), the pixel the game takes as figure colour.
    const int order[4] = {suits::SPADES, suits::HEARTS, suits::CLUBS, suits::DIAMONDS};
    // The suits are centred on x = 15, 45, 75 and 105. The heart starts at 45 - 11 = 34 and y = 4,
    // so (43, 23) is column 9, row 19 of its mask, close to the slanting left edge. Moving the
    // heart one pixel right would leave that pixel white.
    for (int i = 0; i < 4; ++i) {
        const int w = order[i] == suits::DIAMONDS ? 19 : 23;
        const px::Mask m = suits::shape(order[i], w, order[i] == suits::HEARTS ? 22 : 25);
        const int cx = 15 + 30 * i;
        px::stamp(b, m, cx - w / 2, order[i] == suits::HEARTS ? 4 : 2, figure);
    }
    const std::string name = "Tarnivelo";
    // Scale 2 doubles what text_width() returns. The second pass, one pixel over, thickens the
    // strokes.
    const int x = (120 - 2 * px::text_width(font, name)) / 2;
    px::text(b, font, x - 1, 24, figure, name, 2);
    px::text(b, font, x, 24, figure, name, 2);
    return b;
}

BITMAP *logo(const datw::FontRange &font)
{
    const int felt = px::rgb(0, 112, 40);
    BITMAP *b = new_bitmap(120, 60, felt);
    rect(b, 0, 0, 119, 59, px::rgb(0, 56, 16));
    rect(b, 2, 2, 117, 57, px::rgb(255, 208, 0));
    paint_king_figure(b, 6, 15, true);
    const std::string name = "Tarnivelo";
    const int x = 42 + (74 - px::text_width(font, name)) / 2;
    const int shadow = px::rgb(0, 48, 8), gold = px::rgb(255, 224, 64);
    // Shadow goes first, one pixel right and down, so that the gold overwrites it where they
    // overlap. Each is drawn twice for bolder strokes.
    px::text(b, font, x + 1, 7, shadow, name);
    px::text(b, font, x + 2, 7, shadow, name);
    px::text(b, font, x, 6, gold, name);
    px::text(b, font, x + 1, 6, gold, name);
    const int order[4] = {suits::SPADES, suits::HEARTS, suits::CLUBS, suits::DIAMONDS};
    // Steps of 17 leave 2 pixels between cards 15 wide; the middle two sit 3 pixels higher.
    for (int i = 0; i < 4; ++i) mini_card(b, 46 + i * 17, 28 + (i == 1 || i == 2 ? 0 : 3), order[i]);
    return b;
}

BITMAP *arrow_pointer()
{
    const std::vector<std::string> rows = {
        "k..........", "kk.........", "kwk........", "kwwk.......", "kwwwk......", "kwwwwk.....", "kwwwwwk....",
        "kwwwwwwk...", "kwwwwwwwk..", "kwwwwwwwwk.", "kwwwwwkkkkk", "kwwkwwk....", "kwk.kwwk...", "kk..kwwk...",
        "k....kwwk..", ".....kwwk..", "......kwwk.", "......kwwk.", ".......kk..", "...........",
    };
    BITMAP *b = new_bitmap(11, 20, mask_colour());
    // The keys lack '.', so paint_art() skips it and those pixels keep the mask colour.
    px::paint_art(b, 0, 0, rows, "kw", {px::rgb(0, 0, 0), px::rgb(255, 255, 255)});
    return b;
}

namespace {

// Fills a pointer shape: dark outline, light left edge, warm body.
BITMAP *filled_pointer(const px::Mask &shape)
{
    BITMAP *b = new_bitmap(shape.w, shape.h, mask_colour());
    const px::Mask edge = px::outline(shape);
    for (int y = 0; y < shape.h; ++y) {
        for (int x = 0; x < shape.w; ++x) {
            if (!shape.at(x, y)) continue;
            // Outline wins over light, and light over dark. In cell_arrow()'s shaft, columns 3 to
            // 5, the middle pixel has an edge on both sides and comes out light.
            int c = px::rgb(255, 200, 0);
            if (edge.at(x, y))
                c = px::rgb(0, 0, 0);
            else if (edge.at(x - 1, y))
                c = px::rgb(255, 240, 150);
            else if (edge.at(x + 1, y))
                c = px::rgb(208, 136, 0);
            putpixel(b, x, y, c);
        }
    }
    return b;
}

}  // namespace

BITMAP *drop_arrow()
{
    // The part the game keeps: shaft x 3..10 over rows 0..12, then a head
    // narrowing by two pixels every two rows down to the tip.
    px::Mask m = px::make_mask(14, 27);
    for (int y = 0; y <= 12; ++y)
        for (int x = 3; x <= 10; ++x) m.set(x, y);
    // One half width for each row from 13 to 26. The width is even, so the range is half open
    // around the line between columns 6 and 7: half 7 gives x 0 to 13, half 1 gives 6 and 7.
    const int half[] = {7, 7, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1};
    for (int y = 13; y <= 26; ++y)
        for (int x = 7 - half[y - 13]; x < 7 + half[y - 13]; ++x) m.set(x, y);
    return filled_pointer(m);
}

BITMAP *cell_arrow()
{
    px::Mask m = px::make_mask(9, 19);
    // The width is odd here and centred on column 4, so both ends are included: half 0 gives the
    // one-pixel tip, half 4 all 9 columns.
    const int half[] = {0, 1, 2, 3, 4, 4};
    for (int y = 0; y <= 5; ++y)
        for (int x = 4 - half[y]; x <= 4 + half[y]; ++x) m.set(x, y);
    for (int y = 6; y <= 18; ++y)
        for (int x = 3; x <= 5; ++x) m.set(x, y);
    return filled_pointer(m);
}

BITMAP *team_emblem(const datw::FontRange &font)
{
    const int sky = px::rgb(16, 40, 96);
    BITMAP *b = new_bitmap(160, 120, sky);
    const int gold = px::rgb(255, 208, 0);
    // Shield: straight top, curved to a point at the bottom.
    const px::Mask shield = px::sample_symmetric(80, 90, [](double u, double v) {
        if (v < 0.0) return true;
        // At v = 0 this allows |u| up to 1, meeting the straight sides; at v = 1 only u = 0 is
        // left, the point.
        return u * u + v * v * 0.9 <= 1.0 - v * 0.1;
    });
    const int sx = 40, sy = 8;
    px::stamp(b, shield, sx, sy, gold);
    // The same curve, 6 pixels smaller each way and set 3 in, leaves a gold rim. Both tests must
    // stay alike for the rim to follow the outline.
    px::Mask inner = px::sample_symmetric(74, 84, [](double u, double v) {
        if (v < 0.0) return true;
        return u * u + v * v * 0.9 <= 1.0 - v * 0.1;
    });
    // The index adds 1 for the right half and 2 for the lower one, so (40, 10) gives 1, white. The
    // suits in order[] are numbered the same way.
    const int quarter[4] = {px::rgb(200, 16, 32), px::rgb(255, 255, 255), px::rgb(255, 255, 255), px::rgb(200, 16, 32)};
    for (int y = 0; y < inner.h; ++y)
        for (int x = 0; x < inner.w; ++x)
            if (inner.at(x, y)) putpixel(b, sx + 3 + x, sy + 3 + y, quarter[(x >= 37 ? 1 : 0) + (y >= 38 ? 2 : 0)]);
    const int order[4] = {suits::SPADES, suits::HEARTS, suits::DIAMONDS, suits::CLUBS};
    for (int i = 0; i < 4; ++i) {
        const bool on_red = i == 0 || i == 3;
        const bool red_suit = order[i] == suits::HEARTS || order[i] == suits::DIAMONDS;
        const int c = on_red ? px::rgb(255, 255, 255) : (red_suit ? px::rgb(200, 16, 32) : px::rgb(0, 0, 0));
        const px::Mask m = suits::shape(order[i], 20, 22);
        const int qx = sx + 3 + (i % 2 ? 37 : 0) + (37 - 20) / 2;
        const int qy = sy + 3 + (i / 2 ? 38 : 0) + (i / 2 ? 4 : 8);
        px::stamp(b, m, qx, qy, c);
    }
    // The dividers cover the seams between the quarters: 40 + 3 + 37 = 80 across and 8 + 3 + 38 =
    // 49 down.
    vline(b, sx + 40, sy + 3, sy + 86, gold);
    hline(b, sx + 3, sy + 41, sx + 76, gold);
    const std::string words = "TEAM TARNIVELO";
    const int w = px::text_width(font, words);
    rectfill(b, 80 - w / 2 - 6, 100, 80 + w / 2 + 6, 116, gold);
    px::text(b, font, 80 - w / 2, 101, px::rgb(16, 40, 96), words);
    px::text(b, font, 80 - w / 2 + 1, 101, px::rgb(16, 40, 96), words);
    return b;
}

}  // namespace art
