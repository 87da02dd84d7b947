// Menu commands through real passes: New Game, Select Game, Restart Game and
// Exit with and without a game on the table, the quit confirmation and what
// its answers book, the fixed order, the random game number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "checks.h"
#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "harness.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/mainloop.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/dialog.h"

namespace {

// Labels the command under test in SCOPED_TRACE, so that a failure inside a loop tells which round
// it came from. A command without its own case, such as CMD_CREDITS, comes out as "?".
const char *name_of(Command c)
{
    switch (c) {
    case CMD_NEW_GAME: return "New Game";
    case CMD_SELECT_GAME: return "Select Game";
    case CMD_RESTART: return "Restart Game";
    case CMD_UNDO: return "Undo";
    case CMD_EXIT: return "Exit";
    default: break;
    }
    return "?";
}

using Layout = std::vector<int>;
// Flattens columns 1 to 8 of the current table into one vector, CARD_ROWS entries for each, so
// that two snapshots compare with ==. What the table keeps outside these columns does not take
// part in the comparison.
Layout layout()
{
    Layout l;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < CARD_ROWS; r++) l.push_back(current_table().card[c][r]);
    return l;
}

// Tests that loop over commands call SetUp() and TearDown() by hand to give each round a fresh
// boot, and googletest calls both once more around the test body. Both must therefore bear being
// called repeatedly.
class Commands : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, 648, 520);
        // A failure here returns from SetUp() alone. Googletest then skips the test body, but a
        // loop that called SetUp() by hand would run on.
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        set_cards_left(0);  // no game on the table, as at start-up
        // Parks the pointer clear of the confirmation, which covers x 240 to 560 and y 190 to 300.
        set_pointer(600, 450);
        run_passes(2);
    }
    void TearDown() override
    {
        // dialog_record is the index in form of the open dialog's own record; a value below 1
        // means no dialog. Setting it to 0 afterwards makes a second TearDown() skip the removal.
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }

    // As a menu item or key asks for it; the command runs in this pass.
    void request(Command c)
    {
        raise_command(c);
        run_passes(1);
    }
    // The offset counts from the dialog's own record: 2 is Yes and 3 is No in the confirmation.
    // With Yes at 320, 260 and 75 by 25 in size, integer division puts the click at 357, 272.
    void click_control(int offset)
    {
        // With no dialog open the index would name a widget of the main window: dialog_record 0
        // and offset 2 give form[2].
        ASSERT_GE(dialog_record, 1);
        const Widget w = form[dialog_record + offset];
        click_at(w.x + w.w / 2, w.y + w.h / 2);
    }
    void key(int scancode)
    {
        press_key(scancode, 0);
        run_passes(2);  // the key raises the command, the next pass runs it
    }
    // F3 during the game, Yes (the game is booked lost), then Cancel: the
    // old game stays on the table.
    void abandon_then_cancel()
    {
        // The ASSERTs below leave this helper and not the test, so callers look at
        // HasFatalFailure() before they go on.
        key(KEY_F3);
        ASSERT_TRUE(confirmation_open());
        answer_yes();
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
        // Cancel has offset 3 in the Select Game dialog, just as No has in the confirmation, so
        // one helper clicks both.
        answer_no();  // Cancel
        ASSERT_LT(dialog_record, 1);
        ASSERT_GT(current_table().cards_left, 0);
        set_pointer(600, 450);
        run_passes(1);
    }
    void answer_yes() { click_control(2); }
    void answer_no() { click_control(3); }
    // Both halves are needed, because dialog_record is also 1 or more while another dialog, such
    // as Select Game, is open.
    bool confirmation_open() { return dialog_record >= 1 && global.dialog_kind == DIALOG_QUIT; }
};

