// Dialog controls and the main window's close box: a press arms and shows the
// pressed look, a release acts only inside the control that was pressed.
#include <gtest/gtest.h>

#include <vector>

#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "table_oracle.h"
#include "ui/dialog.h"
#include "ui/menus.h"

namespace {

// Size of the two windowed layouts. The close box test counts its pixel back from the right edge:
// W - 27 is x 621.
const int W = 648, H = 520;

// Place of a control relative to the dialog's top left corner, and its size.
struct Offset {
    int dx, dy, w, h;
};

// The helpers split a click into a press and a release, so tests can look at the armed control in
// between and let go somewhere else. Tests that loop over cases call SetUp() and TearDown() by
// hand for each one, on top of googletest's own calls.
class Controls : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, W, H);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        set_cards_left(0);
        point(600, 450);
    }
    void TearDown() override
    {
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }

    void point(int x, int y)
    {
        set_pointer(x, y);
        run_passes(2);
    }
    // Leaves the button held down on return, with one pass run, so the control under the pointer
    // is armed and drawn but has not acted.
    void press_at(int x, int y)
    {
        point(x, y);
        press_left();
        run_passes(1);
    }
    // The pointer moves while the button is still held, and a pass sees it there before the button
    // goes up. The place of the release, not that of the press, then decides whether the control
    // acts.
    void release_at(int x, int y)
    {
        set_pointer(x, y);
        run_passes(1);
        release_left();
        run_passes(2);
    }
    void open_confirmation()
    {
        // The deal has to come first: on an empty table New Game would act at once and no
        // confirmation would open.
        deal_game(1000);
        point(600, 450);
        raise_command(CMD_NEW_GAME);
        run_passes(1);
        ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
    }
    // A dialog of the given kind with controls at these offsets.
    void open_dialog(int kind, int x, int y, int w, int h, const std::vector<Offset> &controls)
    {
        // The form brings its own record at offset 0 and its close box at offset 1, so the first
        // entry of the list gets offset 2.
        create_a_form(dat, x, y, w, h);
        for (const Offset &o : controls) add_dialog_control(o.dx, o.dy, o.w, o.h);
        show_dialog();
        // add_dialog_control() is given just places and sizes, so the kind has to say which dialog
        // these controls belong to.
        global.dialog_kind = kind;
    }
    // Refers to the live record, so its state follows later passes. Tests that need a control's
    // place after the dialog may have closed take a copy.
    const Widget &control(int offset) { return form[dialog_record + offset]; }
    int centre_x(int offset) { return control(offset).x + control(offset).w / 2; }
    int centre_y(int offset) { return control(offset).y + control(offset).h / 2; }
};

