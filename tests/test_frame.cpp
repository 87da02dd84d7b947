// The drawn window: colours, the frame in each layout and screen size, the
// cell row and the king, and the three frame widgets.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "harness.h"
#include "render/bitmaps.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

namespace {

struct LayoutCase {
    // Used as the suffix of the generated test name, as in Layouts/Frame.CellsAndKing/FullScreen,
    // so it must be unique in the table and hold letters and digits, no spaces.
    const char *name;
    char layout;  // 'N' plain window, 'W' window with bars, 'F' full screen
    int w, h;     // screen size
};

// The widths matter as much as the layouts. In a 648 or 649 wide screen the back buffer has
// columns past the right edge, and TitleBarAndCloseBox reads the one at x = W; the 800 wide rows
// skip that read.
const LayoutCase LAYOUTS[] = {
    {"PlainWindow", 'N', 648, 520},
    {"PlainWindowIn800x600", 'N', 800, 600},
    {"WindowWithBars", 'W', 648, 520},
    {"WindowWithBarsIn649x600", 'W', 649, 600},
    {"WindowWithBarsIn800x600", 'W', 800, 600},
    {"FullScreen", 'F', 800, 600},
};

// Colour letters: K black, W white, L light grey, G grey, P pale grey,
// N navy, U blue, g table green, B bright green.
int letter(char c)
{
    // The values are looked up at each call because a reboot at another depth changes them.
    // colour[7], the mask colour, has no letter: its value depends on the depth and FrameColours
    // checks it by itself.
    switch (c) {
    case 'U': return colour[0];
    case 'K': return colour[1];
    case 'W': return colour[2];
    case 'L': return colour[3];
    case 'G': return colour[4];
    case 'P': return colour[5];
    case 'N': return colour[6];
    case 'g': return colour[8];
    case 'B': return colour[9];
    }
    // No colour matches -1: getpixel gives it just for points off the bitmap, so a mistyped letter
    // fails on any pixel inside.
    return -1;
}

// One expected pixel. The tables are built inside the tests, after SetUp, since most coordinates
// are counted back from W and H.
struct Px {
    int x, y;
    char c;
    const char *what;
};

// EXPECT rather than ASSERT, so one run reports every wrong pixel with its description and place.
void expect_pixels(BITMAP *b, const std::vector<Px> &pixels)
{
    for (const Px &p : pixels)
        EXPECT_EQ(getpixel(b, p.x, p.y), letter(p.c)) << p.what << " at (" << p.x << ", " << p.y << ")";
}

// Both corners are included: (0, 0) to (11, 20) covers 12 * 21 = 252 pixels. c is a raw pixel
// value in the bitmap's depth, not a colour letter.
int count_colour(BITMAP *b, int x1, int y1, int x2, int y2, int c)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (getpixel(b, x, y) == c) n++;
    return n;
}

// Boots the program afresh for each row of LAYOUTS, so a test may change the drawn window without
// spoiling the next one. The tests take their expected positions from W, H, bars and full.
class Frame : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        const LayoutCase &c = GetParam();
        // A fatal failure here makes the framework skip the test body, so no test reads the screen
        // after a failed boot.
        ASSERT_NE(harness_boot(c.layout, 24, c.w, c.h), nullptr);
        W = c.w;
        H = c.h;
        // Full screen counts as having bars: 'F' sets both flags, 'W' sets bars alone and 'N'
        // neither.
        bars = c.layout != 'N';
        full = c.layout == 'F';
    }
    int W = 0, H = 0;
    bool bars = false, full = false;
};

TEST_P(Frame, LayoutValues)
{
    // The bars push everything below them down by the same 27 rows: the menu from 0 to 27, the
    // cells from 23 to 50 and FOCUS_Y from 133 to 160. A change to one of these numbers has to
    // keep the three in step.
    EXPECT_EQ(bars_shown(), bars);
    EXPECT_EQ(screen_layout.main_menu_y, bars ? 27 : 0);
    EXPECT_EQ(screen_layout.FOCUS_Y, bars ? 160 : 133);
    EXPECT_EQ(cells_top(), bars ? 50 : 23);
    EXPECT_EQ(screen_layout.full_screen_layout, full ? 1 : 0);
}