// An empty table means there is no game to lose, so each command has to take effect in the pass
// that sees its flag, with no question and no change to the loss counts.
TEST_F(Commands, WithNoGameEachCommandActsAtOnce)
{
    for (Command c : {CMD_NEW_GAME, CMD_RESTART, CMD_SELECT_GAME, CMD_EXIT}) {
        SCOPED_TRACE(name_of(c));
        SetUp();
        // Restart deals the number held here, which lets its case compare the result with
        // deal_table(617).
        game_number = 617;
        int lost = setastat.total_lost;
        request(c);
        EXPECT_FALSE(confirmation_open());
        EXPECT_EQ(setastat.total_lost, lost);
        EXPECT_EQ(curr_loss, 0);
        switch (c) {
        case CMD_NEW_GAME:
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(show_restart, 1);
            EXPECT_EQ(global.game_state, GAME_PLAYING);
            break;
        case CMD_RESTART: {
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(game_number, 617);
            EXPECT_EQ(global.dialog_kind, DIALOG_RESTART_EMPTY);
            // Saved before deal_table() replaces the current table with the expected one.
            Layout dealt = layout();
            deal_table(617);
            EXPECT_EQ(dealt, layout());
            break;
        }
        case CMD_SELECT_GAME:
            // The Select Game dialog itself, never the confirmation.
            EXPECT_EQ(current_table().cards_left, 0);
            ASSERT_GE(dialog_record, 1);
            EXPECT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
            break;
        case CMD_EXIT:
            EXPECT_EQ(EXIT_PROGRAM, 1);
            // With the flag set, a further pass returns false, which is the signal to leave the
            // main loop.
            EXPECT_FALSE(main_loop_pass(dat));
            break;
        default: break;
        }
        TearDown();
    }
}

TEST_F(Commands, WithAGameEachOpensTheSameConfirmation)
{
    for (Command c : {CMD_NEW_GAME, CMD_RESTART, CMD_SELECT_GAME, CMD_EXIT}) {
        SCOPED_TRACE(name_of(c));
        SetUp();
        deal_game(1000);
        int records = widget_count;
        Layout before = layout();
        request(c);
        ASSERT_TRUE(confirmation_open());
        // The dialog's records are appended to form, so its own record takes the index that was
        // the old count, followed by the close box, Yes and No. With 10 widgets before,
        // dialog_record is 10 and the count becomes 14.
        EXPECT_EQ(dialog_record, records);
        EXPECT_EQ(widget_count, records + 4);
        const Widget &d = form[dialog_record];
        EXPECT_EQ(d.x, 240);
        EXPECT_EQ(d.y, 190);
        EXPECT_EQ(d.w, 320);
        EXPECT_EQ(d.h, 110);
        // Yes starts 80 right of and 70 below the dialog's corner and ends at x 395, which leaves
        // 10 pixels before No at 405.
        const Widget &yes = form[dialog_record + 2], &no = form[dialog_record + 3];
        EXPECT_EQ(yes.x, 320);
        EXPECT_EQ(yes.y, 260);
        EXPECT_EQ(yes.w, 75);
        EXPECT_EQ(yes.h, 25);
        EXPECT_EQ(no.x, 405);
        EXPECT_EQ(no.y, 260);
        // Shown: navy title bar, grey face, the raised Yes button.
        EXPECT_EQ(getpixel(screen, 240 + 200, 190 + 12), colour[6]);
        EXPECT_EQ(getpixel(screen, 240 + 10, 190 + 90), colour[3]);
        EXPECT_EQ(getpixel(screen, 320, 260), colour[2]);
        // The outline is drawn at x + w and y + h, so a button covers one pixel more than its size
        // each way. A raised button is dark at this corner and light at the top left; a sunken one
        // is dark at the top left.
        EXPECT_EQ(getpixel(screen, 320 + 75, 260 + 25), 0);
        // Asking counts nothing and keeps the game.
        EXPECT_EQ(setastat.total_lost, 0);
        EXPECT_EQ(before, layout());
        EXPECT_EQ(EXIT_PROGRAM, 0);
        TearDown();
    }
}