TEST_F(Controls, PressShowsTheButtonSunkenAndAReleaseElsewhereRaisesItAgain)
{
    struct Case {
        const char *where;
        int x, y;  // relative to the dialog
    };
    // With the dialog at 240, 190 these points are 260, 285 on the face, 440, 272 inside No (x 405
    // to 480, y 260 to 285) and 140, 340 outside. Letting go on No must not count as an answer,
    // because No was not the button pressed.
    const Case cases[] = {
        {"on the dialog face", 20, 95},
        {"on the other button", 200, 82},
        {"outside the dialog", -100, 150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        open_confirmation();
        const Widget yes = control(2);
        press_at(centre_x(2), centre_y(2));
        EXPECT_EQ(control(2).state, 1);
        // The buffer shows that the pressed look was drawn, the screen that it was also shown.
        EXPECT_EQ(getpixel(dblbuffer, yes.x, yes.y), 0);  // sunken
        EXPECT_EQ(getpixel(screen, yes.x, yes.y), 0);

        const Widget &d = form[dialog_record];
        release_at(d.x + c.x, d.y + c.y);
        ASSERT_GE(dialog_record, 1);
        EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
        EXPECT_EQ(control(2).state, 0);
        EXPECT_EQ(control(3).state, 0);
        EXPECT_EQ(setastat.total_lost, 0);
        EXPECT_EQ(current_table().cards_left, 52);
        // Raised again with its face back in place: the dialog picture.
        int off = 0;
        // form1 holds the dialog's picture with its origin at the dialog's corner, so the corner
        // is subtracted: Yes starts at 80, 70 there. The loops run up to and including h and w
        // because the outline lies on that last row and column, 76 by 26 pixels for Yes.
        for (int j = 0; j <= yes.h; j++)
            for (int i = 0; i <= yes.w; i++)
                off += getpixel(dblbuffer, yes.x + i, yes.y + j) != getpixel(form1, yes.x - d.x + i, yes.y - d.y + j);
        EXPECT_EQ(off, 0);
        TearDown();
    }
}

TEST_F(Controls, OutlineOfAControlIsOutsideOutlineOfTheWindowCloseBoxInside)
{
    struct Case {
        const char *what;
        bool window_box;
        int dx, dy;  // release point from the control's top-left
        bool acts;
    };
    // Two hit rules are pinned here. A dialog button of 75 by 25 acts from 1 to 74 across and 1 to
    // 24 down, so 0 and 75 miss. The window's close box takes its outline in: at 20 by 18 the
    // corner 20, 18 still acts, while -1 and 19 miss.
    const Case cases[] = {
        {"Yes, left edge", false, 0, 12, false},
        {"Yes, right edge", false, 75, 12, false},
        {"Yes, top edge", false, 30, 0, false},
        {"Yes, bottom edge", false, 30, 25, false},
        {"Yes, just inside", false, 1, 1, true},
        {"close box, left edge", true, 0, 9, true},
        {"close box, bottom right corner", true, 20, 18, true},
        {"close box, just left of it", true, -1, 9, false},
        {"close box, just below it", true, 10, 19, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.window_box) {
            // The frame's widgets come before a dialog's in form, so the window's close box keeps
            // index 2 whether or not a dialog is open.
            const Widget box = form[2];
            press_at(box.x + 10, box.y + 9);
            ASSERT_EQ(form[2].state, 1);
            release_at(box.x + c.dx, box.y + c.dy);
            EXPECT_EQ(form[2].state, 0);
            // No game is on the table, so a release that counts sets the exit flag directly,
            // without a question.
            EXPECT_EQ(EXIT_PROGRAM, c.acts ? 1 : 0);
        } else {
            open_confirmation();
            const Widget yes = control(2);
            press_at(centre_x(2), centre_y(2));
            release_at(yes.x + c.dx, yes.y + c.dy);
            // A Yes that acts both books the loss and closes the dialog; one that misses must do
            // neither.
            EXPECT_EQ(setastat.total_lost, c.acts ? 1 : 0);
            EXPECT_EQ(dialog_record >= 1, !c.acts);
        }
        TearDown();
    }
}

TEST_F(Controls, WindowCloseBoxPressesSunkenAndExitsOnReleaseWithNoGame)
{
    const Widget box = form[2];
    press_at(box.x + 10, box.y + 9);
    // This pixel lies on the box's outline: 0 while it is sunken, colour[2] once raised. The press
    // alone must not set the exit flag.
    EXPECT_EQ(getpixel(screen, W - 27, 6), 0);
    EXPECT_EQ(EXIT_PROGRAM, 0);
    release_at(box.x + 10, box.y + 9);
    EXPECT_EQ(getpixel(screen, W - 27, 6), colour[2]);  // raised again
    EXPECT_EQ(EXIT_PROGRAM, 1);
}

TEST_F(Controls, WindowCloseBoxWithAGameAsksAndYesLeaves)
{
    deal_game(1000);
    const Widget box = form[2];
    press_at(box.x + 10, box.y + 9);
    set_pointer(box.x + 10, box.y + 9);
    release_left();
    run_passes(2);
    // The confirmation opened in the pass of the release.
    ASSERT_GE(dialog_record, 1);
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    // The box acts like the Exit command: with a game it raises the question carrying the exit
    // bit, and EXIT_PROGRAM stays 0 until Yes is released.
    EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, QUIT_THEN_EXIT);
    EXPECT_EQ(EXIT_PROGRAM, 0);
    press_at(centre_x(2), centre_y(2));
    release_at(centre_x(2), centre_y(2));
    EXPECT_EQ(EXIT_PROGRAM, 1);
    EXPECT_EQ(setastat.total_lost, 1);
}