TEST_P(Frame, RegistersExactlyTheThreeFrameWidgets)
{
    // Fatal, because the loop below reads form[0] to form[2] and activeform[1] to activeform[3].
    ASSERT_EQ(widget_count, 3);
    // One more than the number of widgets, since activeform is filled from slot 1: widgets 0, 1
    // and 2 stand in slots 1, 2 and 3, and 4 is the next free slot.
    ASSERT_EQ(active_number, 4);
    struct Want {
        int kind, id, x, y, w, h, hover;
    };
    // One row below the top of the menu bar, which starts at 27 with bars and at 0 without.
    const int y = bars ? 28 : 1;
    // The titles touch: the first covers x = 7 to 56 and the second starts at 57. The close box is
    // registered in the plain window too, although no box is drawn there, so the count and the
    // order are the same in every layout.
    const Want want[3] = {
        {KIND_TITLE, ID_GAME_MENU, 7, y, 50, 16, 1},
        {KIND_TITLE, ID_HELP_MENU, 57, y, 43, 16, 1},
        {KIND_CLOSE_BOX, ID_CLOSE_BOX, W - 27, 6, 20, 18, 0},
    };
    for (int i = 0; i < 3; i++) {
        const Widget &f = form[i];
        EXPECT_EQ(activeform[i + 1], i);
        EXPECT_EQ(f.kind, want[i].kind) << i;
        EXPECT_EQ(f.value, 61) << i;
        EXPECT_EQ(f.id, want[i].id) << i;
        EXPECT_EQ(f.x, want[i].x) << i;
        EXPECT_EQ(f.y, want[i].y) << i;
        EXPECT_EQ(f.w, want[i].w) << i;
        EXPECT_EQ(f.h, want[i].h) << i;
        EXPECT_EQ(f.state, 0) << i;
        EXPECT_EQ(f.hover, want[i].hover) << i;
        EXPECT_EQ(f.highlighted, 0) << i;
    }
}

TEST_P(Frame, TitleBarAndCloseBox)
{
    // The plain window is checked at the same spots, to show that menu bar grey lies where the
    // title and the close box would be.
    if (!bars) {
        // The menu bar takes the top rows; no title, no close box, no frame.
        expect_pixels(screen, {
                                  {300, 10, 'L', "menu bar"},
                                  {W - 17, 15, 'L', "menu bar where the close box would be"},
                                  {0, 0, 'L', "menu bar corner"},
                                  {W - 1, 18, 'L', "menu bar right end"},
                              });
        // The fill runs one column past the last visible one, W - 1, so it can be seen in the back
        // buffer but not on the screen. At W = 800 there is no such column to read.
        if (W < 800) {
            EXPECT_EQ(getpixel(dblbuffer, W, 18), colour[3]) << "menu bar reaches x = W";
        }
        return;
    }
    expect_pixels(screen, {
                              {300, 5, 'N', "title bar"},
                              {W - 30, 26, 'N', "title bar bottom row"},
                              {W - 4, 26, 'N', "title bar"},
                              {10, 15, 'L', "icon face"},
                              {7, 7, 'L', "icon face corner"},
                              {7, 22, 'K', "icon outer shadow"},
                              {24, 7, 'K', "icon outer shadow"},
                              {24, 22, 'K', "icon outer shadow"},
                              {8, 21, 'G', "icon inner shadow"},
                              {23, 8, 'G', "icon inner shadow"},
                              {8, 8, 'W', "icon highlight"},
                              {22, 8, 'W', "icon highlight"},
                              {9, 12, 'W', "icon rule"},
                              {22, 12, 'W', "icon rule"},
                              {9, 9, 'U', "icon caption"},
                              {22, 10, 'U', "icon caption"},
                              {W - 27, 6, 'W', "close box highlight"},
                              {W - 26, 7, 'P', "close box inner highlight"},
                              {W - 7, 6, 'K', "close box right edge"},
                              {W - 27, 24, 'K', "close box bottom edge"},
                              {W - 7, 24, 'K', "close box corner"},
                              {W - 8, 23, 'G', "close box inner shadow"},
                              {W - 25, 21, 'L', "close box face"},
                              {W - 10, 9, 'L', "close box face"},
                              {W - 22, 15, 'L', "face left of the cross"},
                              {W - 12, 15, 'L', "face right of the cross"},
                              {W - 21, 18, 'K', "cross"},
                              {W - 14, 11, 'K', "cross"},
                              {W - 13, 11, 'K', "cross"},
                              {W - 20, 19, 'K', "cross"},
                              {W - 21, 11, 'K', "cross"},
                              {W - 21, 12, 'K', "cross"},
                              {W - 13, 19, 'K', "cross"},
                              {W - 13, 18, 'K', "cross"},
                              {W - 18, 15, 'K', "cross centre"},
                              {W - 17, 14, 'K', "cross centre"},
                          });
    // As with the menu bar, the title bar's fill includes column W, which is visible in the back
    // buffer alone.
    if (W < 800) {
        EXPECT_EQ(getpixel(dblbuffer, W, 26), colour[6]) << "the title bar reaches x = W";
    }
    // The title is printed in white, twice one pixel apart: every white run is
    // at least two pixels wide.
    int white = 0, lone = 0;
    // The scan starts at x = 25, just right of the icon, whose shadow ends at 24, so the white in
    // the icon is not counted as title text.
    for (int y = 8; y < 26; y++)
        for (int x = 25; x < 300; x++) {
            if (getpixel(screen, x, y) != colour[2]) continue;
            white++;
            // A white pixel with no white neighbour on its row would mean a single printing. A
            // stem one pixel wide at x = 50, printed again one pixel along, fills 50 and 51, and
            // each then has the other beside it.
            if (getpixel(screen, x - 1, y) != colour[2] && getpixel(screen, x + 1, y) != colour[2]) lone++;
        }
    // Without this a bar with no title at all would pass the next check, as it has no lone pixels
    // either.
    EXPECT_GT(white, 150);
    EXPECT_EQ(lone, 0);
    // The rectangle starts at row 3, below the white line in row 1, and stops at W - 30, short of
    // the close box that begins at W - 27.
    EXPECT_EQ(count_colour(screen, 300, 3, W - 30, 26, colour[2]), 0) << "nothing else white in the bar";
}