// During a game each of the four asks first: it raises the quit
// confirmation, carrying what the Yes goes on to, and nothing else.
TEST_F(Commands, EachAsksTheConfirmationWithWhatFollowsTheYes)
{
    struct Case {
        Command command;
        int follow_up;
    };
    for (Case k : {Case{CMD_NEW_GAME, QUIT_THEN_NEW_DEAL}, Case{CMD_RESTART, QUIT_THEN_RESTART},
                   Case{CMD_SELECT_GAME, QUIT_THEN_SELECT_GAME}, Case{CMD_EXIT, QUIT_THEN_EXIT}}) {
        SCOPED_TRACE(name_of(k.command));
        SetUp();
        deal_game(1000);
        request(k.command);
        ASSERT_TRUE(confirmation_open());
        // The whole value is compared here, not a single bit, so a second follow-up set beside the
        // right one would fail.
        EXPECT_EQ(quit_follow_up, k.follow_up);
        for (int f : command_pending) EXPECT_EQ(f, 0) << "the confirmation opened in the same pass";
        answer_no();
        EXPECT_EQ(quit_follow_up, 0) << "No forgets what would have followed";
        TearDown();
    }
}

// The loss is the same for the four commands and is checked before the switch; what differs is
// what happens to the table, the dialog and EXIT_PROGRAM afterwards.
TEST_F(Commands, YesBooksOneLossThenDoesWhatWasAsked)
{
    for (Command c : {CMD_NEW_GAME, CMD_RESTART, CMD_SELECT_GAME, CMD_EXIT}) {
        SCOPED_TRACE(name_of(c));
        SetUp();
        deal_game(1000);
        Layout before = layout();
        request(c);
        ASSERT_TRUE(confirmation_open());
        answer_yes();
        // total_lost is the lasting count that is also stored in the file, curr_loss the count of
        // this run. One loss has to move both.
        EXPECT_EQ(setastat.total_lost, 1);
        EXPECT_EQ(curr_loss, 1);
        EXPECT_EQ(setastat.last_result, 0);
        // The bit must be down even when Restart was the command, since a leftover one could steer
        // the Yes of a later question.
        EXPECT_EQ(quit_follow_up & QUIT_THEN_RESTART, 0);
        EXPECT_FALSE(confirmation_open());
        switch (c) {
        case CMD_NEW_GAME:
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(EXIT_PROGRAM, 0);
            EXPECT_EQ(stored_settings().game_closed, 0);  // the new game runs
            break;
        case CMD_RESTART:
            EXPECT_EQ(game_number, 1000);
            // Restart deals number 1000 again, so the columns must match the snapshot taken before
            // the question.
            EXPECT_EQ(before, layout());
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(EXIT_PROGRAM, 0);
            break;
        case CMD_SELECT_GAME:
            // Nothing dealt yet: Select Game asks for the number now.
            EXPECT_EQ(before, layout());
            EXPECT_EQ(EXIT_PROGRAM, 0);
            ASSERT_GE(dialog_record, 1);
            EXPECT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
            break;
        case CMD_EXIT: {
            EXPECT_EQ(EXIT_PROGRAM, 1);
            // Reads the stored record instead of the one in memory, because the stored one is what
            // the next start will find.
            Setastat s = stored_settings();
            EXPECT_EQ(s.game_closed, 1);  // the next start books nothing more
            EXPECT_EQ(s.total_lost, 1);
            break;
        }
        default: break;
        }
        TearDown();
    }
}