TEST_F(Controls, WindowCloseBoxReleasedWithAMenuOpenClosesTheMenuFirst)
{
    deal_game(1000);
    int records = widget_count;
    point(30, 36);
    press_at(30, 36);
    release_left();
    run_passes(2);
    ASSERT_TRUE(any_menu_open());
    const Widget box = form[2];
    press_at(box.x + 10, box.y + 9);
    // The press alone leaves the menu open; the release is what closes it and then asks.
    ASSERT_TRUE(any_menu_open());
    release_left();
    run_passes(2);
    ASSERT_GE(dialog_record, 1);
    EXPECT_FALSE(any_menu_open());
    // form[0] is the Game menu's title, which must not stay marked as pressed once its menu is
    // gone.
    EXPECT_EQ(form[0].state, 0);
    // Equal to the count taken before the menu opened, so no record of the menu is left below the
    // dialog's four.
    EXPECT_EQ(dialog_record, records);
    EXPECT_EQ(widget_count, records + 4);
}

// The box answers for the No button: the dialog goes, the loss count and the cards stay as they
// were, and the exit bit is not set.
TEST_F(Controls, DialogCloseBoxCountsAsNo)
{
    open_confirmation();
    const Widget box = control(1);
    press_at(centre_x(1), centre_y(1));
    EXPECT_EQ(control(1).state, 1);
    EXPECT_EQ(form[dialog_record].state, 0) << "a press in the close box is no drag";
    EXPECT_EQ(getpixel(screen, box.x, box.y), 0);
    release_at(centre_x(1), centre_y(1));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(setastat.total_lost, 0);
    EXPECT_EQ(current_table().cards_left, 52);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
}

TEST_F(Controls, DialogCloseBoxReleasedOutsideRaisesItAgain)
{
    open_confirmation();
    const Widget box = control(1);
    press_at(centre_x(1), centre_y(1));
    // Inside the box's width but 5 pixels below its bottom edge, so the release misses by height
    // alone.
    release_at(box.x + box.w / 2, box.y + box.h + 5);
    ASSERT_GE(dialog_record, 1);
    EXPECT_EQ(control(1).state, 0);
    EXPECT_EQ(getpixel(screen, box.x, box.y), colour[2]);
}

// Closing a dialog must set game_state by what is on the table. With no cards it is GAME_NONE,
// while the Statistics test with a dealt game expects GAME_PLAYING after the same step.
TEST_F(Controls, ClosingWithNoGameLeavesNoGameRunning)
{
    open_dialog(DIALOG_STATISTICS, 220, 150, 200, 150, {{70, 110, 60, 25}});
    press_at(centre_x(1), centre_y(1));
    release_at(centre_x(1), centre_y(1));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(global.game_state, GAME_NONE);
}

TEST_F(Controls, OnlyTheTitleBarStartsADrag)
{
    struct Case {
        int dy;
        bool drags;
    };
    // The title bar reaches down to row 21, and row 22 already belongs to the face. Row 60 is
    // still above the buttons, which start at 70, so that press hits no control.
    const Case cases[] = {{10, true}, {21, true}, {22, false}, {60, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dy);
        SetUp();
        open_confirmation();
        const Widget d = form[dialog_record];
        // State 1 on the dialog's own record marks a drag under way. The release at the same spot
        // has to clear it and leave the dialog open.
        press_at(d.x + 100, d.y + c.dy);
        EXPECT_EQ(form[dialog_record].state, c.drags ? 1 : 0);
        EXPECT_EQ(control(1).state, 0);
        release_at(d.x + 100, d.y + c.dy);
        ASSERT_GE(dialog_record, 1);
        EXPECT_EQ(form[dialog_record].state, 0);
        TearDown();
    }
}

// Offset 2 is the single control in the list, OK. Closing this way must not disturb the game that
// was running underneath.
TEST_F(Controls, StatisticsOkClosesAndTheGameGoesOn)
{
    deal_game(1000);
    point(600, 450);
    open_dialog(DIALOG_STATISTICS, 220, 150, 200, 150, {{70, 110, 60, 25}});
    press_at(centre_x(2), centre_y(2));
    EXPECT_EQ(control(2).state, 1);
    release_at(centre_x(2), centre_y(2));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(current_table().cards_left, 52);
}

TEST_F(Controls, SelectGameCancelCloses)
{
    // In list order OK gets offset 2 and Cancel offset 3; the third entry, at offset 4, is not
    // pressed here.
    open_dialog(DIALOG_SELECT_GAME, 285, 215, 230, 170, {{40, 125, 70, 25}, {120, 125, 70, 25}, {86, 87, 54, 23}});
    press_at(centre_x(3), centre_y(3));
    release_at(centre_x(3), centre_y(3));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(global.game_state, GAME_NONE);
}