TEST_P(Frame, WindowFrameAndStatusBar)
{
    // Without bars each of these places must show bare table, out to the last column and the last
    // row.
    if (!bars) {
        expect_pixels(screen, {
                                  {0, 100, 'g', "no left frame"},
                                  {W - 1, 100, 'g', "no right frame"},
                                  {100, H - 1, 'g', "no bottom frame"},
                                  {100, H - 14, 'g', "no status bar"},
                                  {W - 40, H - 15, 'g', "no clock"},
                                  {W - 81, H - 15, 'g', "no separator"},
                              });
        return;
    }
    // The status bar takes the bottom 28 rows, 492 to 519 when H is 520, and is painted over the
    // frame: column 0 is pale grey at row 300 but white at H - 20. The clock box inside it runs
    // from W - 76 to W - 5 and from H - 25 to H - 5, which is 572 to 643 by 495 to 515 in a 648 x
    // 520 window.
    expect_pixels(screen, {
                              {W - 1, 0, 'K', "right line"},
                              {W - 1, 300, 'K', "right line"},
                              {W - 2, 300, 'G', "right inner line"},
                              {W - 2, 1, 'G', "right inner line top"},
                              {W - 3, 300, 'L', "inner border"},
                              {W - 4, 300, 'g', "table"},
                              {0, 0, 'P', "top-left corner"},
                              {0, 300, 'P', "left line"},
                              {1, 300, 'P', "left inner line"},
                              {100, 0, 'P', "top line"},
                              {100, 1, 'W', "top inner line"},
                              {100, 2, 'L', "inner border over the title bar"},
                              {2, 2, 'L', "inner border corner"},
                              {W - 3, 2, 'L', "inner border corner"},
                              // The status bar: a grey box with the raised bevel over the frame's bottom.
                              {100, H - 14, 'L', "status bar face"},
                              {0, H - 20, 'W', "status bar left edge"},
                              {1, H - 20, 'P', "status bar inner left"},
                              {W - 1, H - 20, 'K', "status bar right edge"},
                              {W - 2, H - 20, 'G', "status bar inner right"},
                              {100, H - 28, 'W', "status bar top edge"},
                              {100, H - 27, 'P', "status bar inner top"},
                              {100, H - 1, 'K', "status bar bottom edge"},
                              {100, H - 2, 'G', "status bar inner bottom"},
                              {0, H - 1, 'K', "status bar bottom-left"},
                              {W - 1, H - 28, 'K', "status bar top-right"},
                              {100, H - 29, 'g', "table above the status bar"},
                              // Clock box: the thin sunken frame.
                              {W - 76, H - 25, 'G', "clock box top-left"},
                              {W - 40, H - 25, 'G', "clock box top"},
                              {W - 76, H - 15, 'G', "clock box left"},
                              {W - 5, H - 25, 'W', "clock box top-right"},
                              {W - 5, H - 15, 'W', "clock box right"},
                              {W - 76, H - 5, 'W', "clock box bottom-left"},
                              {W - 40, H - 5, 'W', "clock box bottom"},
                              {W - 5, H - 5, 'W', "clock box bottom-right"},
                              {W - 75, H - 24, 'L', "clock box face"},
                              {W - 4, H - 15, 'L', "status bar right of the clock"},
                              {W - 81, H - 15, 'W', "separator light"},
                              {W - 80, H - 15, 'G', "separator dark"},
                              {W - 82, H - 15, 'L', "face left of the separator"},
                              {W - 79, H - 15, 'L', "face right of the separator"},
                              {W - 81, H - 26, 'L', "separator top end"},
                              {W - 81, H - 4, 'L', "separator bottom end"},
                          });
}