// No has to leave no trace: the same cards, no loss, the game still playing, and no follow-up bit
// that a later Yes could act on.
TEST_F(Commands, NoKeepsTheGameAndCountsNothing)
{
    for (Command c : {CMD_NEW_GAME, CMD_RESTART, CMD_SELECT_GAME, CMD_EXIT}) {
        SCOPED_TRACE(name_of(c));
        SetUp();
        deal_game(1000);
        Layout before = layout();
        request(c);
        ASSERT_TRUE(confirmation_open());
        answer_no();
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(before, layout());
        EXPECT_EQ(current_table().cards_left, 52);
        EXPECT_EQ(setastat.total_lost, 0);
        EXPECT_EQ(global.game_state, GAME_PLAYING);
        EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
        EXPECT_EQ(quit_follow_up & QUIT_THEN_RESTART, 0);
        EXPECT_EQ(EXIT_PROGRAM, 0);
        TearDown();
    }
}

// Two questions in a row: the exit asked for by the first must not leak into the second. If its
// bit survived the No, the Yes to New Game could end the program instead of only dealing.
TEST_F(Commands, NoToExitThenYesToNewGameDealsAndStaysOpen)
{
    deal_game(1000);
    request(CMD_EXIT);
    ASSERT_TRUE(confirmation_open());
    answer_no();
    request(CMD_NEW_GAME);
    ASSERT_TRUE(confirmation_open());
    answer_yes();
    EXPECT_EQ(EXIT_PROGRAM, 0);
    EXPECT_TRUE(main_loop_pass(dat));
    EXPECT_EQ(current_table().cards_left, 52);
    EXPECT_EQ(setastat.total_lost, 1);
}

TEST_F(Commands, AWonGameIsNotCountedAgainByTheNextNewGame)
{
    deal_game(1000);
    // Emptying the table by hand stands in for playing the game out. New Game tells from
    // cards_left being 0 that nothing is running, so it neither asks nor books a loss.
    set_cards_left(0);
    setastat.total_won = 1;
    request(CMD_NEW_GAME);
    EXPECT_FALSE(confirmation_open());
    EXPECT_EQ(setastat.total_lost, 0);
    EXPECT_EQ(setastat.total_won, 1);
    EXPECT_EQ(current_table().cards_left, 52);
}

// Seeding, reading one value and seeding again makes r the value the command will draw, as long as
// nothing else in between calls rand(). The remainder keeps the number within 0 to 31999; a draw
// of 32005 would give game 5.
TEST_F(Commands, NewGameNumberIsRandModulo32000)
{
    for (unsigned seed : {1u, 7u, 99u, 12345u, 4000000000u}) {
        srand(seed);
        int r = rand();
        srand(seed);
        // Without this the game dealt in the previous round would still be on the table, and New
        // Game would ask instead of drawing a number.
        set_cards_left(0);
        request(CMD_NEW_GAME);
        EXPECT_EQ(game_number, r % 32000) << seed;
        EXPECT_GE(game_number, 0);
        EXPECT_LT(game_number, 32000);
    }
    // Yes draws its number the same way.
    srand(31);
    // The last round left a game on the table, so this time the question comes first. The passes
    // it takes must not use up a random value before Yes draws one.
    int r = rand();
    srand(31);
    request(CMD_NEW_GAME);
    ASSERT_TRUE(confirmation_open());
    answer_yes();
    EXPECT_EQ(game_number, r % 32000);
}

TEST_F(Commands, RaisedTogetherTheyRunInTheFixedOrder)
{
    // Restart comes before New Game: Restart deals the last number, then New
    // Game finds a game running and asks first.
    game_number = 777;
    // Raised in the opposite order to the one expected, so the order of raising cannot be what
    // puts Restart first.
    raise_command(CMD_NEW_GAME);
    raise_command(CMD_RESTART);
    run_passes(1);
    // Still the restarted number, since New Game has only asked so far and draws its own after a
    // Yes.
    EXPECT_EQ(game_number, 777);
    EXPECT_EQ(current_table().cards_left, 52);
    EXPECT_TRUE(confirmation_open());
    EXPECT_EQ(quit_follow_up & QUIT_THEN_RESTART, 0);
    for (int f : command_pending) EXPECT_EQ(f, 0);
    EXPECT_EQ(any_command_pending, 0);
}

