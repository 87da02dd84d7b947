#include <allegro.h>

#include <map>

#include "art.h"
#include "pixels.h"
#include "suits.h"

namespace art {

namespace {

// The half-figure is painted in labels (one character per region) on an
// 8-bit canvas, outlined where regions meet, then coloured per suit.
constexpr int HALF_W = 51;
constexpr int HALF_H = 31;

struct Canvas {
    BITMAP *b;
    Canvas() : b(create_bitmap_ex(8, HALF_W, HALF_H)) { clear_to_color(b, '.'); }
    ~Canvas() { destroy_bitmap(b); }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;
    int at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= HALF_W || y >= HALF_H) return -1;
        return getpixel(b, x, y);
    }
    void put(int x, int y, int l) { putpixel(b, x, y, l); }
    void poly(std::initializer_list<int> xy, int l)
    {
        std::vector<int> p(xy);
        polygon(b, static_cast<int>(p.size() / 2), p.data(), l);
    }
    void ell(int cx, int cy, int rx, int ry, int l) { ellipsefill(b, cx, cy, rx, ry, l); }
    void box(int x0, int y0, int x1, int y1, int l) { rectfill(b, x0, y0, x1, y1, l); }
    void ln(int x0, int y0, int x1, int y1, int l) { line(b, x0, y0, x1, y1, l); }
    // Copies the left half onto the right, so the body is exactly even.
    void mirror_left()
    {
        for (int y = 0; y < HALF_H; ++y)
            for (int x = 0; x < HALF_W / 2; ++x) put(HALF_W - 1 - x, y, at(x, y));
    }
    // Black where a region meets the ground or another region; the bottom
    // row stays open, it runs on into the turned half.
    void outline()
    {
        std::vector<int> edge;
        for (int y = 0; y < HALF_H; ++y) {
            for (int x = 0; x < HALF_W; ++x) {
                const int l = at(x, y);
                if (l == '.' || l == 'k') continue;
                bool e = false;
                const int n[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                // cppcheck-suppress constVariable ; d is a const reference to a row already
                for (const auto &d : n) {
                    const int o = at(x + d[0], y + d[1]);
                    if (o == '.') e = true;
                    // One line between two regions: drawn on the right/lower side.
                    if ((d[0] < 0 || d[1] < 0) && o != -1 && o != l && o != 'k' && o != '.') e = true;
                }
                if (e) edge.push_back(y * HALF_W + x);
            }
        }
        for (int p : edge) put(p % HALF_W, p / HALF_W, 'k');
    }
};

struct Palette {
    std::map<int, int> colour;
};

Palette palette_for(int suit)
{
    const bool red = suit == suits::DIAMONDS || suit == suits::HEARTS;
    Palette p;
    p.colour['.'] = px::rgb(255, 255, 255);
    p.colour['k'] = px::rgb(0, 0, 0);
    p.colour['Y'] = pure_yellow();
    p.colour['O'] = px::rgb(216, 152, 0);
    p.colour['s'] = px::rgb(255, 222, 184);
    p.colour['S'] = px::rgb(232, 176, 136);
    p.colour['m'] = px::rgb(208, 48, 48);
    p.colour['W'] = px::rgb(255, 255, 255);
    p.colour['g'] = px::rgb(176, 184, 196);
    p.colour['G'] = px::rgb(0, 144, 48);
    p.colour['R'] = red ? px::rgb(224, 0, 0) : px::rgb(0, 56, 192);
    p.colour['r'] = red ? px::rgb(136, 0, 0) : px::rgb(0, 24, 112);
    p.colour['B'] = red ? px::rgb(0, 56, 192) : px::rgb(224, 0, 0);
    p.colour['F'] = px::rgb(232, 0, 64);
    p.colour['h'] = px::rgb(152, 88, 32);  // hair, set per figure below
    return p;
}

void king(Canvas &c, Palette &p, int suit)
{
    static const int beards[4][3] = {{232, 232, 232}, {168, 96, 40}, {216, 120, 40}, {152, 152, 160}};
    p.colour['h'] = px::rgb(beards[suit][0], beards[suit][1], beards[suit][2]);
    // Robe and ermine collar.
    c.poly({4, 30, 8, 22, 16, 18, 25, 18, 25, 30}, 'R');
    c.box(21, 21, 25, 30, 'B');
    c.box(20, 21, 20, 30, 'Y');
    c.poly({11, 20, 17, 17, 25, 17, 25, 23, 14, 24}, 'W');
    // Hair behind the face, the face, the beard over its lower half.
    c.ell(19, 11, 2, 4, 'h');
    c.ell(25, 10, 5, 5, 's');
    c.poly({19, 12, 21, 14, 25, 15, 25, 23, 21, 22, 18, 18}, 'h');
    // Crown: band with three points.
    c.box(18, 4, 25, 6, 'Y');
    c.poly({18, 4, 19, 0, 22, 4}, 'Y');
    c.poly({23, 4, 25, -1, 25, 4}, 'Y');
    c.mirror_left();
    // The sword, held upright on his left.
    c.box(41, 1, 43, 19, 'g');
    c.poly({41, 1, 42, -1, 43, 1}, 'g');
    c.box(37, 20, 47, 21, 'Y');
    c.box(41, 22, 43, 26, 'O');
    c.ell(42, 25, 3, 2, 's');
    c.outline();
    // Details that keep no outline of their own.
    c.put(23, 9, 'k');
    c.put(27, 9, 'k');
    c.put(25, 11, 'S');
    c.put(25, 12, 'S');
    c.box(24, 16, 26, 16, 'm');
    for (int x : {14, 18, 32, 36}) c.put(x, 21, 'k');
    for (int x : {20, 25, 30}) c.put(x, 5, 'B');
    c.put(25, 5, 'F');
}

void queen(Canvas &c, Palette &p, int suit)
{
    static const int hair[4][3] = {{96, 56, 24}, {232, 176, 48}, {120, 40, 16}, {64, 40, 24}};
    p.colour['h'] = px::rgb(hair[suit][0], hair[suit][1], hair[suit][2]);
    // Long hair falling to the shoulders, behind everything.
    c.ell(25, 13, 9, 10, 'h');
    // Gown with a bodice and yellow lacing.
    c.poly({7, 30, 11, 23, 17, 19, 25, 19, 25, 30}, 'R');
    c.poly({19, 20, 25, 20, 25, 30}, 'B');
    c.box(23, 16, 25, 20, 's');
    c.ell(25, 10, 5, 6, 's');
    // Tiara.
    c.box(19, 3, 25, 4, 'Y');
    c.poly({19, 3, 20, 1, 22, 3}, 'Y');
    c.poly({23, 3, 25, 0, 25, 3}, 'Y');
    c.mirror_left();
    // A rose in her hand, away from the suit sign.
    c.ln(41, 10, 40, 24, 'G');
    c.ln(40, 10, 39, 24, 'G');
    c.poly({39, 16, 35, 14, 37, 18}, 'G');
    c.ell(41, 7, 3, 3, 'F');
    c.ell(39, 24, 2, 2, 's');
    c.outline();
    c.put(23, 9, 'k');
    c.put(27, 9, 'k');
    c.put(22, 8, 'k');
    c.put(28, 8, 'k');
    c.put(25, 11, 'S');
    c.box(24, 13, 26, 13, 'm');
    for (int x = 21; x <= 29; x += 2) c.put(x, 20, 'Y');  // necklace
    for (int y = 22; y <= 28; y += 3) c.box(24, y, 26, y, 'Y');
    c.put(25, 3, 'F');
    c.put(41, 7, 'r');
}

void jack(Canvas &c, Palette &p, int suit)
{
    static const int hair[4][3] = {{200, 136, 48}, {120, 64, 24}, {232, 184, 72}, {72, 48, 24}};
    p.colour['h'] = px::rgb(hair[suit][0], hair[suit][1], hair[suit][2]);
    // Tunic in stripes with a white ruff.
    c.poly({6, 30, 10, 23, 17, 20, 25, 20, 25, 30}, 'R');
    c.box(21, 22, 25, 30, 'B');
    c.box(12, 26, 20, 27, 'Y');  // belt
    c.poly({15, 19, 25, 18, 25, 22, 17, 22}, 'W');
    // Page-boy hair, young face, flat cap with a band.
    c.ell(25, 11, 7, 7, 'h');
    c.ell(25, 12, 5, 5, 's');
    c.box(18, 7, 25, 8, 'h');
    c.ell(25, 4, 9, 3, 'B');
    c.box(16, 5, 25, 6, 'Y');
    c.mirror_left();
    // A feather on the cap and a halberd on his left.
    c.poly({31, 4, 35, 0, 40, -1, 37, 2, 34, 4}, 'W');
    c.box(43, 5, 44, 30, 'O');
    c.poly({40, 6, 43, 2, 43, 9}, 'g');
    c.poly({45, 2, 48, 6, 45, 9}, 'g');
    c.poly({43, 5, 44, -1, 45, 5}, 'g');
    c.ell(43, 24, 2, 2, 's');
    c.outline();
    c.put(23, 11, 'k');
    c.put(27, 11, 'k');
    c.put(25, 13, 'S');
    c.box(24, 15, 26, 15, 'm');
    c.put(25, 5, 'F');
    c.put(20, 5, 'B');
    c.put(30, 5, 'B');
}

}  // namespace

