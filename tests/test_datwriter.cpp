// The datafile writer: every object kind it writes comes back through
// Allegro's own load_datafile unchanged (JPEG within its loss).
#include <gtest/gtest.h>

#include <allegro.h>
#include <jpgalleg.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "datwriter.h"
#include "harness.h"

namespace {

// Sends pictures and fonts through the writer and back: each test fills a datw::Writer, writes a
// file into the harness's work directory, loads it with load_datafile and compares the result with
// the source. Bitmaps and glyphs must match exactly, while JPEG colours may differ by up to 20 in
// a channel. Objects are expected back in the order they were added. Source bitmaps are destroyed
// before the successful write, so the writer must not depend on them after the add call.
class DatWriter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness_start(24); }

    std::string path(const char *name) { return harness_workdir() + "/" + name; }
};

int pattern_colour(int x, int y)
{
    // Each channel mixes x and y differently, so swapped channels or shifted rows show up. Pixel
    // (1, 2) gives red 37 + 22 = 59, green 5 + 142 + 3 = 150 and blue 1 ^ 26 = 27.
    return makecol24((x * 37 + y * 11) & 255, (x * 5 + y * 71 + 3) & 255, (x ^ (y * 13)) & 255);
}

struct Size {
    int w, h;
};

TEST_F(DatWriter, BitmapsComeBackPixelForPixelPackedOrNot)
{
    // The widths all differ because the object names are built from them. The sizes run from a
    // single pixel up to 160 x 120, with odd widths among them.
    const Size sizes[] = {{1, 1}, {71, 96}, {13, 7}, {160, 120}};
    for (bool packed : {true, false}) {
        // A fresh writer for each pass, so that the objects of the loaded file start again at
        // index 0.
        datw::Writer w;
        for (const Size &s : sizes) {
            BITMAP *b = create_bitmap_ex(24, s.w, s.h);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) putpixel(b, x, y, pattern_colour(x, y));
            w.add_bitmap(b, "PIC_" + std::to_string(s.w));
            destroy_bitmap(b);
        }
        const std::string file = path(packed ? "packed.dat" : "plain.dat");
        ASSERT_TRUE(w.write(file, packed));
        DATAFILE *dat = load_datafile(file.c_str());
        ASSERT_NE(dat, nullptr) << (packed ? "packed" : "plain");
        int i = 0;
        for (const Size &s : sizes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            ASSERT_EQ(dat[i].type, DAT_BITMAP);
            EXPECT_STREQ(get_datafile_property(&dat[i], DAT_NAME), ("PIC_" + std::to_string(s.w)).c_str());
            BITMAP *b = static_cast<BITMAP *>(dat[i].dat);
            ASSERT_EQ(b->w, s.w);
            ASSERT_EQ(b->h, s.h);
            // Mismatches are counted and checked once, so a broken picture gives one failure and
            // not one for each pixel.
            int wrong = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) wrong += getpixel(b, x, y) != pattern_colour(x, y);
            EXPECT_EQ(wrong, 0);
            ++i;
        }
        // i has moved past the last picture by now, so this entry must be the end marker: nothing
        // extra was written.
        EXPECT_EQ(dat[i].type, DAT_END);
        unload_datafile(dat);
    }
}

// Glyph widths across byte boundaries of the packed rows.
datw::Glyph make_glyph(int w, int h, int seed)
{
    datw::Glyph g;
    g.w = w;
    g.h = h;
    // Bits are stored row by row, one entry for each pixel. The last column is always set, so a
    // glyph cut short on the right is noticed. The seed shifts the pattern: with seed 0, pixel (1,
    // 1) gives 10 % 5 = 0 and is ink, while (0, 1) gives 3 and is blank unless it is the last
    // column.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g.bits.push_back(((x * 7 + y * 3 + seed) % 5) < 2 || x == w - 1 ? 1 : 0);
    return g;
}

