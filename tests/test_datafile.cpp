// The built data.dat: what the game relies on in every object.
#include <gtest/gtest.h>

#include <allegro.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

// Checks the built datafile object by object: kinds and sizes, card and emblem colours, the key
// colour around the kings, the pointer shapes and the font's measures. The fixture loads one copy
// into dat for the whole suite, and the helpers and tests pick pictures and the font out of it by
// index. Whatever paints or draws does so on a 24-bit bitmap of its own, so dat stays as loaded
// and the tests need no order among themselves.
DATAFILE *dat = nullptr;

class DataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The harness starts before the load, because load_datafile fits truecolour pictures to
        // the colour depth in force at that moment.
        harness_start(24);
        // A copy of our own: the harness's copy may be altered by the game.
        dat = load_datafile(TARNIVELO_DATA_FILE);
    }
    static void TearDownTestSuite()
    {
        if (dat) unload_datafile(dat);
        dat = nullptr;
    }
    // A fatal failure here makes gtest skip the test body, which is why the tests index dat
    // without checking it.
    void SetUp() override { ASSERT_NE(dat, nullptr) << "cannot load " << TARNIVELO_DATA_FILE; }
};

// The cast is unchecked, so the index must be that of a bitmap; the first test is what verifies
// the types.
BITMAP *bmp(int i) { return static_cast<BITMAP *>(dat[i].dat); }
FONT *font77() { return static_cast<FONT *>(dat[77].dat); }

// Exact match only: a blended shade of red is not red here. getr, getg and getb decode by the
// current colour depth, so the pixel must come from a bitmap of that depth.
bool is_rgb(int c, int r, int g, int b) { return getr(c) == r && getg(c) == g && getb(c) == b; }

// The flags say whether a pure colour occurs at least once; white is a pixel count, so that a
// share of the area can be demanded.
struct Found {
    bool red = false, black = false, yellow = false;
    int white = 0;
};

Found scan(BITMAP *b)
{
    Found f;
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const int c = getpixel(b, x, y);
            f.red |= is_rgb(c, 255, 0, 0);
            f.black |= is_rgb(c, 0, 0, 0);
            f.yellow |= is_rgb(c, 255, 255, 0);
            f.white += is_rgb(c, 255, 255, 255);
        }
    }
    return f;
}

TEST_F(DataFile, HoldsSeventyNineObjectsOfTheRightKindsAndSizes)
{
    // Allegro ends a datafile's array with an entry of type DAT_END, so n becomes the number of
    // real objects.
    int n = 0;
    while (dat[n].type != DAT_END) ++n;
    EXPECT_EQ(n, 79);
    struct Expect {
        int first, last, w, h;
    };
    // Both ends of a range are included. Index 77 is left out because it is the font, checked on
    // its own below.
    const Expect table[] = {
        {0, 69, 71, 96},  {70, 71, 32, 32}, {72, 73, 120, 60},  {74, 74, 11, 20},
        {75, 75, 14, 27}, {76, 76, 9, 19},  {78, 78, 160, 120},
    };
    for (const Expect &e : table) {
        // The bound on n keeps a datafile that is too short from being read past its end marker.
        for (int i = e.first; i <= e.last && i < n; ++i) {
            SCOPED_TRACE("object " + std::to_string(i));
            ASSERT_EQ(dat[i].type, DAT_BITMAP);
            EXPECT_EQ(bmp(i)->w, e.w);
            EXPECT_EQ(bmp(i)->h, e.h);
        }
    }
    ASSERT_GT(n, 77);
    EXPECT_EQ(dat[77].type, DAT_FONT);
}

TEST_F(DataFile, NumberCardsUseOnlyTheirSuitsPureColourAndNoYellow)
{
    for (int v = 0; v < 40; ++v) {
        SCOPED_TRACE("card " + std::to_string(v));
        const Found f = scan(bmp(v));
        // The suit is the card number modulo 4, with 1 and 2 red: card 5 gives 1 and is red, card
        // 7 gives 3 and is black.
        const bool red_suit = v % 4 == 1 || v % 4 == 2;
        EXPECT_FALSE(f.yellow);
        if (red_suit) {
            EXPECT_TRUE(f.red);
        } else {
            // Any pure red would make the highlight treat it as a red card.
            EXPECT_FALSE(f.red);
            EXPECT_TRUE(f.black);
        }
        // A face has 71 * 96 = 6816 pixels, so more than 5112 must be pure white; smoothed edge
        // pixels do not count.
        EXPECT_GT(f.white, 71 * 96 * 3 / 4) << "white ground";
    }
}

