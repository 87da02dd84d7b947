// The win picture: the king enlarged ten times, the enlarged words, the small
// king covered, and the pointer kept whole over all of it.
#include <gtest/gtest.h>

#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/king.h"
#include "render/pointer.h"
#include "render/winpic.h"
#include "shell/datafile.h"
#include "state/state.h"

namespace {

// Runs the two stretch functions and show_win_picture, and compares the bitmaps they draw into,
// pixel by pixel, with enlargements worked out here. Each test boots the harness before it touches
// those shared bitmaps. The pointer tests win twice, once with the pointer out of the way and once
// with it on a chosen spot, and expect the same picture after it has moved off.
bool all_of(BITMAP *b, int x1, int y1, int x2, int y2, int c)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (getpixel(b, x, y) != c) return false;
    return true;
}

// The copy does not change with later drawing, so it can be compared after another boot. The
// caller destroys it.
BITMAP *snapshot()
{
    BITMAP *c = create_bitmap(dblbuffer->w, dblbuffer->h);
    blit(dblbuffer, c, 0, 0, 0, 0, c->w, c->h);
    return c;
}

void pointer_to(DATAFILE *dat, int x, int y)
{
    set_pointer(x, y);
    draw_mouse(dat);
}

TEST(StretchImage, EveryKingPixelBecomesATenByTenBlock)
{
    DATAFILE *dat = harness_boot('W');
    // Fills the buffer with a colour of its own first, so that leftovers from earlier drawing
    // cannot pass for the king.
    clear_to_color(buffer, makecol(9, 9, 9));
    stretch_image(dat);
    BITMAP *king = dat_bitmap(dat, OBJ_KING_RIGHT);
    int wrong = 0;
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 320; x++)
            if (getpixel(buffer, x, y) != getpixel(king, x / 10, y / 10)) wrong++;
    EXPECT_EQ(wrong, 0);
    // all_of includes its end coordinates, so this strip to the right of the king is 31 pixels
    // wide, as is the one below him.
    EXPECT_TRUE(all_of(buffer, 320, 0, 350, 320, colour[7]));
    EXPECT_TRUE(all_of(buffer, 0, 320, 320, 350, colour[7]));
}

TEST(StretchImage2, TheTopLeftOfTempBecomesThreeByFiveBlocks)
{
    harness_boot('W');
    clear_to_color(buffer, makecol(9, 9, 9));
    // The pattern changes with both x and y, so a shifted or swapped coordinate shows. It reaches
    // beyond the 100 by 16 pixels that are compared: buffer pixel 299, 79 comes from temp pixel
    // 99, 15.
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 120; x++) putpixel(temp, x, y, makecol(x * 2, y * 8, (x * y) & 255));
    stretch_image2();
    int wrong = 0;
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 300; x++)
            if (getpixel(buffer, x, y) != getpixel(temp, x / 3, y / 5)) wrong++;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(all_of(buffer, 300, 0, 330, 80, colour[7]));
    EXPECT_TRUE(all_of(buffer, 0, 80, 300, 110, colour[7]));
}

// The words as show_win_picture enlarges them, for comparing.
BITMAP *enlarged_words(DATAFILE *dat, const char *words)
{
    BITMAP *small = create_bitmap(100, 16);
    clear_to_color(small, colour[8]);
    // The background of -1 draws the letters alone, leaving the ground in colour[8]. The returned
    // bitmap belongs to the caller.
    textout_ex(small, game_font(dat), words, 0, 0, makecol(128, 248, 240), -1);
    BITMAP *big = create_bitmap(300, 80);
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 300; x++) putpixel(big, x, y, getpixel(small, x / 3, y / 5));
    destroy_bitmap(small);
    return big;
}

// The outer king_x and king_y place the small king; the fields of the same name inside at place
// the big one.
struct Layout {
    char layout;
    int king_x, king_y;
    WinPlaces at;
};

class WinPicture : public ::testing::TestWithParam<Layout> {};