// Until the clock first ticks, the status bar shows the clock values as they
// stand: all 0 at start-up.
TEST_P(Frame, ClockPlaceholderText)
{
    struct Case {
        int hr, min;
        // Two bare characters with no terminator, copied one at a time into time_now. Zeros stand
        // for a clock that has not ticked, and the text then ends after the space.
        char now[2];
        const char *text;
    };
    const Case cases[] = {{0, 0, {0, 0}, "0:00 "}, {9, 5, {'A', 'M'}, "9:05 AM"}, {12, 30, {'P', 'M'}, "12:30 PM"}};
    // The text starts 6 columns and 2 rows inside the clock box: (578, 497) in a 648 x 520 window.
    const int x1 = W - 70, y1 = H - 23;
    // The expected text is drawn here with the game's own font, so the test compares whole glyphs
    // without listing pixels. create_bitmap uses the current colour depth, which makes the raw
    // values comparable with those of the back buffer.
    BITMAP *want = create_bitmap(55, 15);
    for (const Case &c : cases) {
        time_hr = c.hr;
        time_min = c.min;
        time_now[0] = c.now[0];
        time_now[1] = c.now[1];
        // The clock values must be set before this call, which draws them into the back buffer.
        // Nothing copies that to the screen here, so the loop below reads dblbuffer.
        init_screen(harness_data());
        clear_to_color(want, colour[3]);
        textout_ex(want, game_font(harness_data()), c.text, 0, 0, 0, -1);
        int bad = 0, black = 0;
        for (int y = 0; y < 15; y++)
            for (int x = 0; x < 55; x++) {
                int got = getpixel(dblbuffer, x1 + x, y1 + y);
                if (got == 0) black++;
                // Compared just when there is a status bar; in the plain window the same rectangle
                // is table, and the black count alone shows that no text was drawn.
                if (bars && got != getpixel(want, x, y)) bad++;
            }
        if (bars) {
            // Shows that some text was really printed, so that two blank rectangles cannot pass as
            // equal.
            EXPECT_GT(black, 10) << c.text;
            EXPECT_EQ(bad, 0) << "\"" << c.text << "\" at (" << x1 << ", " << y1 << ")";
        } else {
            EXPECT_EQ(black, 0) << "no clock without the status bar";
        }
    }
    destroy_bitmap(want);
    // The clock values are globals that outlive the test, so they go back to their start-up zeros
    // for whichever test runs next.
    time_hr = time_min = 0;
    time_now[0] = time_now[1] = 0;
}