TEST_F(Controls, SelectGameOkClosesTheDialogBeforeAnythingElse)
{
    open_dialog(DIALOG_SELECT_GAME, 285, 215, 230, 170, {{40, 125, 70, 25}, {120, 125, 70, 25}, {86, 87, 54, 23}});
    // The dialog's index equals the number of widgets there were before it opened. Once its
    // records are removed, widget_count has to be back at this value.
    int records = dialog_record;
    press_at(centre_x(2), centre_y(2));
    release_at(centre_x(2), centre_y(2));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(widget_count, records);
    EXPECT_EQ(global.modal_open, 0);
}

TEST_F(Controls, AReleaseThatClosesTheDialogEndsTheReleaseHandling)
{
    // Yes deals a new table; nothing of the closed dialog is examined after
    // it, so the frame widgets that now hold its old places stay untouched.
    open_confirmation();
    press_at(centre_x(2), centre_y(2));
    release_at(centre_x(2), centre_y(2));
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(setastat.total_lost, 1);
    for (int r = 0; r < 3; r++) {
        // These slots belong to the frame. A release handler that went on after the close could
        // write a state into them or press one, and the id checks below show they still hold the
        // frame's widgets.
        EXPECT_EQ(form[r].state, 0) << r;
    }
    EXPECT_EQ(form[0].id, ID_GAME_MENU);
    EXPECT_EQ(form[2].id, ID_CLOSE_BOX);
    EXPECT_EQ(current_table().cards_left, 52);
}

// The Options rows, in a dialog laid out as the Options dialog is.
class OptionRows : public Controls {
protected:
    void open_options_layout()
    {
        // The order matters, since the tests name rows by offset: 2 MS deals, 3 Alrand deals, 4
        // animation, 5 speed box, 6 full screen, 7 title/status bar.
        open_dialog(DIALOG_OPTIONS, 300, 200, 228, 200,
                    {{8, 32, 205, 24},
                     {8, 58, 120, 24},
                     {8, 94, 205, 18},
                     {152, 75, 45, 18},
                     {8, 112, 205, 18},
                     {8, 132, 205, 18}});
    }
    // The point i, j counts from the corner of a box that sits 15 pixels in from the dialog's left
    // edge. For the screen and dblbuffer the dialog's place is added, for form1 it is not: with
    // the dialog at 300, 200, box_y 96 and i = j = 3, that is 318, 299 against 18, 99.
    int box_pixel(BITMAP *b, int box_y, int i, int j, bool on_screen)
    {
        const Widget &d = form[dialog_record];
        return on_screen ? getpixel(b, d.x + 15 + i, d.y + box_y + j) : getpixel(b, 15 + i, box_y + j);
    }
};

TEST_F(OptionRows, CheckBoxPressedGreyThenBackUnchangedOnReleaseOutside)
{
    struct Case {
        const char *row;
        int offset, box_y;
        int *value;
    };
    Case cases[] = {
        {"animation", 4, 96, &setastat.opt_animation},
        {"full screen", 6, 116, &setastat.opt_full_screen},
        {"title/status bar", 7, 136, &setastat.opt_title_status_bar},
    };
    for (Case &c : cases) {
        // Both states are tried because the two pixels differ in kind: 3, 3 shows the face colour
        // either way, while 3, 7 lies on the tick and is black when ticked.
        for (int ticked : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.row << " ticked " << ticked);
            SetUp();
            *c.value = ticked;
            open_options_layout();
            // Well to the right of the box itself, which shows that the whole row can be pressed.
            press_at(control(c.offset).x + 100, centre_y(c.offset));
            EXPECT_EQ(control(c.offset).state, 1);
            EXPECT_EQ(box_pixel(dblbuffer, c.box_y, 3, 3, true), colour[3]);  // grey centre
            EXPECT_EQ(box_pixel(dblbuffer, c.box_y, 3, 7, true), ticked ? 0 : colour[3]);
            // The rows are 18 high, so 40 below the top is outside. For animation, at 94, it is
            // 134, which lies in the title/status bar row: letting go on another row still leaves
            // the pressed one as it was.
            release_at(control(c.offset).x + 100, control(c.offset).y + 40);
            EXPECT_EQ(control(c.offset).state, 0);
            EXPECT_EQ(*c.value, ticked);
            EXPECT_EQ(box_pixel(dblbuffer, c.box_y, 3, 3, true), colour[2]);  // white again
            EXPECT_EQ(box_pixel(dblbuffer, c.box_y, 3, 7, true), ticked ? 0 : colour[2]);
            // The dialog's own picture must be white again too, or a later redraw from it could
            // bring the grey back.
            EXPECT_EQ(box_pixel(form1, c.box_y, 3, 3, false), colour[2]);
            EXPECT_EQ(box_pixel(form1, c.box_y, 3, 7, false), ticked ? 0 : colour[2]);
            EXPECT_EQ(box_pixel(screen, c.box_y, 3, 3, true), colour[2]);
            TearDown();
        }
    }
}