// With no move made there is nothing to take back. The request must still be used up, with its own
// flag and the shared any_command_pending both cleared.
TEST_F(Commands, UndoRightAfterTheDealDoesNothing)
{
    deal_game(1000);
    int records = widget_count;
    Layout before = layout();
    request(CMD_UNDO);
    EXPECT_EQ(command_pending[CMD_UNDO], 0);
    EXPECT_EQ(any_command_pending, 0);
    EXPECT_EQ(widget_count, records);
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(before, layout());
}

TEST_F(Commands, OnlyOneDialogAtATime)
{
    deal_game(1000);
    request(CMD_NEW_GAME);
    ASSERT_TRUE(confirmation_open());
    int records = widget_count, open = dialog_record;
    // Each of these must be dropped, neither opening a second dialog nor changing what the open
    // one asks. A further dialog would show as a higher widget_count.
    request(CMD_CREDITS);
    request(CMD_EXIT);
    request(CMD_RESTART);
    request(CMD_SELECT_GAME);
    EXPECT_EQ(dialog_record, open);
    EXPECT_EQ(widget_count, records);
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    // The open question keeps its meaning: Yes deals, it does not exit.
    EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
    EXPECT_EQ(quit_follow_up & QUIT_THEN_RESTART, 0);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    answer_yes();
    EXPECT_EQ(EXIT_PROGRAM, 0);
    EXPECT_EQ(current_table().cards_left, 52);
}

// The loss is booked by the Yes, before a number is chosen. Cancel therefore neither takes it back
// nor adds another, and the old cards stay playable.
TEST_F(Commands, SelectGameDuringAGameYesThenCancelKeepsTheOldGame)
{
    deal_game(1000);
    Layout before = layout();
    request(CMD_SELECT_GAME);
    ASSERT_TRUE(confirmation_open());
    answer_yes();
    ASSERT_GE(dialog_record, 1);
    ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
    EXPECT_EQ(setastat.total_lost, 1);
    answer_no();  // Cancel
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(before, layout());
    EXPECT_EQ(setastat.total_lost, 1);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
}

// The one loss booked by Yes, as the record and the file hold it.
::testing::AssertionResult booked_once()
{
    Setastat s = stored_settings();
    // The streak is signed and goes to -1 after one loss, while best_loss_streak holds the length
    // as a positive 1.
    if (setastat.total_lost != 1 || s.total_lost != 1 || curr_loss != 1 || setastat.current_streak != -1 ||
        s.current_streak != -1 || setastat.best_loss_streak != 1 || setastat.total_won != 0 || curr_win != 0)
        return ::testing::AssertionFailure()
               << "lost " << setastat.total_lost << " (file " << s.total_lost << ", run " << curr_loss << "), streak "
               << setastat.current_streak << " (file " << s.current_streak << "), best loss "
               << setastat.best_loss_streak << ", won " << setastat.total_won << " (run " << curr_win << ")";
    return ::testing::AssertionSuccess();
}

// Yes followed by Cancel leaves a game on the table that already counts as lost. Ending it later
// still brings up the question, but the counts in memory and in the file must stay at one loss.
TEST_F(Commands, AGameKeptByCancelIsNotBookedAgainWhateverEndsIt)
{
    struct Ending {
        const char *what;
        Command command;
        bool by_key;  // F2 / F3, otherwise through the menu's flag
    };
    const Ending endings[] = {
        {"F2, Yes", CMD_NEW_GAME, true},
        {"F3, Yes", CMD_SELECT_GAME, true},
        {"Restart Game, Yes", CMD_RESTART, false},
        {"Exit, Yes", CMD_EXIT, false},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        SetUp();
        deal_game(1000);
        abandon_then_cancel();
        // Returning without TearDown() is enough, as googletest runs its own after the body.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(booked_once());
        // The stored mark already says closed although the cards are still out, so that the next
        // start does not book this game a second time.
        EXPECT_EQ(stored_settings().game_closed, 1);

        if (e.by_key)
            key(e.command == CMD_NEW_GAME ? KEY_F2 : KEY_F3);
        else
            request(e.command);
        ASSERT_TRUE(confirmation_open()) << "the game on the table is still asked about";
        answer_yes();
        EXPECT_TRUE(booked_once());
        switch (e.command) {
        case CMD_NEW_GAME:
        case CMD_RESTART:
            EXPECT_EQ(current_table().cards_left, 52);
            EXPECT_EQ(stored_settings().game_closed, 0);  // the new deal runs
            break;
        case CMD_SELECT_GAME: EXPECT_EQ(global.dialog_kind, DIALOG_SELECT_GAME); break;
        case CMD_EXIT: EXPECT_EQ(EXIT_PROGRAM, 1); break;
        default: break;
        }
        TearDown();
    }
}