TEST_P(Frame, MenuBarTitlesAndUnderlines)
{
    // All rows below are counted from here. The bar fills y to y + 18 and its line is at y + 19:
    // rows 27 to 45 and 46 with bars, 0 to 18 and 19 without. The line itself ends at W - 3; the
    // grey at W - 2 in the layouts with bars is the window frame.
    const int y = bars ? 27 : 0;
    std::vector<Px> px = {
        {300, y + 5, 'L', "menu bar"},
        {300, y + 18, 'L', "menu bar last row"},
        {300, y + 19, 'G', "line under the menu bar"},
        {W - 3, y + 19, 'G', "its right end"},
        {W - 2, y + 19, bars ? 'G' : 'g', "beyond its right end"},
        {2, y + 19, 'G', "line down the left"},
        {2, 300, 'G', "line down the left"},
        {2, y + H - 56, 'G', "its bottom end"},
        {3, 300, 'g', "table"},
        {300, y + 20, 'g', "table"},
        {14, y + 14, 'K', "G underline"},
        {24, y + 14, 'K', "G underline"},
        {63, y + 14, 'K', "H underline"},
        {74, y + 14, 'K', "H underline"},
    };
    // With bars the left line ends right on top of the status bar: for H = 520 its last row is 27
    // + 464 = 491, and the bar begins at 492. Without bars it ends at row 464, and row 465 is
    // already table.
    if (bars) {
        px.push_back({2, 27, 'L', "menu bar left end"});
        px.push_back({W - 3, 45, 'L', "menu bar right end"});
        px.push_back({2, H - 28, 'W', "status bar below the left line"});
    } else {
        px.push_back({2, y + H - 55, 'g', "below the left line"});
    }
    expect_pixels(screen, px);
    // The rectangles stop at y + 13, one row above the underlines, so the black counted is that of
    // the letters and an underline alone cannot pass.
    EXPECT_GT(count_colour(screen, 14, y, 55, y + 13, 0), 20) << "\"Game\"";
    EXPECT_GT(count_colour(screen, 64, y, 100, y + 13, 0), 20) << "\"Help\"";
    EXPECT_EQ(count_colour(screen, 110, y, W - 110, y + 18, 0), 0) << "nothing else on the menu bar";
}

TEST_P(Frame, CellsAndKing)
{
    const int top = bars ? 50 : 23;
    const int x0 = full ? 69 : 4;
    std::vector<int> cells;
    // A cell is 72 columns wide, x to x + 71, and the step is also 72, so neighbours touch without
    // overlapping. With x0 = 4 the free cells start at 4, 76, 148 and 220 and end at 291; the home
    // cells start at 357 and end at 644.
    for (int i = 0; i < 4; i++) cells.push_back(x0 + 72 * i);
    for (int i = 0; i < 4; i++) cells.push_back((full ? 435 : 357) + 72 * i);
    for (int x : cells) {
        expect_pixels(screen, {
                                  {x, top, 'K', "cell top-left"},
                                  {x + 70, top, 'K', "cell top"},
                                  {x + 71, top, 'g', "cell top-right"},
                                  {x + 71, top + 1, 'B', "cell right"},
                                  {x + 71, top + 96, 'B', "cell bottom-right"},
                                  {x + 1, top + 96, 'B', "cell bottom"},
                                  {x, top + 96, 'K', "cell bottom-left"},
                                  {x, top + 50, 'K', "cell left"},
                                  {x + 1, top + 1, 'g', "cell inside"},
                                  {x + 70, top + 95, 'g', "cell inside"},
                                  {x + 35, top + 97, 'g', "table below the cell"},
                              });
    }
    // The king's box is 40 columns wide and stands in the gap between the two groups: 305 to 344
    // between 291 and 357, or 377 to 416 between 356 and 435 in full screen.
    const int kx = full ? 377 : 305;
    const int ky = top + 25;
    expect_pixels(screen, {
                              {kx, ky, 'B', "king box top-left"},
                              {kx + 38, ky, 'B', "king box top"},
                              {kx + 39, ky, 'g', "king box top-right"},
                              {kx + 39, ky + 1, 'K', "king box right"},
                              {kx + 39, ky + 38, 'K', "king box bottom-right"},
                              {kx + 1, ky + 38, 'K', "king box bottom"},
                              {kx, ky + 38, 'B', "king box bottom-left"},
                              {kx + 2, ky + 2, 'g', "king box inside"},
                              {kx - 1, ky + 10, 'g', "table left of the box"},
                              {kx + 40, ky + 10, 'g', "table right of the box"},
                              // The 38 x 38 copy is clipped to the 32 x 32 picture.
                              {kx + 4 + 32, ky + 4 + 32, 'g', "below-right of the king"},
                              {kx + 4 + 33, ky + 4 + 10, 'g', "right of the king"},
                          });
    // Taken from the data the program draws with, whose king background has already been turned
    // table green in true colour. The copy on the screen can therefore be compared pixel for
    // pixel, background included.
    BITMAP *king = dat_bitmap(harness_data(), OBJ_KING_LEFT);
    int bad = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (getpixel(screen, kx + 4 + x, ky + 4 + y) != getpixel(king, x, y)) bad++;
    EXPECT_EQ(bad, 0) << "the king looking left stands at (" << kx + 4 << ", " << ky + 4 << ")";
}