// Jack, queen and king: a framed half-figure, repeated turned round.
void court_figure(BITMAP *b, int rank, int suit)
{
    const bool red = suit == suits::DIAMONDS || suit == suits::HEARTS;
    const int ink = red ? pure_red() : pure_black();
    const int x0 = 9, y0 = 16, x1 = CARD_W - 1 - 9, y1 = CARD_H - 1 - 16;
    rect(b, x0, y0, x1, y1, ink);

    Canvas c;
    Palette p = palette_for(suit);
    if (rank == 12)
        king(c, p, suit);
    else if (rank == 11)
        queen(c, p, suit);
    else
        jack(c, p, suit);

    BITMAP *half = create_bitmap_ex(24, HALF_W, HALF_H);
    for (int y = 0; y < HALF_H; ++y)
        for (int x = 0; x < HALF_W; ++x) putpixel(half, x, y, p.colour[c.at(x, y)]);
    // Suit sign in the free corner beside the head.
    px::stamp(half, suits::index_sign(suit), 2, 2, ink);
    blit(half, b, 0, 0, x0 + 1, y0 + 1, HALF_W, HALF_H);
    px::blit_turned(half, b, x0 + 1, y0 + 1 + HALF_H);
    destroy_bitmap(half);
}

}  // namespace art
