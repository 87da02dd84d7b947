// The king in the box between the cells turns towards the pointer, only in
// the row of cells and only past the thresholds.
#include <gtest/gtest.h>

#include "harness.h"
#include "render/bitmaps.h"
#include "render/king.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/hover.h"
#include <string>

namespace {

// The king as at program start: looking left, the pointer nowhere near him.
DATAFILE *boot(char layout)
{
    king_facing_left = 1;
    king_facing_right = 0;
    mouse1.x = mouse1.y = 0;
    return harness_boot(layout);
}

// True when the 32x32 king place of b shows picture n.
bool shows_picture(DATAFILE *dat, BITMAP *b, int n)
{
    BITMAP *p = dat_bitmap(dat, n);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (getpixel(b, king_x() + x, king_y() + y) != getpixel(p, x, y)) return false;
    return true;
}

void point_at(int x, int y)
{
    mouse1.x = x;
    mouse1.y = y;
}

struct Turn {
    char layout;
    bool start_right;  // the king looks right before the move
    int x, y;
    bool turns;
};

class KingTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(KingTurns, OnlyPastTheThresholdInTheBand)
{
    const Turn c = GetParam();
    DATAFILE *dat = boot(c.layout);
    ASSERT_NE(dat, nullptr);
    if (c.start_right) {
        point_at(600, king_y());
        king_move(dat);
        ASSERT_EQ(king_facing_right, 1);
    }
    // Marks the screen so that any copy to it shows.
    rectfill(screen, king_x(), king_y(), king_x() + 35, king_y() + 35, makecol(1, 2, 3));
    point_at(c.x, c.y);
    king_move(dat);