TEST_P(Frame, ScreenShowsTheBackBuffer)
{
    // Mismatches are counted and checked once, since a check per pixel could print hundreds of
    // thousands of failures: a 648 x 520 screen has 336960 pixels. The equality is also what lets
    // the other tests read either bitmap after a boot.
    int bad = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (getpixel(screen, x, y) != getpixel(dblbuffer, x, y)) bad++;
    EXPECT_EQ(bad, 0);
}

// Runs every TEST_P of Frame once for each row of LAYOUTS, so a new row is enough to cover another
// layout or size.
INSTANTIATE_TEST_SUITE_P(Layouts, Frame, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

// draw_freecell copies just the cell row: from (x0, top), as wide as the last
// x its home-cell loop reached, 97 rows.
TEST(FrameCells, CellRowCopyCoversItsRectangleOnly)
{
    struct Case {
        char layout;
        int x0, top, width;
    };
    // The width is the x just past the last home cell, 573 + 72 = 645, or 651 + 72 = 723 in full
    // screen. Counted from x0 the copy therefore reaches column 4 + 645 - 1 = 648, past the last
    // cell's end at 644, or 791 where the last cell ends at 722.
    const Case cases[] = {{'W', 4, 50, 645}, {'N', 4, 23, 645}, {'F', 69, 50, 723}};
    for (const Case &c : cases) {
        // The screen is 800 wide in all three cases, so the column right of the copied rectangle
        // exists and can be checked.
        ASSERT_NE(harness_boot(c.layout, 24, 800, 600), nullptr);
        const int marker = makecol(1, 2, 3);
        // The screen and the back buffer get different fills, so each screen pixel tells whether
        // it was copied. The buffer is filled before draw_freecell, which then draws the cells
        // over that fill.
        clear_to_color(screen, marker);
        rectfill(dblbuffer, 0, 0, 799, 599, makecol(7, 7, 7));
        draw_freecell(harness_data());
        const int right = c.x0 + c.width - 1, bottom = c.top + 96;
        EXPECT_EQ(getpixel(screen, c.x0, c.top), getpixel(dblbuffer, c.x0, c.top)) << c.layout;
        EXPECT_EQ(getpixel(screen, right, bottom), getpixel(dblbuffer, right, bottom)) << c.layout;
        // This column lies beyond the last cell, so it holds the buffer's plain fill: it was
        // carried over by the copy, not drawn as part of a cell.
        EXPECT_EQ(getpixel(screen, right, c.top), makecol(7, 7, 7)) << c.layout << ": copied though not a cell";
        // The four marker checks look one pixel outside each side of the rectangle, so a copy that
        // is one column or row too large is caught.
        EXPECT_EQ(getpixel(screen, right + 1, c.top), marker) << c.layout;
        EXPECT_EQ(getpixel(screen, c.x0 - 1, c.top), marker) << c.layout;
        EXPECT_EQ(getpixel(screen, c.x0, c.top - 1), marker) << c.layout;
        EXPECT_EQ(getpixel(screen, c.x0, bottom + 1), marker) << c.layout;
    }
}

TEST(FrameColours, TheTenColours)
{
    // 24-bit keeps all eight bits of each part, so values such as 191 come back exactly; 16-bit
    // would round them.
    ASSERT_NE(harness_boot('W', 24), nullptr);
    const Rgb want[10] = {{0, 0, 255},     {0, 0, 0},   {255, 255, 255}, {191, 191, 191}, {127, 127, 127},
                          {223, 223, 223}, {0, 0, 127}, {255, 0, 255},   {0, 120, 0},     {0, 255, 0}};
    for (int i = 0; i < 10; i++) {
        Rgb got{getr(colour[i]), getg(colour[i]), getb(colour[i])};
        EXPECT_EQ(got, want[i]) << "colour " << i;
    }
}

TEST(FrameColours, MaskColourFollowsTheDepth)
{
    struct Case {
        int depth;
        int mask;
    };
    const Case cases[] = {{8, 0}, {16, MASK_COLOR_16}, {24, MASK_COLOR_24}};
    for (const Case &c : cases) {
        ASSERT_NE(harness_boot('W', c.depth), nullptr);
        EXPECT_EQ(colour[7], c.mask) << c.depth << "-bit";
        // Allegro's masked drawing skips the mask value of the bitmap's own depth, so the
        // program's mask colour has to agree with it or backgrounds would be painted.
        EXPECT_EQ(colour[7], bitmap_mask_color(dblbuffer)) << c.depth << "-bit";
    }
}

// The king's own background turns table green in the true-colour modes only.
TEST(FrameKing, PicturesKeyedToTableGreenInTrueColour)
{
    for (int depth : {8, 16, 24}) {
        ASSERT_NE(harness_boot('W', depth), nullptr);
        // A second, untouched copy of the pictures to compare with. It is loaded after the boot so
        // that its pixels are converted to the same depth as those in use.
        DATAFILE *fresh = load_datafile(TARNIVELO_DATA_FILE);
        ASSERT_NE(fresh, nullptr);
        // The top-left pixel of the left-looking king gives the background colour for both
        // pictures.
        const int key = getpixel(dat_bitmap(fresh, OBJ_KING_LEFT), 0, 0);
        int keyed = 0, bad = 0;
        for (int n : {OBJ_KING_LEFT, OBJ_KING_RIGHT}) {
            BITMAP *now = dat_bitmap(harness_data(), n), *was = dat_bitmap(fresh, n);
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    int p = getpixel(was, x, y);
                    // In true colour a background pixel becomes table green and any other stays as
                    // it was; in 8-bit every pixel stays.
                    int want = (depth != 8 && p == key) ? colour[8] : p;
                    if (p == key) keyed++;
                    if (getpixel(now, x, y) != want) bad++;
                }
        }
        // Guards the comparison: if hardly any pixel had the key colour, the check for changed
        // pixels would prove nothing.
        EXPECT_GT(keyed, 100) << "the pictures have a background to key";
        if (depth != 8) {
            // If the background were table green from the start, keying it would leave no trace
            // and the test could not see it.
            EXPECT_NE(key, colour[8]);
        }
        EXPECT_EQ(bad, 0) << depth << "-bit";
        unload_datafile(fresh);
    }
}