TEST_F(Commands, AGameKeptByCancelAndLeftWithAltXIsNotBookedAtTheNextStart)
{
    deal_game(1000);
    abandon_then_cancel();
    if (HasFatalFailure()) return;
    // Alt+X ends the program as it stands; the next start reads the file.
    load_settings();
    // load_settings() has replaced the record in memory with the stored one, as at a real start.
    // This call then has to find the game closed and leave the count at 1.
    startup_accounting();
    EXPECT_EQ(setastat.total_lost, 1);
    EXPECT_EQ(setastat.current_streak, -1);
    EXPECT_EQ(setastat.best_loss_streak, 1);
}

TEST_F(Commands, AGameKeptByCancelAndThenWonShowsTheWinButBooksNoWin)
{
    // The last card goes home by a click and a drop; the first round plays
    // it as an ordinary game, the second after Yes and Cancel.
    ::Layout l;
    // One card is left to play: three home piles end in their kings and the fourth in the queen of
    // spades, so dropping the king of spades wins.
    l.cols[1] = cards("KS");
    for (int i = 0; i < 3; i++) l.home[i] = 48 + i;  // kings of clubs, diamonds, hearts
    l.home[3] = cv("QS");
    // Keeps the win picture of the ordinary round, which has to run first to serve as the
    // reference for the second.
    BITMAP *counted = create_bitmap(screen->w, screen->h);
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept by Cancel" : "an ordinary game");
        SetUp();
        // booked_once() and the curr_win check need exact run counts in the second round, free of
        // the win in the first.
        curr_win = curr_loss = 0;
        lay_out(dat, l);
        if (kept) {
            abandon_then_cancel();
            // Leaves the loop and not the test, so that the bitmap is still destroyed below.
            if (HasFatalFailure()) break;
        }
        const Setastat before = setastat;
        click_column(1);
        drop_on_cell(7);
        // The pointer has to rest at the same spot in both rounds, because the two screens are
        // compared pixel by pixel.
        set_pointer(600, 450);
        run_passes(2);
        EXPECT_EQ(current_table().cards_left, 0);
        EXPECT_EQ(global.game_state, GAME_NONE);
        EXPECT_EQ(setastat.game_closed, 1);
        if (!kept) {
            EXPECT_EQ(setastat.total_won, before.total_won + 1);
            blit(screen, counted, 0, 0, 0, 0, screen->w, screen->h);
            continue;
        }
        // The game was booked lost by the Yes, so playing it out afterwards must not add a win in
        // memory, in the file or in the run count.
        EXPECT_EQ(setastat.total_won, 0);
        EXPECT_EQ(stored_settings().total_won, 0);
        EXPECT_EQ(curr_win, 0);
        EXPECT_TRUE(booked_once());
        // The same win picture as a counted win.
        int differ = 0;
        for (int y = 0; y < screen->h; y++)
            for (int x = 0; x < screen->w; x++)
                if (getpixel(screen, x, y) != getpixel(counted, x, y)) differ++;
        EXPECT_EQ(differ, 0);
    }
    destroy_bitmap(counted);
}

}  // namespace
