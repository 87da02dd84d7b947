/*
 * Turns the characters 32 to 126 of a font into one-byte-per-pixel glyph cells and adjusts their
 * widths. bake fills the range from FreeType's rendering; widen_touching and tighten then edit the
 * cells in place, rebuilding bits whenever w changes so that it keeps w * h entries. The order of
 * the two edits matters: a glyph with ink in both edge columns gets its old width back when
 * widened and then tightened, but ends one column wider the other way round.
 */
#include "fontbake.h"

#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontbake {

bool bake(const std::string &ttf_path, int pixels, Baked &out, std::string &error)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ttf_path.c_str(), 0, &face)) {
        error = "cannot read font " + ttf_path;
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    // The metrics are in 1/64 pixel and adding 63 rounds up, so 705 gives 12 rows, not 11. The
    // descender is negative below the baseline, hence the changed sign.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    out.ascent = ascent;
    out.height = ascent + descent;
    out.range.first = 32;
    out.range.glyphs.clear();

    bool ok = true;
    for (int c = 32; c <= 126 && ok; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
            error = "no glyph for character " + std::to_string(c);
            ok = false;
            break;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap &bm = slot->bitmap;
        datw::Glyph g;
        // Adding 32 rounds to the nearest pixel: 500/64 becomes 8.
        g.w = static_cast<int>((slot->advance.x + 32) >> 6);
        g.h = out.height;
        g.bits.assign(static_cast<size_t>(g.w) * g.h, 0);

        // Allegro glyphs have no bearings: ink that sticks out of the
        // advance is moved inside when it fits, else clipped.
        int left = slot->bitmap_left;
        const int ink_w = static_cast<int>(bm.width);
        // For a width of 8 and 5 columns of ink, left = -1 becomes 0 and left = 4 becomes 3.
        if (left < 0 && ink_w <= g.w) left = 0;
        if (left + ink_w > g.w && ink_w <= g.w) left = g.w - ink_w;
        // bitmap_top counts up from the baseline while cell rows count down: ascent 12 and
        // bitmap_top 9 put the first ink row at 3.
        const int top = ascent - slot->bitmap_top;

        for (int by = 0; by < static_cast<int>(bm.rows); ++by) {
            const unsigned char *row = bm.buffer + ptrdiff_t(by) * bm.pitch;
            for (int bx = 0; bx < ink_w; ++bx) {
                // The leftmost pixel is the high bit: bx = 10 tests 0x20 in byte 1.
                if (!(row[bx >> 3] & (0x80 >> (bx & 7)))) continue;
                const int x = left + bx;
                const int y = top + by;
                if (x >= 0 && x < g.w && y >= 0 && y < g.h) g.bits[static_cast<size_t>(y) * g.w + x] = 1;
            }
        }
        out.range.glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}

void widen_touching(Baked &font, const std::string &keep)
{
    for (size_t i = 0; i < font.range.glyphs.size(); ++i) {
        const char c = static_cast<char>(font.range.first + static_cast<int>(i));
        datw::Glyph &g = font.range.glyphs[i];
        // A glyph of width 0 has no last column to test.
        if (keep.find(c) != std::string::npos || g.w == 0) continue;
        bool touches = false;
        for (int y = 0; y < g.h; ++y) touches |= g.bits[static_cast<size_t>(y * g.w + g.w - 1)] != 0;
        if (!touches) continue;
        std::vector<std::uint8_t> wider(static_cast<size_t>(g.w + 1) * g.h, 0);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                wider[static_cast<size_t>(y) * (g.w + 1) + x] = g.bits[static_cast<size_t>(y) * g.w + x];
        g.bits = std::move(wider);
        ++g.w;
    }
}

void tighten(Baked &font, const std::string &chars)
{
    for (char c : chars) {
        // The unsigned cast keeps codes above 127 from turning negative. A character listed twice
        // is tightened twice.
        const int i = static_cast<unsigned char>(c) - font.range.first;
        if (i < 0 || i >= static_cast<int>(font.range.glyphs.size())) continue;
        datw::Glyph &g = font.range.glyphs[static_cast<size_t>(i)];
        // At least one column is left to every glyph.
        if (g.w < 2) continue;
        auto column_empty = [&g](int x) {
            for (int y = 0; y < g.h; ++y)
                if (g.bits[static_cast<size_t>(y) * g.w + x]) return false;
            return true;
        };
        // A blank glyph such as the space counts as empty on the right and loses that column.
        int drop = column_empty(g.w - 1) ? g.w - 1 : column_empty(0) ? 0 : -1;
        if (drop < 0) continue;
        std::vector<std::uint8_t> narrower;
        narrower.reserve(static_cast<size_t>(g.w - 1) * g.h);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (x != drop) narrower.push_back(g.bits[static_cast<size_t>(y) * g.w + x]);
        g.bits = std::move(narrower);
        --g.w;
    }
}

}  // namespace fontbake