TEST(FrameOneTime, PointerStartsOverTableGreen)
{
    // Starts without the one-time setup, which the test calls itself once the settings and the
    // pointer are in place; harness_boot would leave no chance to set them first.
    ASSERT_NE(harness_start(24), nullptr);
    setastat = default_settings();
    // A marker over the whole saved background, so the pixels the setup does not touch can be told
    // from those it fills.
    clear_to_color(mouse_bg, makecol(1, 2, 3));
    mouse_x = 123;
    mouse_y = 77;
    do_it_one_time(harness_data());
    EXPECT_EQ(mouse1.saved_x, 123);
    EXPECT_EQ(mouse1.saved_y, 77);
    // The saved patch is 12 x 21. The marker must survive at x = 12 and at y = 21, the first
    // column and row outside it.
    EXPECT_EQ(count_colour(mouse_bg, 0, 0, 11, 20, colour[8]), 12 * 21);
    EXPECT_EQ(getpixel(mouse_bg, 12, 0), makecol(1, 2, 3));
    EXPECT_EQ(getpixel(mouse_bg, 0, 21), makecol(1, 2, 3));
}

TEST(FrameOneTime, LayoutFlagsComeFromTheSettings)
{
    struct Case {
        int full, bars;
    };
    // All four combinations, each from a fresh start, because the flags are taken over in the
    // one-time setup.
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
        ASSERT_NE(harness_start(24), nullptr);
        setastat = default_settings();
        setastat.opt_full_screen = c.full;
        setastat.opt_title_status_bar = c.bars;
        do_it_one_time(harness_data());
        EXPECT_EQ(screen_layout.full_screen_layout, c.full);
        // The flag keeps the player's choice even in full screen: with full = 1 and bars = 0 it
        // stays 0, yet FOCUS_Y is 160 below. Code that needs to know whether bars are drawn has to
        // look at both flags.
        EXPECT_EQ(screen_layout.bars_layout, c.bars);
        init_screen(harness_data());
        // Full screen always shows the bars.
        EXPECT_EQ(screen_layout.FOCUS_Y, (c.full || c.bars) ? 160 : 133);
    }
}

