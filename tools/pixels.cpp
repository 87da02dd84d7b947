/*
 * Turns shapes, character art and text into pixels on Allegro bitmaps. A shape is first built as a
 * Mask, from rows of text or by sampling a function, and gets its colour only when stamped.
 * Mask::at() is false and Mask::set() does nothing outside the mask, so the loops here need no
 * border checks.
 */
#include "pixels.h"

#include <algorithm>

#include <allegro.h>

namespace px {

// makecol24() packs for 24-bit bitmaps whatever the current colour depth is; makecol() would
// follow that depth.
int rgb(int r, int g, int b) { return makecol24(r, g, b); }

Mask make_mask(int w, int h)
{
    Mask m;
    m.w = w;
    m.h = h;
    m.bits.assign(static_cast<size_t>(w) * h, 0);
    return m;
}

Mask from_art(std::initializer_list<const char *> rows)
{
    int w = 0;
    // The longest row sets the width; shorter rows stay empty at their right end.
    for (const char *r : rows) w = std::max(w, static_cast<int>(std::string(r).size()));
    Mask m = make_mask(w, static_cast<int>(rows.size()));
    int y = 0;
    for (const char *r : rows) {
        for (int x = 0; r[x]; ++x) m.set(x, y, r[x] != '.' && r[x] != ' ');
        ++y;
    }
    return m;
}

Mask sample_symmetric(int w, int h, const std::function<bool(double, double)> &inside)
{
    constexpr int n = 8;
    Mask m = make_mask(w, h);
    for (int y = 0; y < h; ++y) {
        // Rounding up takes in the middle column of an odd width: w = 9 samples 0 to 4, and column
        // 4 mirrors onto itself. An asymmetric inside() would lose its right half.
        for (int x = 0; x < (w + 1) / 2; ++x) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const double u = ((x + (sx + 0.5) / n) / w) * 2.0 - 1.0;
                    const double v = ((y + (sy + 0.5) / n) / h) * 2.0 - 1.0;
                    hits += inside(u, v) ? 1 : 0;
                }
            }
            // Half of the 64 samples is enough, so 32 hits set the pixel.
            const bool on = hits * 2 >= n * n;
            m.set(x, y, on);
            m.set(w - 1 - x, y, on);
        }
    }
    return m;
}

Mask turned(const Mask &m)
{
    Mask r = make_mask(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) r.set(m.w - 1 - x, m.h - 1 - y, m.at(x, y));
    return r;
}

Mask mirrored(const Mask &m)
{
    Mask r = make_mask(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) r.set(m.w - 1 - x, y, m.at(x, y));
    return r;
}

// A shape pixel on the mask's border counts as outline, since at() is false beyond it.
Mask outline(const Mask &m)
{
    Mask r = make_mask(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.at(x, y) && (!m.at(x - 1, y) || !m.at(x + 1, y) || !m.at(x, y - 1) || !m.at(x, y + 1))) r.set(x, y);
    return r;
}

void stamp(BITMAP *bmp, const Mask &m, int x, int y, int colour)
{
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i)
            if (m.at(i, j)) putpixel(bmp, x + i, y + j, colour);
}

// Pixels are read while others are written, so the two areas must not overlap. Values are copied
// raw, so both bitmaps need the same colour depth.
void blit_turned(BITMAP *src, BITMAP *dst, int x, int y)
{
    for (int j = 0; j < src->h; ++j)
        for (int i = 0; i < src->w; ++i) putpixel(dst, x + src->w - 1 - i, y + src->h - 1 - j, getpixel(src, i, j));
}

void paint_art(BITMAP *bmp, int x, int y, const std::vector<std::string> &rows, const std::string &keys,
               const std::vector<int> &colours, bool mirror)
{
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::string &r = rows[j];
        const int w = static_cast<int>(r.size());
        for (int i = 0; i < w; ++i) {
            const size_t k = keys.find(r[static_cast<size_t>(i)]);
            if (k == std::string::npos || k >= colours.size()) continue;
            // Mirroring uses the row's own length, so mirrored art needs rows of equal length to
            // stay aligned.
            const int dx = mirror ? w - 1 - i : i;
            putpixel(bmp, x + dx, y + static_cast<int>(j), colours[k]);
        }
    }
}

void text(BITMAP *bmp, const datw::FontRange &f, int x, int y, int colour, const std::string &s, int scale)
{
    for (char c : s) {
        // The cast keeps codes above 127 from going negative. Characters outside the range are
        // skipped without advancing, as in text_width(), so drawing and measuring agree.
        const int idx = static_cast<unsigned char>(c) - f.first;
        if (idx < 0 || idx >= static_cast<int>(f.glyphs.size())) continue;
        const datw::Glyph &g = f.glyphs[static_cast<size_t>(idx)];
        for (int j = 0; j < g.h; ++j)
            for (int i = 0; i < g.w; ++i)
                if (g.bits[static_cast<size_t>(j) * g.w + i])
                    rectfill(bmp, x + i * scale, y + j * scale, x + i * scale + scale - 1, y + j * scale + scale - 1,
                             colour);
        x += g.w * scale;
    }
}

// Gives the width at scale 1; callers multiply it by the scale they pass to text().
int text_width(const datw::FontRange &f, const std::string &s)
{
    int w = 0;
    for (char c : s) {
        const int idx = static_cast<unsigned char>(c) - f.first;
        if (idx >= 0 && idx < static_cast<int>(f.glyphs.size())) w += f.glyphs[static_cast<size_t>(idx)].w;
    }
    return w;
}

}  // namespace px