TEST_F(DatWriter, FontGlyphsKeepWidthHeightAndEveryBit)
{
    datw::FontRange low;
    low.first = 32;
    // At eight pixels to a byte, these rows take 1, 1, 1, 2, 2 and 3 bytes.
    const int widths[] = {1, 7, 8, 9, 16, 17};
    for (int i = 0; i < 6; ++i) low.glyphs.push_back(make_glyph(widths[i], 11, i));
    datw::FontRange high;
    // The first range covers codes 32 to 37 and this one 'a' to 'c', so the font has a gap between
    // its ranges. All glyphs are 11 high, the height expected of the loaded font.
    high.first = 'a';
    for (int i = 0; i < 3; ++i) high.glyphs.push_back(make_glyph(5 + i, 11, 10 + i));

    datw::Writer w;
    w.add_font({low, high}, "F");
    ASSERT_TRUE(w.write(path("font.dat")));
    DATAFILE *dat = load_datafile(path("font.dat").c_str());
    ASSERT_NE(dat, nullptr);
    ASSERT_EQ(dat[0].type, DAT_FONT);
    FONT *f = static_cast<FONT *>(dat[0].dat);
    EXPECT_EQ(text_height(f), 11);

    BITMAP *canvas = create_bitmap_ex(24, 40, 20);
    for (const datw::FontRange *r : {&low, &high}) {
        for (size_t i = 0; i < r->glyphs.size(); ++i) {
            const datw::Glyph &g = r->glyphs[i];
            const char s[2] = {static_cast<char>(r->first + static_cast<int>(i)), 0};
            SCOPED_TRACE(std::string("char ") + s);
            EXPECT_EQ(text_length(f, s), g.w);
            // The ground is neither white nor black, and the text is drawn with a transparent
            // background, so only set bits turn white.
            clear_to_color(canvas, makecol(0, 0, 255));
            textout_ex(canvas, f, s, 2, 3, makecol(255, 255, 255), -1);
            int wrong = 0;
            for (int y = 0; y < canvas->h; ++y) {
                for (int x = 0; x < canvas->w; ++x) {
                    const int gx = x - 2, gy = y - 3;
                    const bool inside = gx >= 0 && gy >= 0 && gx < g.w && gy < g.h;
                    // inside is tested first, as gx and gy may be negative or beyond the glyph and
                    // must not index its bits.
                    const bool ink = inside && g.bits[static_cast<size_t>(gy * g.w + gx)];
                    // Missing and stray ink both count, over the whole canvas and not just the
                    // glyph's box.
                    wrong += (getpixel(canvas, x, y) == makecol(255, 255, 255)) != ink;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    destroy_bitmap(canvas);
    unload_datafile(dat);
}

TEST_F(DatWriter, JpegObjectLoadsAsABitmapOfTheSameSizeAndColours)
{
    BITMAP *b = create_bitmap_ex(24, 48, 32);
    rectfill(b, 0, 0, 23, 31, makecol24(220, 30, 30));
    rectfill(b, 24, 0, 47, 31, makecol24(20, 60, 200));
    datw::Writer w;
    ASSERT_EQ(w.add_jpeg(b, 95, "J"), 0);
    destroy_bitmap(b);
    ASSERT_TRUE(w.write(path("jpeg.dat")));
    DATAFILE *dat = load_datafile(path("jpeg.dat").c_str());
    ASSERT_NE(dat, nullptr);
    // The object keeps its JPEG type after loading, though its data is already a decoded BITMAP.
    EXPECT_EQ(dat[0].type, DAT_JPEG);
    BITMAP *got = static_cast<BITMAP *>(dat[0].dat);
    ASSERT_EQ(got->w, 48);
    ASSERT_EQ(got->h, 32);
    const struct {
        int x, y, r, g, b;
    } probes[] = {{10, 16, 220, 30, 30}, {36, 16, 20, 60, 200}};
    for (const auto &p : probes) {
        const int c = getpixel(got, p.x, p.y);
        EXPECT_NEAR(getr(c), p.r, 20);
        EXPECT_NEAR(getg(c), p.g, 20);
        EXPECT_NEAR(getb(c), p.b, 20);
    }
    unload_datafile(dat);
}

TEST_F(DatWriter, MixedObjectsKeepTheirOrderAndAnUnwritablePathFails)
{
    datw::Writer w;
    BITMAP *b = create_bitmap_ex(24, 3, 2);
    clear_to_color(b, makecol24(1, 2, 3));
    datw::FontRange r;
    r.glyphs.push_back(make_glyph(4, 6, 0));
    EXPECT_EQ(w.add_bitmap(b), 0);
    EXPECT_EQ(w.add_font({r}), 1);
    // The same bitmap is added twice and must become two separate objects, at indices 0 and 2.
    EXPECT_EQ(w.add_bitmap(b), 2);
    EXPECT_EQ(w.count(), 3);
    destroy_bitmap(b);
    // The failed write comes first on purpose of order: the same writer must still hold its three
    // objects for the good write that follows.
    EXPECT_FALSE(w.write("/nonexistent-dir/x/data.dat"));
    ASSERT_TRUE(w.write(path("mixed.dat")));
    DATAFILE *dat = load_datafile(path("mixed.dat").c_str());
    ASSERT_NE(dat, nullptr);
    EXPECT_EQ(dat[0].type, DAT_BITMAP);
    EXPECT_EQ(dat[1].type, DAT_FONT);
    EXPECT_EQ(dat[2].type, DAT_BITMAP);
    EXPECT_EQ(dat[3].type, DAT_END);
    unload_datafile(dat);
}

}  // namespace