// The bar option takes effect at the next init_screen, full screen only at
// the next start.
TEST(FrameSwitch, BarOptionSwitchesLayoutsWithoutRestart)
{
    ASSERT_NE(harness_boot('W', 24, 648, 520), nullptr);
    // Both options change after the boot, and init_screen picks up just the first: bars_layout
    // drops to 0 while full_screen_layout stays 0 although its option is now 1.
    setastat.opt_title_status_bar = 0;
    setastat.opt_full_screen = 1;
    init_screen(harness_data());
    // init_screen draws in the back buffer, so it is copied before the screen is read. The size is
    // the full buffer; blit clips it to the 648 x 520 screen. draw_freecell comes afterwards and
    // copies its own row.
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    draw_freecell(harness_data());
    EXPECT_EQ(screen_layout.bars_layout, 0);
    EXPECT_EQ(screen_layout.full_screen_layout, 0);
    EXPECT_EQ(screen_layout.FOCUS_Y, 133);
    EXPECT_EQ(screen_layout.main_menu_y, 0);
    EXPECT_EQ(form[0].y, 1);
    EXPECT_EQ(getpixel(screen, 4, 23), colour[1]) << "cells moved up to 23";
    EXPECT_EQ(getpixel(screen, 100, 5), colour[3]) << "menu bar at the top";
    // Column 647 is the last one, where the black right line of the frame stood before the switch.
    EXPECT_EQ(getpixel(screen, 647, 100), colour[8]) << "no frame";

    setastat.opt_title_status_bar = 1;
    init_screen(harness_data());
    EXPECT_EQ(screen_layout.FOCUS_Y, 160);
    EXPECT_EQ(screen_layout.main_menu_y, 27);
    // Three again, not six: init_screen has to replace the widgets of the earlier layout instead
    // of adding to them.
    EXPECT_EQ(widget_count, 3);
    EXPECT_EQ(active_number, 4);
}

// A new table is painted under the pointer wherever it stands; once the
// pointer moves on, the frame shows through clean.
TEST(FramePointer, NoGhostPointerAfterANewTable)
{
    struct Case {
        const char *where;
        int x, y;
    };
    // Each point lies inside its part of a 648 x 520 window: the status bar starts at row 492, the
    // clock box spans 572 to 643 by 495 to 515 and the close box 621 to 641 by 6 to 24.
    const Case cases[] = {
        {"status bar", 300, 500},
        {"clock box", 600, 498},
        {"close box", 625, 10},
        {"table", 300, 420},
    };
    for (const Case &c : cases) {
        ASSERT_NE(harness_boot('W', 24, 648, 520), nullptr);
        // The passes draw the pointer here before the deal, so the new table is painted while the
        // pointer is shown and has background saved from the old picture.
        set_pointer(c.x, c.y);
        run_passes(2);
        deal_game(1);
        // Far enough from every case that the pointer's new place cannot overlap the 11 x 20 patch
        // compared below; the nearest case is 100 columns away.
        set_pointer(200, 420);
        run_passes(2);
        // The patch is kept in its own bitmap because the second deal paints over the screen.
        BITMAP *after_move = create_bitmap(11, 20);
        blit(screen, after_move, c.x, c.y, 0, 0, 11, 20);
        // The same table dealt with the pointer elsewhere.
        deal_game(1);
        int bad = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 11; x++)
                if (getpixel(after_move, x, y) != getpixel(screen, c.x + x, c.y + y)) bad++;
        EXPECT_EQ(bad, 0) << "pointer left behind over the " << c.where;
        destroy_bitmap(after_move);
    }
}

}  // namespace