TEST_P(WinPicture, BigKingWordsAndTheSmallKingCovered)
{
    const Layout c = GetParam();
    DATAFILE *dat = harness_boot(c.layout);
    pointer_to(dat, 760, 150);  // clear of every piece
    show_win_picture(dat);

    BITMAP *king = dat_bitmap(dat, OBJ_KING_RIGHT);
    int wrong = 0;
    for (int y = 0; y < 320; y++)
        for (int x = 0; x < 320; x++)
            if (getpixel(dblbuffer, c.at.king_x + x, c.at.king_y + y) != getpixel(king, x / 10, y / 10)) wrong++;
    EXPECT_EQ(wrong, 0) << "big king";

    BITMAP *congratulations = enlarged_words(dat, "Congratulations");
    EXPECT_EQ(area_differences(dblbuffer, c.at.words_x, c.at.words_y, congratulations, 0, 0, 300, 80), 0);
    BITMAP *you_win = enlarged_words(dat, "You Win");
    // Compares 200 of the 300 columns that enlarged_words makes, since the rest is not put down.
    EXPECT_EQ(area_differences(dblbuffer, c.at.win_x, c.at.win_y, you_win, 0, 0, 200, 80), 0);
    // Only the left 200 columns of "You Win" are put down.
    EXPECT_EQ(getpixel(dblbuffer, c.at.win_x + 200, c.at.win_y + 60), colour[8]);
    // Everything stays inside the layout's own screen, off the status bar.
    const int right = c.layout == 'F' ? 800 : 648;
    // In layout W the big king ends at 170 + 320 = 490, two rows above this limit.
    const int bottom = c.layout == 'F' ? 572 : c.layout == 'W' ? 492 : 520;
    EXPECT_LE(c.at.words_x + 300, right);
    EXPECT_LE(c.at.king_y + 320, bottom);
    EXPECT_LE(c.at.king_x + 320, c.at.words_x);
    const WinPlaces got = win_places();
    EXPECT_EQ(got.king_x, c.at.king_x);
    EXPECT_EQ(got.words_x, c.at.words_x);

    EXPECT_EQ(king_x(), c.king_x);
    EXPECT_EQ(king_y(), c.king_y);
    // The small king is 32 by 32, hence 31 to the last pixel. His whole square must be plain
    // ground, with nothing of him left.
    EXPECT_TRUE(all_of(dblbuffer, c.king_x, c.king_y, c.king_x + 31, c.king_y + 31, colour[8]));
    // The king box around him stays as it was.
    EXPECT_NE(getpixel(dblbuffer, c.king_x - 4, c.king_y - 4), colour[8]);

    // The visible screen has to agree with the double buffer, so the picture must have been shown
    // as well as drawn.
    EXPECT_EQ(differences_in(dblbuffer, screen, 0, 0, 800, 600), 0);
    destroy_bitmap(congratulations);
    destroy_bitmap(you_win);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WinPicture,
                         ::testing::Values(Layout{'F', 381, 79, {50, 190, 420, 230, 480, 340}},
                                           Layout{'W', 309, 79, {10, 170, 338, 230, 388, 340}},
                                           Layout{'N', 309, 52, {10, 170, 338, 230, 388, 340}}));

struct Spot {
    int depth;
    int x, y;
    const char *what;
};

class WinUnderPointer : public ::testing::TestWithParam<Spot> {};

// Winning with the pointer anywhere leaves it whole, and once it moves the
// table shows the win picture and nothing of the pointer.
TEST_P(WinUnderPointer, SaveUnderStaysClean)
{
    const Spot c = GetParam();
    const int away_x = 760, away_y = 150;

    DATAFILE *dat = harness_boot('W', c.depth);
    pointer_to(dat, away_x, away_y);
    show_win_picture(dat);
    // Has to be taken before the second boot, which starts the table afresh.
    BITMAP *expect = snapshot();

    dat = harness_boot('W', c.depth);
    pointer_to(dat, c.x, c.y);
    show_win_picture(dat);
    for (int j = 0; j < 20; j++)
        for (int i = 0; i < 11; i++) {
            int p = getpixel(mouse, i, j);
            // Pointer pixels in colour[7] are not compared; at the others the pointer must lie on
            // top of the picture.
            if (p == colour[7]) continue;
            EXPECT_EQ(getpixel(dblbuffer, c.x + i, c.y + j), p) << c.what;
        }
    // Goes back to the place the pointer had in the snapshot, so the whole area can be compared,
    // pointer included.
    pointer_to(dat, away_x, away_y);
    EXPECT_EQ(differences_in(dblbuffer, expect, 0, 0, 800, 600), 0) << c.what;
    EXPECT_EQ(differences_in(screen, expect, 0, 0, 800, 600), 0) << c.what;
    destroy_bitmap(expect);
}

// The pointer covers 11 by 20 pixels from its spot. At 583 it reaches 593 and so crosses the edge
// of You Win at 388 + 200 = 588; at 305, 75 it overlaps the small king's corner at 309, 79.
INSTANTIATE_TEST_SUITE_P(Spots, WinUnderPointer,
                         ::testing::Values(Spot{24, 400, 100, "on a home cell"}, Spot{24, 200, 300, "on the big king"},
                                           Spot{24, 5, 300, "across the big king's left edge"},
                                           Spot{24, 325, 485, "across the big king's lower right corner"},
                                           Spot{24, 500, 260, "on the enlarged words"},
                                           Spot{24, 583, 350, "across the right edge of You Win"},
                                           Spot{24, 312, 85, "on the small king"},
                                           Spot{24, 305, 75, "across the small king's corner"},
                                           Spot{8, 200, 300, "on the big king, 8-bit mode"},
                                           Spot{8, 312, 85, "on the small king, 8-bit mode"}));

}  // namespace
