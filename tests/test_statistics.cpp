// The Statistics dialog: every value and percentage as printed, the "%" one
// space after the number, the signed current streak, OK, and that nothing is
// written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/statistics.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "shell/datafile.h"
#include "state/deal_record.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

// Boots the game for each case, opens the Statistics dialog with F4 and reads its text back from
// form1, the dialog's own bitmap. Helpers check a label with its value or a heading with its
// percentage at fixed places, and two more measure bare ink to see where digits and sign end and
// begin. Tests fill the session counters, the stored totals or the deal record before opening the
// dialog. Widget positions are in screen coordinates, so DX and DY are added there, while text
// positions in form1 are relative to the dialog.
const int DX = 260, DY = 145, DW = 280, DH = 340;

// Binary mode keeps newline translation from hiding a change. A file that cannot be opened reads
// as an empty string, so two reads of an absent file compare equal.
std::string file_bytes(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string num(int v)
{
    char s[16];
    std::snprintf(s, sizeof s, "%d", v);
    return s;
}

// Tests that loop over cases call SetUp and TearDown themselves for each case, on top of the calls
// the framework makes, so both must bear being run repeatedly.
class Statistics : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    FONT *f = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, 648, 520);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        f = game_font(dat);
        set_cards_left(0);
        curr_win = curr_loss = 0;
        // Right of the dialog, which ends at x = 260 + 280 = 540, so the pointer rests on none of
        // its widgets.
        set_pointer(600, 480);
        run_passes(2);
    }
    void TearDown() override
    {
        // Only a dialog that is still open is removed. Resetting the record lets the framework's
        // final TearDown run after a loop has already called it.
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }

    void open_dialog()
    {
        // The assertions below leave only this helper when they fail; the calling test carries on
        // with its own checks.
        press_key(KEY_F4, 0);
        run_passes(2);  // the key raises the command, the next pass runs it
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, DIALOG_STATISTICS);
    }
    ::testing::AssertionResult value_line(int y, const char *label, int value)
    {
        // Label and number are read in two calls, so a failure tells which of them is wrong. The
        // number starts at x = 170 whatever its length; for -3 the minus sign stands there.
        std::string v = num(value);
        auto a = line_reads(form1, f, y, {{77, label}}, 0);
        if (!a) return a;
        return line_reads(form1, f, y, {{170, v.c_str()}}, 0);
    }
    ::testing::AssertionResult percent_line(int y, const char *heading, int percent)
    {
        std::string p = num(percent);
        auto a = line_reads(form1, f, y, {{20, heading}}, 0);
        if (!a) return a;
        // The sign's place follows from the measured width of the number, so it moves right as the
        // number grows instead of standing in a fixed column.
        int sign_x = 220 + text_length(f, p.c_str()) + text_length(f, " ");
        return line_reads(form1, f, y, {{220, p.c_str()}, {sign_x, "%"}}, 0);
    }
    // Pixels of the number's own box in form1 whose ink differs from the
    // number printed alone.
    int number_ink_differences(int y, const char *number)
    {
        int w = text_length(f, number), h = text_height(f);
        BITMAP *alone = create_bitmap(w, h);
        // A new bitmap has undefined contents and the text is drawn with a transparent background
        // (-1), so the area must be filled first or leftovers could count as ink.
        clear_to_color(alone, colour[3]);
        textout_ex(alone, f, number, 0, 0, 0, -1);
        int n = 0;
        // Only ink against no ink is compared, so both missing and additional black pixels count,
        // while the shade of the background does not matter.
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++)
                if ((getpixel(alone, i, j) == 0) != (getpixel(form1, 220 + i, y + j) == 0)) n++;
        destroy_bitmap(alone);
        return n;
    }
    // Columns of form1 between x1 and x2 with black ink in the line at y.
    std::vector<int> ink_columns(int y, int x1, int x2)
    {
        // Each x is entered once and in rising order, so front() and back() are the left and right
        // edges of the ink. The list is empty when nothing is printed.
        std::vector<int> cols;
        for (int x = x1; x < x2; x++)
            for (int j = 0; j < text_height(f); j++)
                if (getpixel(form1, x, y + j) == 0) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    }
};

TEST(WinPercentage, TruncatedTowardZero)
{
    struct Case {
        int won, lost, percent;
    };
    // No games at all must give 0 instead of a division by zero. 199 wins in 200 games are 99.5
    // and read 99, and 1 in 200 is 0.5 and reads 0.
    const Case cases[] = {
        {0, 0, 0}, {2, 1, 66},   {1, 2, 33},  {1, 0, 100},
        {0, 5, 0}, {199, 1, 99}, {1, 199, 0}, {2000000, 1, 99},  // no overflow in won * 100
    };
    for (const Case &c : cases) EXPECT_EQ(win_percentage(c.won, c.lost), c.percent) << c.won << "/" << c.lost;
}

