// One-pass mouse-button events and the loop's exit.
#include <gtest/gtest.h>

#include "checks.h"
#include "commands/commands.h"
#include "harness.h"
#include "render/pointer.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/hover.h"
#include "ui/menus.h"

namespace {

struct Seen {
    int click, release, down;
};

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
        buttons_down_or_latched();  // drop anything latched before
        mouse_b = 0;
    }
};

TEST_F(Events, PressIsSeenOnceAndReleaseInTheNextPass)
{
    mouse_b = 1;
    Seen p1 = pass();
    EXPECT_EQ(p1.click, 1);
    EXPECT_EQ(p1.down, 1);
    Seen p2 = pass();  // still held: no second click
    EXPECT_EQ(p2.click, 0);
    EXPECT_EQ(p2.down, 1);
    mouse_b = 0;
    Seen p3 = pass();  // release noticed at the end of this pass
    EXPECT_EQ(p3.release, 0);
    EXPECT_EQ(mouse1.left_release, 1);
    Seen p4 = pass();  // ... and handled during the next one, then cleared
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
    EXPECT_EQ(pass().click, 1);  // a new press after the release clicks again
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
    EXPECT_EQ(right_armed, 1);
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

// The window's close box with no game running sets the exit flag in the
// release handler; the pass ends right there. A pending command, a hover
// request and a key all wait, and the release event is not cleared.
TEST(PassOrder, NothingRunsAfterTheExitFlagIsSet)
{
    DATAFILE *dat = harness_boot('W', 24, 648, 520);
    ASSERT_NE(dat, nullptr);
    const int bx = form[2].x + 10, by = form[2].y + 9;  // the window's close box
    set_pointer(bx, by);
    run_passes(2);
    press_left();
    run_passes(1);
    release_left();
    ASSERT_TRUE(main_loop_pass(dat));  // the release is seen at the end of this pass
    ASSERT_EQ(EXIT_PROGRAM, 0);
    ASSERT_EQ(mouse1.left_release, 1);

    command_pending[CMD_HELP] = 1;
    any_command_pending = 1;
    do_mouse_over = 1;
    press_key(KEY_F2, 0);
    EXPECT_FALSE(main_loop_pass(dat));
    EXPECT_EQ(EXIT_PROGRAM, 1) << "the close box with no game ends the program";
    EXPECT_EQ(any_command_pending, 1) << "run_pending_commands ran after the exit flag";
    EXPECT_EQ(command_pending[CMD_HELP], 1);
    EXPECT_LT(dialog_record, 1) << "the Help dialog opened after the exit flag";
    EXPECT_EQ(do_mouse_over, 1) << "the hover handler ran after the exit flag";
    EXPECT_TRUE(key_waiting()) << "hotkeys read a key after the exit flag";
    EXPECT_EQ(mouse1.left_release, 1) << "process_mouse_click ran after the exit flag";

    EXIT_PROGRAM = 0;
    command_pending[CMD_HELP] = 0;
    any_command_pending = 0;
    clear_injected_keys();
}

// The release that ends a dialog drag hands the pointer back to the pointer
// code before draw_mouse runs in the same pass, so a move made with the
// release is drawn at once and no pointer picture stays on the dialog.
TEST(PassOrder, ReleaseIsHandledBeforeThePointerIsDrawn)
{
    DATAFILE *dat = harness_boot('N', 24, 648, 520);
    ASSERT_NE(dat, nullptr);
    deal_game(1);
    set_pointer(600, 450);
    run_passes(2);
    command_pending[CMD_CREDITS] = 1;
    any_command_pending = 1;
    run_passes(1);
    ASSERT_GE(dialog_record, 1);
    const int gx = 100, gy = 10;
    const int x = form[dialog_record].x + 30, y = form[dialog_record].y + 40;

    set_pointer(x - 30 + gx, y - 40 + gy);
    run_passes(1);
    press_left();
    run_passes(1);
    ASSERT_EQ(form[dialog_record].state, 1) << "a press in the title bar starts a drag";
    set_pointer(x + gx, y + gy);
    run_passes(1);
    release_left();
    run_passes(1);  // the drag's last step; the release is seen at its end
    ASSERT_EQ(form[dialog_record].x, x);
    ASSERT_EQ(form[dialog_record].y, y);
    ASSERT_EQ(mouse1.left_release, 1);

    const int px = x - 40, py = y + 120;  // on the table, off the dialog
    set_pointer(px, py);
    run_passes(1);
    EXPECT_EQ(form[dialog_record].state, 0);
    EXPECT_EQ(mouse1.saved_x, px) << "the pointer was not drawn where it went";
    EXPECT_EQ(mouse1.saved_y, py);
    EXPECT_TRUE(pointer_whole());
    int left_behind = 0;
    for (int j = 0; j < mouse1.cursor_h; j++)
        for (int i = 0; i < mouse1.cursor_w; i++)
            if (getpixel(dblbuffer, x + gx + i, y + gy + j) != getpixel(form1, gx + i, gy + j)) left_behind++;
    EXPECT_EQ(left_behind, 0) << "pixels of the pointer picture left on the dialog";
}

}  // namespace
