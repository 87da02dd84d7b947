// One-pass mouse-button events and the loop's exit.
#include <gtest/gtest.h>

#include "harness.h"
#include "render/pointer.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "state/state.h"

namespace {

struct Seen { int click, release, down; };

// One pass of the event edges only: start of pass, then end of pass.
Seen pass()
{
    look_for_mouse_click();
    Seen s{mouse1.left_click, mouse1.left_release, mouse1.left_down};
    process_mouse_click();
    return s;
}

class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness_start();
        buttons_down_or_latched();   // drop anything latched before
        mouse_b = 0;
    }
};

TEST_F(Events, PressIsSeenOnceAndReleaseInTheNextPass)
{
    mouse_b = 1;
    Seen p1 = pass();
    EXPECT_EQ(p1.click, 1);
    EXPECT_EQ(p1.down, 1);
    Seen p2 = pass();   // still held: no second click
    EXPECT_EQ(p2.click, 0);
    EXPECT_EQ(p2.down, 1);
    mouse_b = 0;
    Seen p3 = pass();   // release noticed at the end of this pass
    EXPECT_EQ(p3.release, 0);
    EXPECT_EQ(mouse1.left_release, 1);
    Seen p4 = pass();   // ... and handled during the next one, then cleared
    EXPECT_EQ(p4.release, 1);
    EXPECT_EQ(p4.down, 0);
    EXPECT_EQ(mouse1.left_release, 0);
}

TEST_F(Events, HeldButtonNeverClicksTwice)
{
    mouse_b = 1;
    int clicks = 0;
    for (int i = 0; i < 50; i++) clicks += pass().click;
    EXPECT_EQ(clicks, 1);
    mouse_b = 0;
    pass();
    mouse_b = 1;
    EXPECT_EQ(pass().click, 1);   // a new press after the release clicks again
}

TEST_F(Events, TapBetweenTwoPassesIsStillOneClickAndOneRelease)
{
    // Press and release both happen while the loop sleeps.
    press_latch(MOUSE_FLAG_LEFT_DOWN);
    press_latch(MOUSE_FLAG_LEFT_UP);
    mouse_b = 0;
    Seen p1 = pass();
    EXPECT_EQ(p1.click, 1);
    EXPECT_EQ(mouse1.left_release, 1);
    Seen p2 = pass();
    EXPECT_EQ(p2.click, 0);
    EXPECT_EQ(p2.release, 1);
    Seen p3 = pass();
    EXPECT_EQ(p3.click, 0);
    EXPECT_EQ(p3.release, 0);
}

TEST_F(Events, RightButtonHasItsOwnEdges)
{
    mouse_b = 2;
    look_for_mouse_click();
    EXPECT_EQ(mouse1.right_click, 1);
    EXPECT_EQ(mouse1.left_click, 0);
    process_mouse_click();
    mouse_b = 0;
    look_for_mouse_click();
    EXPECT_EQ(mouse1.right_click, 0);
    process_mouse_click();
    EXPECT_EQ(mouse1.right_release, 1);
    EXPECT_EQ(mouse_rready, 1);
}

TEST(MainLoop, AltXEndsTheLoop)
{
    DATAFILE *dat = harness_boot('N');
    ASSERT_NE(dat, nullptr);
    EXPECT_TRUE(main_loop_pass(dat));
    key[KEY_ALT] = 1;
    key[KEY_X] = 1;
    EXPECT_FALSE(main_loop_pass(dat));
    key[KEY_ALT] = 0;
    key[KEY_ALTGR] = 1;
    EXPECT_FALSE(main_loop_pass(dat));
    key[KEY_ALTGR] = 0;
    key[KEY_X] = 0;
    EXPECT_TRUE(main_loop_pass(dat));
}

TEST(MainLoop, ExitProgramEndsThePassAtOnce)
{
    DATAFILE *dat = harness_boot('N');
    ASSERT_NE(dat, nullptr);
    EXIT_PROGRAM = 1;
    EXPECT_FALSE(main_loop_pass(dat));
    EXIT_PROGRAM = 0;
}

}  // namespace