TEST_F(OptionRows, RowsThatCannotBePressed)
{
    struct Case {
        const char *what;
        int offset;
        int ms, alrand, full_screen;
        bool pressable;
    };
    // A chosen radio row cannot be pressed again, the title/status bar row is dead in full screen,
    // and the speed box takes no press in this sense. The pressable partner rows show that the
    // setting, not the place, makes the difference.
    const Case cases[] = {
        {"MS deals while chosen", 2, 1, 0, 0, false},
        {"MS deals while not chosen", 2, 0, 1, 0, true},
        {"Alrand deals while chosen", 3, 0, 1, 0, false},
        {"Alrand deals while not chosen", 3, 1, 0, 0, true},
        {"title/status bar in full screen", 7, 1, 0, 1, false},
        {"title/status bar in a window", 7, 1, 0, 0, true},
        {"speed box", 5, 1, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Set after SetUp(), which boots afresh, and before the layout and the press that depend
        // on them.
        setastat.opt_ms_deals = c.ms;
        setastat.opt_alrand_deals = c.alrand;
        setastat.opt_full_screen = c.full_screen;
        open_options_layout();
        press_at(control(c.offset).x + 30, centre_y(c.offset));
        EXPECT_EQ(control(c.offset).state, c.pressable ? 1 : 0);
        release_left();
        run_passes(2);
        TearDown();
    }
}

TEST_F(OptionRows, RadioPressedGreyThenNotSelectedOnReleaseOutside)
{
    setastat.opt_ms_deals = 1;
    setastat.opt_alrand_deals = 0;
    open_options_layout();
    press_at(control(3).x + 30, centre_y(3));
    // 64 is the top of the Alrand circle within the dialog, and 5, 5 a point of its face: grey
    // while held, white when let go.
    EXPECT_EQ(box_pixel(dblbuffer, 64, 5, 5, true), colour[3]);
    // 60 below the row's top at 58 is 118, inside the full screen row, so the release is outside
    // the row that was pressed and neither deal setting may change.
    release_at(control(3).x + 30, control(3).y + 60);
    EXPECT_EQ(control(3).state, 0);
    EXPECT_EQ(box_pixel(dblbuffer, 64, 5, 5, true), colour[2]);
    EXPECT_EQ(setastat.opt_alrand_deals, 0);
    EXPECT_EQ(setastat.opt_ms_deals, 1);
}

TEST_F(OptionRows, AReleaseInsideTheRowThatWasPressedActsAtOnce)
{
    struct Case {
        const char *row;
        int offset;
        // A pointer to member, so the same case reads the field again after load_settings() has
        // refilled setastat.
        int32_t Setastat::*field;
        int before, after;
    };
    const Case cases[] = {
        {"Alrand deals", 3, &Setastat::opt_alrand_deals, 0, 1},
        {"animation", 4, &Setastat::opt_animation, 1, 0},
        {"full screen", 6, &Setastat::opt_full_screen, 0, 1},
        {"title/status bar", 7, &Setastat::opt_title_status_bar, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        // The last case starts from 1 and expects 0, so the value is set here; the ASSERT on
        // c.before checks the starting value of each case.
        setastat.opt_title_status_bar = 1;
        raise_command(CMD_OPTIONS);  // the real Options dialog
        run_passes(1);
        ASSERT_EQ(global.dialog_kind, DIALOG_OPTIONS);
        ASSERT_EQ(setastat.*c.field, c.before);
        press_at(control(c.offset).x + 100, centre_y(c.offset));
        release_at(control(c.offset).x + 100, centre_y(c.offset));
        EXPECT_EQ(setastat.*c.field, c.after);
        // load_settings() overwrites the record in memory with the stored one. Reading the new
        // value back shows that the release already wrote it, with the dialog still open; the copy
        // is then put back.
        Setastat keep = setastat;
        load_settings();
        EXPECT_EQ(setastat.*c.field, c.after) << "written at once";
        setastat = keep;
        TearDown();
    }
}

// The desktop's close button (WM_DELETE_WINDOW): Allegro's callback raises a
// flag, the next pass acts as a release on the window's close box, in every
// layout, also the plain window that draws no close box.
class DesktopClose : public ::testing::TestWithParam<char> {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        // The parameter is the layout: 'F' boots at 800 by 600, the other two at the windowed
        // size.
        char layout = GetParam();
        dat = layout == 'F' ? harness_boot('F', 24, 800, 600) : harness_boot(layout, 24, W, H);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        take_close_button();  // nothing left from an earlier test
        set_pointer(300, 400);
        run_passes(2);
    }
    void TearDown() override
    {
        take_close_button();
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }
    // The desktop's close button, then one pass; what the pass returned.
    bool close_and_pass()
    {
        // Calls the callback directly, as the desktop would cause it to run. The pass that follows
        // returns false when it ended the program.
        close_button_pressed();
        return main_loop_pass(dat);
    }
    void click(int offset)
    {
        const Widget &c = form[dialog_record + offset];
        click_at(c.x + c.w / 2, c.y + c.h / 2);
    }
};

TEST_P(DesktopClose, WithNoGameTheProgramEndsInThatPass)
{
    ASSERT_EQ(current_table().cards_left, 0);
    Setastat before = setastat;
    // False from this very pass: the flag is taken, the exit flag set and the loop ended without
    // needing a second pass.
    EXPECT_FALSE(close_and_pass());
    EXPECT_EQ(EXIT_PROGRAM, 1);
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(setastat.total_lost, before.total_lost);
    EXPECT_EQ(setastat.total_won, before.total_won);
}

TEST_P(DesktopClose, WithAGameItAsksAndYesLeavesWithTheLossCounted)
{
    deal_game(1000);
    EXPECT_TRUE(close_and_pass());
    ASSERT_GE(dialog_record, 1) << "the confirmation opens in the same pass";
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, QUIT_THEN_EXIT);
    EXPECT_EQ(EXIT_PROGRAM, 0);
    // The click gives the answer and sets the exit flag; the pass after it is the one that reports
    // the end.
    click(2);  // Yes
    EXPECT_EQ(EXIT_PROGRAM, 1);
    EXPECT_FALSE(main_loop_pass(dat));
    EXPECT_EQ(setastat.total_lost, 1);
}