TEST_F(Statistics, EveryValueAsPrinted)
{
    struct Case {
        const char *what;
        int curr_win, curr_loss;
        int total_won, total_lost, best_win, best_loss, current;
        int session_percent, total_percent;
    };
    // The session percentage comes from the first pair of counts and the total from the second: 7
    // won and 2 lost is 77.7, shown as 77, and 10 of 23 is 43.4, shown as 43. A negative current
    // streak stands for losses.
    const Case cases[] = {
        {"no game yet", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"two won one lost", 2, 1, 7, 2, 4, 1, 1, 66, 77},
        {"three losses in a row", 0, 3, 10, 13, 6, 3, -3, 0, 43},
        {"all won", 5, 0, 12, 0, 12, 0, 12, 100, 100},
        {"large totals", 1, 1, 12345, 6789, 321, 45, 17, 50, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        curr_win = c.curr_win;
        curr_loss = c.curr_loss;
        setastat.total_won = c.total_won;
        setastat.total_lost = c.total_lost;
        setastat.best_win_streak = c.best_win;
        setastat.best_loss_streak = c.best_loss;
        setastat.current_streak = c.current;
        open_dialog();

        // The title is printed twice, one pixel apart, which gives it its bold look.
        EXPECT_TRUE(line_reads(form1, f, 3, {{7, "Statistics"}, {8, "Statistics"}}, colour[2]));
        EXPECT_TRUE(percent_line(36, "This session", c.session_percent));
        EXPECT_TRUE(value_line(53, "won:", c.curr_win));
        EXPECT_TRUE(value_line(71, "lost:", c.curr_loss));
        EXPECT_TRUE(percent_line(110, "Total", c.total_percent));
        EXPECT_TRUE(value_line(128, "won:", c.total_won));
        EXPECT_TRUE(value_line(146, "lost:", c.total_lost));
        EXPECT_TRUE(line_reads(form1, f, 185, {{20, "Streaks"}}, 0));
        EXPECT_TRUE(value_line(203, "wins:", c.best_win));
        EXPECT_TRUE(value_line(221, "losses:", c.best_loss));
        EXPECT_TRUE(value_line(239, "current:", c.current));
        // No deal played in this fresh folder.
        EXPECT_TRUE(line_reads(form1, f, 263, {{20, "Deals won: 0 of 32000"}}, 0));
        EXPECT_TRUE(line_reads(form1, f, 280, {{20, "Lowest deal not won: 1"}}, 0));
        EXPECT_TRUE(line_reads(form1, f, 308, {{130, "OK"}}, 0));
        // The checks above read only form1; this one ties them to what is visible by comparing the
        // dialog's whole box on the screen.
        EXPECT_EQ(area_differences(screen, DX, DY, form1, 0, 0, DW, DH), 0) << "shown as composed";
        TearDown();
    }
}

TEST_F(Statistics, PercentSignStandsOneSpaceAfterTheNumber)
{
    // The session's and the total percentage: one digit, two, three.
    struct Case {
        int won, lost, percent;
    };
    const Case cases[] = {{0, 3, 0}, {1, 9, 10}, {2, 1, 66}, {4, 0, 100}};
    int space = text_length(f, " ");
    int gap_after_zero = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        SetUp();
        // Session and total get the same counts, so the lines at y = 36 and y = 110 must show the
        // same percentage.
        curr_win = setastat.total_won = c.won;
        curr_loss = setastat.total_lost = c.lost;
        open_dialog();
        for (int y : {36, 110}) {
            int number_end = 220 + text_length(f, num(c.percent).c_str());
            EXPECT_EQ(number_ink_differences(y, num(c.percent).c_str()), 0) << "the sign covers a digit";
            std::vector<int> digits = ink_columns(y, 220, number_end);
            // The scan stops three pixels short of the dialog's right edge, so ink in those last
            // columns is not taken for the sign.
            std::vector<int> sign = ink_columns(y, number_end, DW - 3);
            ASSERT_FALSE(digits.empty());
            ASSERT_FALSE(sign.empty());
            // Measured between ink columns, so blank margins inside the glyphs count too. That is
            // why the limit is half a space and not an exact width.
            int gap = sign.front() - digits.back();
            EXPECT_GT(gap, space / 2) << "the sign touches the number";
            // Every number here ends in a 0 or a 6: the same gap for the
            // same last digit, however many digits stand before it.
            if (c.percent % 10 == 0) {
                // The first percentage ending in 0 sets the reference, and 10 and 100 must match
                // it; 66 is passed over because its last digit has another shape. A measured gap
                // is at least 1, so -1 can mark it as unset.
                if (gap_after_zero < 0) gap_after_zero = gap;
                EXPECT_EQ(gap, gap_after_zero);
            }
            // The sign ends where its own width says, so nothing else is drawn.
            EXPECT_LE(sign.back(), number_end + space + text_length(f, "%"));
        }
        TearDown();
    }
}