TEST_F(DataFile, CourtCardsHoldPureYellow)
{
    for (int v = 40; v < 52; ++v) {
        SCOPED_TRACE("card " + std::to_string(v));
        EXPECT_TRUE(scan(bmp(v)).yellow);
    }
}

TEST_F(DataFile, CardEdgeIsDarkAndTurnsInsideTheCutCorners)
{
    for (int v = 0; v < 70; ++v) {
        SCOPED_TRACE("card " + std::to_string(v));
        BITMAP *b = bmp(v);
        // The first four points are the middles of the sides. The rest lie on the cut corners:
        // three at the top left, then the diagonal pixel of each other corner.
        const int edge[][2] = {{35, 0}, {35, 95}, {0, 47}, {70, 47}, {2, 0},
                               {0, 2},  {1, 1},   {69, 1}, {1, 94},  {69, 94}};
        for (const auto &p : edge) {
            const int c = getpixel(b, p[0], p[1]);
            // The three channels add up to 765 at most, so the edge may be any dark shade, not
            // just black.
            EXPECT_LT(getr(c) + getg(c) + getb(c), 200) << "at " << p[0] << "," << p[1];
        }
    }
}

TEST_F(DataFile, TopStripsOfAllCardsDiffer)
{
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            bool same = true;
            // The comparison takes the full width of rows 0 to 17 and stops at the first
            // difference. Raw pixel values can be compared because both faces were loaded at the
            // same depth.
            for (int y = 0; y < 18 && same; ++y)
                for (int x = 0; x < 71 && same; ++x) same = getpixel(bmp(a), x, y) == getpixel(bmp(b), x, y);
            EXPECT_FALSE(same) << "cards " << a << " and " << b;
        }
    }
}

TEST_F(DataFile, EmblemHasExactlyItsBackgroundAndFigureColours)
{
    BITMAP *e = bmp(72);
    const int ground = getpixel(e, 0, 0);
    const int figure = getpixel(e, 43, 23);
    // Without this, a picture of one flat colour would pass the set comparison below, as both
    // samples would fall together.
    EXPECT_NE(ground, figure);
    std::set<int> colours;
    for (int y = 0; y < e->h; ++y)
        for (int x = 0; x < e->w; ++x) colours.insert(getpixel(e, x, y));
    EXPECT_EQ(colours, (std::set<int>{ground, figure}));
}

// Background pixels must all reach the edge through background, so the
// key colour cannot stand inside the figure.
int enclosed_key_pixels(BITMAP *b, int key)
{
    // One mark for each pixel, row by row: (x, y) is at y * w + x.
    std::vector<char> seen(static_cast<size_t>(b->w * b->h), 0);
    std::vector<std::pair<int, int>> todo;
    // The flood starts from every border pixel. Corners are pushed twice, which does no harm,
    // since a marked pixel is skipped when it is popped.
    for (int x = 0; x < b->w; ++x)
        for (int y : {0, b->h - 1}) todo.push_back({x, y});
    for (int y = 0; y < b->h; ++y)
        for (int x : {0, b->w - 1}) todo.push_back({x, y});
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // The range checks must stand first: neighbours are pushed unchecked, and x = -1 would
        // index a wrong mark. Marking each accepted pixel once is what ends the loop.
        if (x < 0 || y < 0 || x >= b->w || y >= b->h || seen[y * b->w + x] || getpixel(b, x, y) != key) continue;
        seen[y * b->w + x] = 1;
        // Only the four side neighbours are followed, so background joined to the outside by a
        // mere diagonal gap counts as enclosed.
        todo.push_back({x + 1, y});
        todo.push_back({x - 1, y});
        todo.push_back({x, y + 1});
        todo.push_back({x, y - 1});
    }
    int enclosed = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) enclosed += getpixel(b, x, y) == key && !seen[y * b->w + x];
    return enclosed;
}