// The pass that acts on the flag must also take it down. If it stayed up, the question would open
// again right after the No, which the five idle passes would show.
TEST_P(DesktopClose, NoKeepsTheGameAndThePressIsNotRepeated)
{
    deal_game(1000);
    close_and_pass();
    ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
    click(3);  // No
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(current_table().cards_left, 52);
    EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
    run_passes(5);
    EXPECT_LT(dialog_record, 1) << "one press asks once";
    EXPECT_EQ(EXIT_PROGRAM, 0);
    EXPECT_EQ(setastat.total_lost, 0);
    // A second press asks again.
    close_and_pass();
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
}

// Over a dialog the close button first closes it as its close box does,
// then acts as with no dialog: the question with a game, the end without.
// Over the quit confirmation it is the close box's answer, No.
TEST_P(DesktopClose, OverAnOpenDialogItClosesItThenActs)
{
    struct Case {
        const char *dialog;
        bool game;
        Command command;
        int kind;
    };
    // Help, Credits and the two About dialogs have kind DIALOG_NONE, so the kind cannot tell
    // whether a dialog is open; dialog_record can.
    const Case cases[] = {
        {"quit confirmation", true, CMD_NEW_GAME, DIALOG_QUIT},
        {"quit confirmation asked by Select Game", true, CMD_SELECT_GAME, DIALOG_QUIT},
        {"Statistics, no game", false, CMD_STATISTICS, DIALOG_STATISTICS},
        {"Statistics, with a game", true, CMD_STATISTICS, DIALOG_STATISTICS},
        {"Options, no game", false, CMD_OPTIONS, DIALOG_OPTIONS},
        {"Options, with a game", true, CMD_OPTIONS, DIALOG_OPTIONS},
        {"Select Game, no game", false, CMD_SELECT_GAME, DIALOG_SELECT_GAME},
        {"Help, with a game", true, CMD_HELP, DIALOG_NONE},
        {"Help, no game", false, CMD_HELP, DIALOG_NONE},
        {"Credits, with a game", true, CMD_CREDITS, DIALOG_NONE},
        {"About, no game", false, CMD_ABOUT, DIALOG_NONE},
        {"About the author, with a game", true, CMD_ABOUT_AUTHOR, DIALOG_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        // Googletest has already run SetUp(), and its own TearDown() follows the last case, so
        // each round tears down first and then boots.
        TearDown();
        SetUp();
        if (c.game) deal_game(1000);
        raise_command(c.command);
        run_passes(1);
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, c.kind);
        if (c.kind == DIALOG_OPTIONS) {
            // A speed typed into the box is written when the dialog closes.
            for (int k = 0; k < 4; k++) press_key(KEY_BACKSPACE, 8);
            press_key(KEY_7, '7');
            run_passes(6);
            // The typed speed is in memory at once, but the stored value is checked only after the
            // close.
            ASSERT_EQ(setastat.anim_speed, 7);
        }
        const bool asked = c.kind == DIALOG_QUIT;
        const bool goes_on = close_and_pass();
        if (c.kind == DIALOG_OPTIONS) {
            // Loading replaces the live settings, so they are kept and put back for the checks
            // that follow.
            Setastat keep = setastat;
            load_settings();
            EXPECT_EQ(setastat.anim_speed, 7) << "the speed was not saved";
            setastat = keep;
        }
        // Three outcomes: over the question it counts as No and nothing more happens; over another
        // dialog with a game the question opens in its place; with no game the program ends in the
        // same pass.
        if (asked) {
            EXPECT_TRUE(goes_on);
            EXPECT_LT(dialog_record, 1) << "the question stayed";
            EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
            EXPECT_EQ(global.game_state, GAME_PLAYING);
            run_passes(3);
            EXPECT_LT(dialog_record, 1) << "asked again";
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(setastat.total_lost, 0);
        } else if (c.game) {
            EXPECT_TRUE(goes_on);
            ASSERT_GE(dialog_record, 1) << "no question";
            EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
            EXPECT_NE(quit_follow_up & QUIT_THEN_EXIT, 0);
            // Four records from dialog_record on are the confirmation alone. If the first dialog's
            // records had stayed behind it, the count would be higher.
            EXPECT_EQ(widget_count, dialog_record + 4) << "the first dialog's records are left";
        } else {
            EXPECT_FALSE(goes_on);
            EXPECT_EQ(EXIT_PROGRAM, 1);
            EXPECT_LT(dialog_record, 1);
        }
        EXPECT_EQ(pointer_faults(), "");
        // The cases with no game leave the flag at 1; it is cleared before the next case tears
        // down and boots.
        EXIT_PROGRAM = 0;
    }
}

TEST_P(DesktopClose, WithAMenuOpenTheMenuClosesBeforeTheConfirmation)
{
    deal_game(1000);
    int records = widget_count;
    // The menu bar's height on the screen depends on the layout: row 36 with the bars shown, row 9
    // without them.
    int y = bars_shown() ? 36 : 9;
    click_at(30, y);  // the Game menu
    ASSERT_TRUE(any_menu_open());
    EXPECT_TRUE(close_and_pass());
    ASSERT_GE(dialog_record, 1);
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(dialog_record, records) << "the dialog's records are the last ones";
}

// Runs each DesktopClose test once for each of the three layouts. The last argument turns the
// letter into the end of the test's name, so that 'N' is listed as PlainWindow.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopClose, ::testing::Values('N', 'W', 'F'), [](const ::testing::TestParamInfo<char> &i) {
        return std::string(i.param == 'N' ? "PlainWindow" : i.param == 'W' ? "WindowWithBars" : "FullScreen");
    });

}  // namespace