TEST_F(Statistics, TheDealLinesTellTheRecord)
{
    struct Case {
        std::vector<int> won;
        const char *deals, *lowest;
    };
    // In the first case 3 is the first hole after 1 and 2. In the second, 0 and 32001 lie outside
    // 1 to 32000 and must not count, which leaves one win and deal 1 as the lowest not won. That
    // case also needs the boot to start with an empty record.
    const std::vector<Case> cases = {
        {{1, 2, 4}, "Deals won: 3 of 32000", "Lowest deal not won: 3"},
        {{2, 0, 32001}, "Deals won: 1 of 32000", "Lowest deal not won: 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deals);
        SetUp();
        for (int n : c.won) deal_record_won(n, 60);
        open_dialog();
        EXPECT_TRUE(line_reads(form1, f, 263, {{20, c.deals}}, 0));
        EXPECT_TRUE(line_reads(form1, f, 280, {{20, c.lowest}}, 0));
        TearDown();
    }
}

TEST_F(Statistics, RecordsAndOkButton)
{
    int records = widget_count;
    open_dialog();
    // The dialog adds three consecutive records: its box comes first and the OK button is the
    // third.
    EXPECT_EQ(widget_count, records + 3);
    const Widget &d = form[dialog_record];
    EXPECT_EQ(d.x, DX);
    EXPECT_EQ(d.y, DY);
    EXPECT_EQ(d.w, DW);
    EXPECT_EQ(d.h, DH);
    const Widget &ok = form[dialog_record + 2];
    EXPECT_EQ(ok.x, DX + 100);
    EXPECT_EQ(ok.y, DY + 303);
    EXPECT_EQ(ok.w, 80);
    EXPECT_EQ(ok.h, 25);
    EXPECT_EQ(ok.kind, KIND_DIALOG);
    // Raised push-button face.
    EXPECT_EQ(getpixel(form1, 100, 303), colour[2]);
    // The button's dark edge lies at 100 + 80 and 303 + 25, one pixel past its width and height.
    // The face is sampled next at x = 110, left of the label that starts at 130.
    EXPECT_EQ(getpixel(form1, 180, 328), 0);
    EXPECT_EQ(getpixel(form1, 110, 323), colour[3]);
}

TEST_F(Statistics, OkClosesAndNothingIsWritten)
{
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "with a game" : "without a game");
        SetUp();
        if (running) deal_game(4);
        // Read after the boot and any deal, so only what the dialog writes could make a
        // difference.
        std::string before = file_bytes(SETTINGS_FILE);
        open_dialog();
        const Widget ok = form[dialog_record + 2];
        click_at(ok.x + 40, ok.y + 12);
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(global.dialog_kind, DIALOG_NONE);
        // A running game must still be running once the dialog is closed.
        EXPECT_EQ(global.game_state, running ? GAME_PLAYING : GAME_NONE);
        EXPECT_EQ(file_bytes(SETTINGS_FILE), before);
        TearDown();
    }
}

TEST_F(Statistics, GamesAbandonedThroughTheConfirmationShowAsLosses)
{
    // Three games given up in a row: lost in this run and in the totals, and
    // the current streak reads -3.
    deal_game(10);
    // The confirmation is expected in every round, so answering Yes must leave a new game running
    // for the next round to give up.
    for (int i = 0; i < 3; i++) {
        raise_command(CMD_NEW_GAME);
        run_passes(1);
        ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
        const Widget yes = form[dialog_record + 2];
        click_at(yes.x + 30, yes.y + 12);
        ASSERT_LT(dialog_record, 1);
        set_pointer(600, 480);
        run_passes(1);
    }
    open_dialog();
    EXPECT_TRUE(value_line(71, "lost:", 3));
    EXPECT_TRUE(value_line(53, "won:", 0));
    EXPECT_TRUE(value_line(146, "lost:", 3));
    EXPECT_TRUE(value_line(221, "losses:", 3));
    EXPECT_TRUE(value_line(239, "current:", -3));
    EXPECT_TRUE(percent_line(36, "This session", 0));
}

}  // namespace