    bool right_now = c.start_right != c.turns;
    EXPECT_EQ(king_facing_right, right_now ? 1 : 0);
    EXPECT_EQ(king_facing_left, right_now ? 0 : 1);
    int picture = right_now ? OBJ_KING_RIGHT : OBJ_KING_LEFT;
    EXPECT_TRUE(shows_picture(dat, dblbuffer, picture));
    if (c.turns) {
        EXPECT_TRUE(shows_picture(dat, screen, picture));
        // The copy to the screen is 36x36 from the king's place.
        EXPECT_EQ(getpixel(screen, king_x() + 35, king_y() + 35), getpixel(dblbuffer, king_x() + 35, king_y() + 35));
    } else {
        EXPECT_EQ(getpixel(screen, king_x(), king_y()), makecol(1, 2, 3)) << "nothing may be drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KingTurns,
    ::testing::Values(
        // Window with bars: left below 292, right above 357, band 50 < y < 146.
        Turn{'W', false, 358, 100, true}, Turn{'W', false, 357, 100, false}, Turn{'W', false, 600, 51, true},
        Turn{'W', false, 600, 50, false}, Turn{'W', false, 600, 145, true}, Turn{'W', false, 600, 146, false},
        Turn{'W', true, 291, 100, true}, Turn{'W', true, 292, 100, false}, Turn{'W', true, 100, 300, false},
        // Full screen: left below 356, right above 435.
        Turn{'F', false, 436, 100, true}, Turn{'F', false, 435, 100, false}, Turn{'F', true, 355, 100, true},
        Turn{'F', true, 356, 100, false},
        // Plain window: the band is 23 < y < 119.
        Turn{'N', false, 400, 24, true}, Turn{'N', false, 400, 23, false}, Turn{'N', false, 400, 118, true},
        Turn{'N', false, 400, 119, false}, Turn{'N', true, 10, 60, true}, Turn{'N', true, 300, 60, false}));

TEST(King, StaysPutBetweenTheThresholds)
{
    DATAFILE *dat = boot('W');
    for (bool right : {false, true}) {
        point_at(right ? 500 : 100, 100);
        king_move(dat);
        ASSERT_EQ(king_facing_right, right ? 1 : 0);
        rectfill(screen, king_x(), king_y(), king_x() + 35, king_y() + 35, makecol(1, 2, 3));
        for (int x = 292; x <= 357; x++) {
            point_at(x, 100);
            king_move(dat);
        }
        EXPECT_EQ(king_facing_right, right ? 1 : 0);
        EXPECT_EQ(king_facing_left, right ? 0 : 1);
        EXPECT_EQ(getpixel(screen, king_x() + 5, king_y() + 5), makecol(1, 2, 3));
    }
}

TEST(King, FollowsThePointerThroughTheMainLoopUnlessStopped)
{
    DATAFILE *dat = boot('W');
    run_passes(1);  // the pointer appears where it is
    set_pointer(500, 100);
    run_passes(2);
    EXPECT_EQ(king_facing_right, 1);
    EXPECT_TRUE(shows_picture(dat, dblbuffer, OBJ_KING_RIGHT));

    // While a dialog is open or after a win the king no longer looks.
    global.king_tracking = 0;
    set_pointer(100, 100);
    run_passes(2);
    EXPECT_EQ(king_facing_right, 1);
    EXPECT_TRUE(shows_picture(dat, dblbuffer, OBJ_KING_RIGHT));
}

// A deal draws the table afresh: the king must look the way his pointer asks,
// and turn from there, not always start looking left.
struct AfterDeal {
    const char *name;
    int look_x;      // where in the row of cells the pointer first went
    bool in_dialog;  // the pointer then moved while the Help dialog was open
    int at_x, at_y;  // the pointer's place at the deal
    int shows;
};

class KingAfterADeal : public ::testing::TestWithParam<AfterDeal> {};

TEST_P(KingAfterADeal, LooksForThePointersPlace)
{
    const AfterDeal c = GetParam();
    DATAFILE *dat = boot('W');
    ASSERT_NE(dat, nullptr);
    run_passes(1);  // the pointer appears where it is
    set_pointer(c.look_x, 100);
    run_passes(2);
    ASSERT_EQ(king_facing_right, c.look_x > 357 ? 1 : 0);
    if (c.in_dialog) {
        press_key(KEY_F1, 0);
        run_passes(2);
        ASSERT_EQ(global.modal_open, 1);
        set_pointer(c.at_x, c.at_y);
        run_passes(2);
        press_key(KEY_ESC, 27);
        run_passes(2);
        ASSERT_EQ(global.modal_open, 0);
    } else {
        set_pointer(c.at_x, c.at_y);
        run_passes(2);
    }

    press_key(KEY_F2, 0);
    run_passes(2);
    ASSERT_GT(widget_count, 52) << "no deal";
    EXPECT_TRUE(shows_picture(dat, dblbuffer, c.shows));
    EXPECT_TRUE(shows_picture(dat, screen, c.shows));
    EXPECT_EQ(king_facing_right, c.shows == 71 ? 1 : 0);
    EXPECT_EQ(king_facing_left, c.shows == 70 ? 1 : 0);

    // From there he turns the first time the pointer goes to the other side.
    const int other = c.shows == 71 ? 70 : 71;
    set_pointer(other == 71 ? 500 : 100, 100);
    run_passes(2);
    EXPECT_TRUE(shows_picture(dat, screen, other)) << "did not turn";
}

INSTANTIATE_TEST_SUITE_P(Deals, KingAfterADeal,
                         ::testing::Values(AfterDeal{"PointerRightOfTheCells", 500, false, 500, 100, 71},
                                           AfterDeal{"PointerLeftOfTheCells", 100, false, 100, 100, 70},
                                           AfterDeal{"BetweenTheThresholdsHeKeepsLookingRight", 500, false, 350, 60,
                                                     71},
                                           AfterDeal{"BelowTheCellsHeKeepsLookingRight", 500, false, 500, 300, 71},
                                           AfterDeal{"MovedRightWhileADialogWasOpen", 100, true, 500, 100, 71},
                                           AfterDeal{"MovedLeftWhileADialogWasOpen", 500, true, 100, 100, 70}),
                         [](const ::testing::TestParamInfo<AfterDeal> &i) { return std::string(i.param.name); });

}  // namespace
