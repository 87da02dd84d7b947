// The Select Game dialog: its picture and records, the number typed and dealt
// by OK, the empty box, Cancel after the quit confirmation.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/keyboard.h"
#include "commands/select_game.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "shell/datafile.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

// Drives the Select Game dialog through raised commands, key presses and clicks, one pass at a
// time, and checks its widget records, its picture and what its closing does to the table and the
// counts. The fixture boots with no cards left, so a request opens the dialog at once, while a
// running game brings up the quit confirmation first. Helpers find a control by its offset from
// dialog_record, the index of the dialog's first widget record, and a value below 1 means that no
// dialog is open. Deals are compared as flat lists of cards.
const int DX = 285, DY = 215;

using Layout = std::vector<int>;
// Columns 1 to 8 are read one after the other, CARD_ROWS entries each, unfilled rows included, so
// two layouts are equal only if every place in these columns matches.
Layout layout()
{
    Layout l;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < CARD_ROWS; r++) l.push_back(current_table().card[c][r]);
    return l;
}

// Clears the table before dealing, so no card of an earlier game can stay in the list. The deal
// remains on the table afterwards, and a caller must replace it before testing another way of
// dealing.
Layout deal_of(int number)
{
    install_table(model::empty_table());
    deal_table(number);
    return layout();
}

// A file that cannot be opened gives an empty string, so a comparison of two results also holds
// when the file was absent both times.
std::string file_bytes(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SelectGame : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    // Also called by hand from a test that loops over cases, so it must work more than once in a
    // test. The pointer is parked at (600, 460), outside the dialog, which ends before x = 285 +
    // 230 = 515 and y = 215 + 190 = 405.
    void SetUp() override
    {
        dat = harness_boot('W', 24, 648, 520);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        set_cards_left(0);
        set_pointer(600, 460);
        run_passes(2);
    }
    // A test that stopped early may leave its dialog open. Setting dialog_record to 0 makes a
    // second call harmless, as happens when a test has already called this itself.
    void TearDown() override
    {
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }

    void request_select_game()
    {
        raise_command(CMD_SELECT_GAME);
        run_passes(1);
    }
    // Needs a state without a running game, otherwise the request ends at the quit confirmation
    // and the second check fails.
    void open_dialog()
    {
        request_select_game();
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
    }
    // Takes digits only, since the scancode is counted from KEY_0: '3' becomes KEY_0 + 3. A pass
    // after each key lets the dialog take it before the next one comes.
    void type(const char *digits)
    {
        for (const char *c = digits; *c; c++) {
            press_key(KEY_0 + (*c - '0'), *c);
            run_passes(1);
        }
    }
    // Offset 1 is the close box, 2 is OK (Yes in the quit confirmation) and 3 is Cancel. OK, for
    // example, is clicked at (325 + 35, 340 + 12) = (360, 352).
    void click_control(int offset)
    {
        // Copied rather than referenced, because the click may close the dialog and its record
        // with it.
        const Widget w = form[dialog_record + offset];
        click_at(w.x + w.w / 2, w.y + w.h / 2);
        set_pointer(600, 460);
        run_passes(1);
    }
};

TEST_F(SelectGame, OpensWithItsRecordsAndState)
{
    // Stale values on purpose: the zeros expected below then show that opening resets both.
    typed_game_number = 77;
    caret_position = 3;
    int records = widget_count;
    open_dialog();
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(typed_game_number, 0);
    EXPECT_EQ(caret_position, 0);
    // Five records are added: the dialog itself, the close box, OK, Cancel and the text box, at
    // offsets 0 to 4.
    EXPECT_EQ(widget_count, records + 5);

    struct Rec {
        int offset, x, y, w, h;
    };
    const Rec recs[] = {
        {0, DX, DY, 230, 190},
        {2, DX + 40, DY + 125, 70, 25},   // OK
        {3, DX + 120, DY + 125, 70, 25},  // Cancel
        {4, DX + 86, DY + 87, 54, 23},    // the text box
    };
    for (const Rec &r : recs) {
        SCOPED_TRACE(r.offset);
        const Widget &w = form[dialog_record + r.offset];
        EXPECT_EQ(w.x, r.x);
        EXPECT_EQ(w.y, r.y);
        EXPECT_EQ(w.w, r.w);
        EXPECT_EQ(w.h, r.h);
        EXPECT_EQ(w.kind, KIND_DIALOG);
        EXPECT_EQ(w.value, GUI_VALUE);
        EXPECT_EQ(w.id, ID_DIALOG);
        EXPECT_EQ(w.state, 0);
    }
}