TEST_F(DataFile, KingsShareABackgroundThatIsOnlyAroundTheFigure)
{
    // The key is read from the first king's corner, and the second king must have the same one,
    // since both are measured against it.
    const int key = getpixel(bmp(70), 0, 0);
    EXPECT_EQ(getpixel(bmp(71), 0, 0), key);
    EXPECT_FALSE(is_rgb(key, 0, 120, 0));
    EXPECT_FALSE(is_rgb(key, 255, 0, 255));
    for (int i : {70, 71}) {
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_EQ(enclosed_key_pixels(bmp(i), key), 0);
        int figure = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) figure += getpixel(bmp(i), x, y) != key;
        // The figure must cover more than 300 of the 1024 pixels, so an empty or nearly empty
        // picture fails.
        EXPECT_GT(figure, 300);
    }
    // Looking the other way, not the same picture.
    bool same = true;
    for (int y = 0; y < 32 && same; ++y)
        for (int x = 0; x < 32 && same; ++x) same = getpixel(bmp(70), x, y) == getpixel(bmp(71), x, y);
    EXPECT_FALSE(same);
}

// The game paints the mask colour around the arrow shapes; what remains
// must be the whole shape, with no mask-coloured holes, and a dark edge.
struct Kept {
    int area;
    int tip_x, tip_y;
};

Kept after_trim(BITMAP *src, bool drop)
{
    // The trimming is done on a copy, so the loaded picture keeps its corners for the edge checks.
    BITMAP *b = create_bitmap_ex(24, src->w, src->h);
    blit(src, b, 0, 0, 0, 0, src->w, src->h);
    const int m = makecol24(255, 0, 255);
    if (drop) {
        // These two boxes leave columns 3 to 10 of rows 0 to 12: the shaft, 8 wide and 13 high.
        rectfill(b, 0, 0, 2, 12, m);
        rectfill(b, 11, 0, 13, 12, m);
        // Column i is cleared from row tops[i] down, and so is its mirror 13 - i. Column 0 keeps
        // rows 13 to 16, giving four head rows of 14; row 17 is the first of 12.
        const int tops[] = {17, 19, 21, 23, 25};
        for (int i = 0; i < 5; ++i) {
            vline(b, i, tops[i], 26, m);
            vline(b, 13 - i, tops[i], 26, m);
        }
        // Row 26 still has columns 5 to 8 at this point; clearing the outer two leaves the tip 2
        // wide.
        putpixel(b, 5, 26, m);
        putpixel(b, 8, 26, m);
    } else {
        // Here the shaft is columns 3 to 5 of rows 6 to 18, under the head.
        rectfill(b, 0, 6, 2, 18, m);
        rectfill(b, 6, 6, 8, 18, m);
        // The slanted lines clear a triangle at each top corner. Row 0 keeps only column 4, row 1
        // keeps columns 3 to 5, and rows 4 and 5 stay 9 wide.
        line(b, 3, 0, 0, 3, m);
        line(b, 2, 0, 0, 2, m);
        line(b, 1, 0, 0, 1, m);
        putpixel(b, 0, 0, m);
        line(b, 5, 0, 8, 3, m);
        line(b, 6, 0, 8, 2, m);
        line(b, 7, 0, 8, 1, m);
        putpixel(b, 8, 0, m);
    }
    Kept k{0, 0, 0};
    // A mask-coloured pixel inside the shape lowers the count, so an exact area also rules out
    // holes.
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) k.area += getpixel(b, x, y) != m;
    destroy_bitmap(b);
    return k;
}

TEST_F(DataFile, PointerPicturesFillTheirWholeShapesWithADarkEdge)
{
    // Shaft 8 x 13 and head rows 14,14,14,14,12,12,10,10,8,8,6,6,4,2.
    EXPECT_EQ(after_trim(bmp(75), true).area, 8 * 13 + 14 * 4 + 12 * 2 + 10 * 2 + 8 * 2 + 6 * 2 + 4 + 2);
    // Head 1,3,5,7,9,9 and shaft 3 x 13.
    EXPECT_EQ(after_trim(bmp(76), false).area, 1 + 3 + 5 + 7 + 9 + 9 + 3 * 13);
    const struct {
        int obj, x, y;
    } edge[] = {{75, 3, 0}, {75, 10, 5}, {75, 6, 26}, {75, 0, 13}, {76, 4, 0}, {76, 3, 18}, {76, 0, 4}};
    for (const auto &e : edge) {
        const int c = getpixel(bmp(e.obj), e.x, e.y);
        EXPECT_LT(getr(c) + getg(c) + getb(c), 200) << e.obj << " at " << e.x << "," << e.y;
    }
    // Inside, a colour that stands out from the edge.
    for (const auto &p : {std::pair<int, int>{75, 6}, std::pair<int, int>{76, 4}}) {
        // Row 8 crosses the shaft in both pictures, and the columns 6 and 4 lie within it, off the
        // dark edge.
        const int c = getpixel(bmp(p.first), p.second, 8);
        EXPECT_GT(getr(c) + getg(c) + getb(c), 400) << p.first;
    }
}