TEST_F(SelectGame, PictureShowsTextsBoxCaretAndButtons)
{
    open_dialog();
    FONT *f = game_font(dat);
    // Positions here are relative to the dialog's own bitmap. The title is looked for at x = 7 and
    // again at x = 8, as text drawn twice one pixel apart.
    EXPECT_TRUE(line_reads(form1, f, 3, {{7, "Select Game"}, {8, "Select Game"}}, colour[2]));
    EXPECT_TRUE(line_reads(form1, f, 40, {{40, "Select a game number"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 56, {{65, "from 1 to 32000"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 130, {{67, "OK"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 130, {{132, "Cancel"}}, 0));

    // White sunken box with the two-pixel caret at its left.
    EXPECT_EQ(getpixel(form1, 86, 87), 0);            // dark outer edge
    EXPECT_EQ(getpixel(form1, 120, 100), colour[2]);  // white inside
    for (int y = 90; y <= 107; y++) {
        EXPECT_EQ(getpixel(form1, 91, y), 0) << y;
        EXPECT_EQ(getpixel(form1, 92, y), 0) << y;
    }
    // Column 93 and row 108 are white again, which limits the caret to columns 91 and 92 and to
    // the 18 rows from 90 to 107.
    EXPECT_EQ(getpixel(form1, 93, 100), colour[2]);
    EXPECT_EQ(getpixel(form1, 91, 108), colour[2]);
    // Raised buttons: white top-left, black bottom-right, grey face.
    EXPECT_EQ(getpixel(form1, 40, 125), colour[2]);
    // The black edge lies just past the clickable record: OK starts at (40, 125) and is 70 by 25,
    // so its edge is at (110, 150).
    EXPECT_EQ(getpixel(form1, 110, 150), 0);
    EXPECT_EQ(getpixel(form1, 50, 145), colour[3]);
    EXPECT_EQ(getpixel(form1, 190, 150), 0);

    // Shown on the screen as composed (the pointer is outside the dialog).
    EXPECT_EQ(area_differences(screen, DX, DY, form1, 0, 0, 230, 190), 0);
}

TEST_F(SelectGame, TypedNumberIsDealtByOk)
{
    Layout want = deal_of(32000);
    // The wanted layout was read from a real deal, so the table is emptied again. Otherwise the
    // final comparison would hold even if OK dealt nothing.
    install_table(model::empty_table());
    open_dialog();
    type("32000");
    EXPECT_EQ(typed_game_number, 32000);

    click_control(2);
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(game_number, 32000);
    EXPECT_EQ(current_table().cards_left, 52);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(layout(), want);
    EXPECT_EQ(show_restart, 0) << "a deal from here does not enable Restart Game";
    EXPECT_EQ(global.dialog_kind, DIALOG_NONE);
}

TEST_F(SelectGame, OkWithTheBoxEmptyDealsNothing)
{
    open_dialog();
    type("7");
    press_key(KEY_BACKSPACE, 8);
    run_passes(1);
    // Zero stands for an empty box, which is why OK has no number to deal here.
    ASSERT_EQ(typed_game_number, 0);
    click_control(2);
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(widget_count, 3) << "only the frame widgets: no cards were placed";
}

TEST_F(SelectGame, WaysOfClosingWithoutADeal)
{
    struct Case {
        const char *how;
        bool game_running;
    };
    const Case cases[] = {
        {"Cancel", false}, {"Cancel", true}, {"close box", false}, {"close box", true}, {"Esc", false}, {"Esc", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.how << (c.game_running ? " with a game" : " without a game"));
        // Every case starts from a fresh boot, on top of the SetUp the framework has already run.
        SetUp();
        if (c.game_running) {
            deal_game(500);
            // Straight to the dialog, as after the confirmation's Yes.
            global.game_state = GAME_NONE;
        }
        Layout before = layout();
        std::string settings = file_bytes(SETTINGS_FILE);
        open_dialog();
        type("123");
        std::string how = c.how;
        if (how == "Cancel") {
            click_control(3);
        } else if (how == "close box") {
            click_control(1);
        } else {
            press_key(KEY_ESC, 27);
            run_passes(1);
        }
        EXPECT_LT(dialog_record, 1);
        // The state follows the table: with 52 cards left play goes on, though the state was
        // GAME_NONE when the dialog was requested.
        EXPECT_EQ(global.game_state, c.game_running ? GAME_PLAYING : GAME_NONE);
        EXPECT_EQ(layout(), before);
        EXPECT_EQ(current_table().cards_left, c.game_running ? 52 : 0);
        EXPECT_EQ(file_bytes(SETTINGS_FILE), settings) << "the dialog itself writes nothing";
        TearDown();
    }
}

TEST_F(SelectGame, CancelAfterTheConfirmationKeepsTheOldGameCountedAsLost)
{
    deal_game(1000);
    Layout before = layout();
    request_select_game();
    ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
    // Only the one bit is compared, so other bits in quit_follow_up do not matter.
    EXPECT_EQ(quit_follow_up & QUIT_THEN_SELECT_GAME, QUIT_THEN_SELECT_GAME) << "Select Game waits for the answer";
    click_control(2);  // Yes
    ASSERT_GE(dialog_record, 1);
    ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME) << "Select Game opens in the same pass as the answer";
    // The loss is booked by the Yes, before a new number is chosen, and the Cancel below does not
    // take it back.
    EXPECT_EQ(setastat.total_lost, 1);
    EXPECT_EQ(curr_loss, 1);

    type("9");
    click_control(3);  // Cancel
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(game_number, 1000);
    EXPECT_EQ(setastat.total_lost, 1);
    EXPECT_EQ(global.game_state, GAME_PLAYING) << "play goes on";
}

TEST_F(SelectGame, AfterTheConfirmationOkDealsTheTypedGame)
{
    Layout want = deal_of(617);
    // Replaces the layout of 617 that deal_of left behind, so finding it again at the end must be
    // the work of OK.
    deal_game(1000);
    request_select_game();
    click_control(2);  // Yes
    ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
    type("617");
    click_control(2);  // OK
    EXPECT_EQ(game_number, 617);
    EXPECT_EQ(layout(), want);
    EXPECT_EQ(setastat.total_lost, 1) << "the deal itself books nothing";
}

}  // namespace