TEST_F(DataFile, FontStepsDigitsByEightAndFitsTheLongestTexts)
{
    FONT *f = font77();
    for (char d = '0'; d <= '9'; ++d) {
        const char s[2] = {d, 0};
        EXPECT_EQ(text_length(f, s), 8) << s;
    }
    EXPECT_LE(text_length(f, "You must move all the cards to the home cells(cells"), 378 - 18);
    // The widest clock readings fit the 55-pixel clock picture.
    for (const char *clock : {"10:00 AM", "12:00 PM", "11:58 AM", "10:40 PM"})
        EXPECT_LE(text_length(f, clock), 55) << clock;
    // The speed label at x 135 stays inside the 228-wide Options dialog's frame.
    EXPECT_LE(135 + text_length(f, "speed(1-200):"), 228 - 3);
    EXPECT_GE(text_height(f), 12);
    EXPECT_LE(text_height(f), 16);
}

// The win picture enlarges only the 100 x 16 top-left box of its words.
TEST_F(DataFile, WinWordsKeepAllTheirInkInsideTheEnlargedBox)
{
    FONT *f = font77();
    // The canvas is larger than the box on both sides, so ink that spills over is drawn and
    // counted instead of clipped.
    BITMAP *b = create_bitmap_ex(24, 200, 30);
    for (const char *words : {"Congratulations", "You Win"}) {
        clear_to_color(b, 0);
        textout_ex(b, f, words, 0, 0, makecol24(255, 255, 255), -1);
        int outside = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) outside += getpixel(b, x, y) != 0 && (x >= 100 || y >= 16);
        EXPECT_EQ(outside, 0) << words;
    }
    destroy_bitmap(b);
}

// Drawn twice one pixel apart, as the game makes bold text, "rn" must not
// close up into "m": the letters stay apart by a blank column.
TEST_F(DataFile, BoldByDoubleDrawingKeepsRAndNApart)
{
    FONT *f = font77();
    BITMAP *b = create_bitmap_ex(24, 40, 20);
    clear_to_color(b, 0);
    textout_ex(b, f, "rn", 2, 2, makecol24(255, 255, 255), -1);
    textout_ex(b, f, "rn", 3, 2, makecol24(255, 255, 255), -1);
    // The n of the first drawing starts here, and that of the second one pixel further right.
    const int n_left = 2 + text_length(f, "r");
    bool blank_column = false;
    // The search ends where the second n starts, so a gap inside the n itself cannot pass for the
    // one between the letters.
    for (int x = 3; x <= n_left + 1 && !blank_column; ++x) {
        bool any = false;
        for (int y = 0; y < b->h; ++y) any |= getpixel(b, x, y) != 0;
        blank_column = !any;
    }
    EXPECT_TRUE(blank_column);
    destroy_bitmap(b);
}

TEST_F(DataFile, FontDrawsEveryPrintableCharacterInItsAdvance)
{
    FONT *f = font77();
    BITMAP *b = create_bitmap_ex(24, 40, 30);
    for (int c = 32; c <= 126; ++c) {
        const char s[2] = {static_cast<char>(c), 0};
        const int w = text_length(f, s);
        EXPECT_GT(w, 0) << c;
        clear_to_color(b, 0);
        // Drawing at x = 10 leaves room on the left, so ink before the character's start is caught
        // as well as ink past its advance.
        textout_ex(b, f, s, 10, 5, makecol24(255, 255, 255), -1);
        int ink = 0, outside = 0;
        for (int y = 0; y < b->h; ++y) {
            for (int x = 0; x < b->w; ++x) {
                if (getpixel(b, x, y) == 0) continue;
                ++ink;
                outside += x < 10 || x >= 10 + w;
            }
        }
        EXPECT_EQ(outside, 0) << c;
        // A space needs an advance but no ink.
        if (c != ' ') {
            EXPECT_GT(ink, 0) << "char " << c;
        }
    }
    destroy_bitmap(b);
}

}  // namespace
