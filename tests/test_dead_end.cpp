// The dead-end warning: the menu bar says "No way to win from here" once the
// solver, searching in its own thread, proves the table lost; any change of
// the table takes it away at once; a winnable or undecided table never shows
// it; an open drop-down is never drawn over; the Options check box turns it
// off, and that choice is kept in tarnivelo.cfg.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "checks.h"
#include "commands/commands.h"
#include "commands/dead_end.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/file_write.h"
#include "state/options_file.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/dialog.h"
#include "ui/menus.h"
#include "ui/undo.h"

namespace {

const int LOST_DEAL = 11982;  // the deal known to be lost from the start
const int PARK_X = 600, PARK_Y = 470;

struct LayoutCase {
    char layout;
    int w, h;
};
const LayoutCase LAYOUTS[] = {{'N', 648, 520}, {'W', 648, 520}, {'F', 800, 600}};

// Passes, a few milliseconds apart, until the worker has answered for the
// table on the screen and, when it is lost, for the positions the undo
// advice needs (or 20 s went by); then two more so the label follows.
bool settled()
{
    return dead_end_verdict() >= 0 && (dead_end_verdict() != solver::UNWINNABLE || dead_end_undo_advice() >= 0);
}
bool wait_for_verdict()
{
    for (int i = 0; i < 4000 && !settled(); i++) {
        run_passes(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run_passes(2);
    return dead_end_verdict() >= 0;
}

// Passes for about `ms` milliseconds.
void passes_for(int ms)
{
    for (int t = 0; t < ms; t += 5) {
        run_passes(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void type_digits(const char *digits)
{
    for (const char *c = digits; *c; c++) {
        press_key(KEY_0 + (*c - '0'), *c);
        run_passes(1);
    }
}

// Select Game through the keyboard: F3, the number, then a click on OK.
void select_game_by_keys(const char *number)
{
    press_key(KEY_F3, 0);
    run_passes(2);
    if (global.dialog_kind == DIALOG_QUIT) {
        // A game is running: Yes, give it up.
        const Widget yes = form[dialog_record + 2];
        click_at(yes.x + yes.w / 2, yes.y + yes.h / 2);
        run_passes(2);
    }
    ASSERT_GE(dialog_record, 1);
    ASSERT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
    type_digits(number);
    const Widget ok = form[dialog_record + 2];
    click_at(ok.x + ok.w / 2, ok.y + ok.h / 2);
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
    ASSERT_LE(dialog_record, 0);
}

// The label's area as it must look: the menu bar's face with the text
// (if any) in black, right-aligned.
BITMAP *expected_label(const std::string &text)
{
    int x, y, w, h;
    dead_end_area(harness_data(), &x, &y, &w, &h);
    BITMAP *want = create_bitmap(w, h);
    clear_to_color(want, colour[COLOUR_FACE]);
    FONT *f = game_font(harness_data());
    if (!text.empty()) textout_ex(want, f, text.c_str(), w - text_length(f, text.c_str()), 0, 0, -1);
    return want;
}

// Pixels of the label's area, on b, that differ from the expected picture.
int label_differences(BITMAP *b, const std::string &text)
{
    int x, y, w, h;
    dead_end_area(harness_data(), &x, &y, &w, &h);
    BITMAP *want = expected_label(text);
    int n = area_differences(b, x, y, want, 0, 0, w, h);
    destroy_bitmap(want);
    return n;
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const char *path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class DeadEnd : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void boot(const LayoutCase &c)
    {
        dat = harness_boot(c.layout, 24, c.w, c.h);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        animation_pacing = 0;
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
    }
    void SetUp() override { boot(LAYOUTS[0]); }
    void TearDown() override
    {
        show_undo = 0;
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
        dead_end_shutdown();
    }
};

TEST_F(DeadEnd, LostDealDealtThroughSelectGameShowsTheWarningInEveryLayout)
{
    for (const LayoutCase &c : LAYOUTS) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.layout);
        boot(c);
        select_game_by_keys("11982");
        ASSERT_EQ(game_number, LOST_DEAL);
        ASSERT_TRUE(wait_for_verdict());
        EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
        EXPECT_EQ(dead_end_label(), LOST_DEAL_TEXT);
        EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
        EXPECT_EQ(label_differences(dblbuffer, LOST_DEAL_TEXT), 0);

        // On the menu bar, left of the game number, which stays readable.
        int x, y, w, h;
        dead_end_area(dat, &x, &y, &w, &h);
        EXPECT_EQ(y, bars_shown() ? 30 : 3);
        EXPECT_LE(x + w, screen_width() - 100 - 8);
        EXPECT_GE(x, 100) << "clear of the menu titles";
        EXPECT_TRUE(line_reads(screen, game_font(dat), y, {{screen_width() - 100, "#MS 11982"}}, 0));
        EXPECT_TRUE(pointer_whole_over(nullptr));
        save_shot(screen, std::string("dead_end_") + c.layout);
        TearDown();
    }
}

// Deal 11982 is lost from the deal: however many moves were made, no undo
// can help, and the label says so instead of offering one.
TEST_F(DeadEnd, TheLostDealOffersNoUndoAfterMoves)
{
    select_game_by_keys("11982");
    for (int moves = 1; moves <= 3; moves++) {
        SCOPED_TRACE(moves);
        const model::Table before = current_table();
        const std::vector<model::Move> offered = model::legal_moves(before);
        ASSERT_FALSE(offered.empty());
        ASSERT_TRUE(play_by_clicks(offered.front())) << model::describe(offered.front());
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
        ASSERT_NE(current_table(), before);
        ASSERT_EQ(show_undo, 1);
        ASSERT_TRUE(wait_for_verdict());
        EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
        EXPECT_EQ(dead_end_undo_advice(), 0);
        EXPECT_EQ(dead_end_label(), "This deal cannot be won");
        EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
    }

    // Undone back to the deal: still lost, still no undo offered.
    while (show_undo == 1) {
        press_key(KEY_F10, 0);
        run_passes(2);
    }
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    EXPECT_EQ(dead_end_label(), LOST_DEAL_TEXT);
    EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
}

// Deal 1 part-way through a win: filling the last free cell with the 2H
// leaves no way out.
Layout one_move_from_lost()
{
    Layout l;
    l.cols[1] = cards("8C 7D 6S");
    l.cols[2] = cards("2D KC KS 5C 10D 8S 9C 8H 7S 6D");
    l.cols[3] = cards("9H 9S 9D 10S 4S 8D 2H");
    l.cols[4] = cards("JC 5S QD QH 10H QS 6H");
    l.cols[5] = cards("KD QC JD 10C");
    l.cols[6] = cards("7H 6C 5D 4C 3D");
    l.cols[7] = cards("7C KH AH 4D");
    l.cols[8] = cards("5H 3H");
    l.cells[0] = cv("JH");
    l.cells[2] = cv("4H");
    l.cells[3] = cv("JS");
    l.home[0] = cv("3C");
    l.home[1] = cv("3S");
    l.home[2] = cv("AD");
    return l;
}

TEST_F(DeadEnd, AMoveIntoADeadEndShowsTheWarning)
{
    lay_out(dat, one_move_from_lost());
    const model::Table before = current_table();
    ASSERT_EQ(solver::decide(before, DEAD_END_BUDGET).verdict, solver::WINNABLE) << describe(before);
    ASSERT_EQ(dead_end_verdict(), -1) << "a laid-out table is not searched until it changes";

    click_column(3);  // the 2H
    drop_on_cell(1);  // the last empty free cell
    ASSERT_EQ(cell_card(1), cv("2H"));
    EXPECT_EQ(dead_end_label(), "") << "nothing is known yet";
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE) << describe(current_table());
    // The move can be taken back, and the warning says how.
    const std::string text = "No way to win from here - Undo 1 move (F10)";
    EXPECT_EQ(dead_end_label(), text);
    EXPECT_EQ(label_differences(screen, text), 0);
}

// Deal 10 can be won; filling the last free cell (the fourth move) loses
// it, and two moves more keep it lost. The position three moves back is the
// latest that can be won: the advice counts those undos, each undo counts
// one less, and the last takes the warning away.
TEST_F(DeadEnd, TheAdviceCountsTheUndosBackToTheLatestWinnablePosition)
{
    deal_game(10);
    const model::Move losing[] = {
        {cv("8D"), {model::FREE_CELL, 0}},  {cv("KH"), {model::FREE_CELL, 1}}, {cv("9D"), {model::FREE_CELL, 2}},
        {cv("10S"), {model::FREE_CELL, 3}}, {cv("5C"), {model::COLUMN, 2}},    {cv("3D"), {model::COLUMN, 7}},
    };
    for (const model::Move &m : losing) ASSERT_TRUE(play_by_clicks(m)) << model::describe(m);
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
    ASSERT_EQ(undo_depth(), 6);
    for (int moves = 3; moves >= 1; moves--) {
        SCOPED_TRACE(moves);
        ASSERT_TRUE(wait_for_verdict());
        ASSERT_EQ(dead_end_verdict(), solver::UNWINNABLE);
        EXPECT_EQ(dead_end_undo_advice(), moves);
        const std::string text = moves == 1
                                     ? "No way to win from here - Undo 1 move (F10)"
                                     : "No way to win from here - Undo " + std::to_string(moves) + " moves (F10)";
        EXPECT_EQ(dead_end_label(), text);
        EXPECT_EQ(label_differences(screen, text), 0);
        press_key(KEY_F10, 0);
        run_passes(2);
    }
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::WINNABLE);
    EXPECT_EQ(dead_end_label(), "");
}

TEST_F(DeadEnd, UndoingTheMoveIntoADeadEndTakesTheWarningAway)
{
    lay_out(dat, one_move_from_lost());
    const model::Table before = current_table();
    click_column(3);  // the 2H
    drop_on_cell(1);  // the last empty free cell
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
    ASSERT_TRUE(wait_for_verdict());
    ASSERT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    const std::string offer = "No way to win from here - Undo 1 move (F10)";
    ASSERT_EQ(dead_end_label(), offer) << "the warning offers the undo";
    EXPECT_EQ(label_differences(screen, offer), 0);

    press_key(KEY_F10, 0);
    run_passes(2);
    ASSERT_EQ(current_table(), before) << "the 2H came back";
    EXPECT_EQ(show_undo, 0);
    EXPECT_EQ(dead_end_label(), "") << "gone at once";
    EXPECT_EQ(label_differences(screen, ""), 0);
    EXPECT_EQ(label_differences(dblbuffer, ""), 0);
    // Asked again, and the table can be won.
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::WINNABLE);
    passes_for(100);
    EXPECT_EQ(dead_end_label(), "");
    EXPECT_EQ(label_differences(screen, ""), 0);
    EXPECT_TRUE(pointer_whole_over(nullptr));
}

TEST_F(DeadEnd, AnyMoveTakesTheWarningAwayAtOnceAndAProvenDeadEndBringsItBack)
{
    select_game_by_keys("11982");
    ASSERT_TRUE(wait_for_verdict());
    ASSERT_EQ(dead_end_label(), LOST_DEAL_TEXT);

    // The uncovered card of column 1 to the first free cell.
    const model::Table before = current_table();
    click_column(1);
    drop_on_cell(0);
    ASSERT_NE(current_table(), before) << "the move was made";
    EXPECT_EQ(dead_end_label(), "");
    EXPECT_EQ(label_differences(screen, ""), 0) << "cleared on the screen";
    EXPECT_EQ(label_differences(dblbuffer, ""), 0) << "and in the back buffer";
    EXPECT_TRUE(pointer_whole_over(nullptr));

    // Still lost, and proven so again; the move can be undone.
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);

    // A new deal that can be won: the frame is new, and no warning comes.
    select_game_by_keys("1");
    EXPECT_EQ(dead_end_label(), "");
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::WINNABLE);
    EXPECT_EQ(label_differences(screen, ""), 0);
}

TEST_F(DeadEnd, AWinnableDealNeverWarnsAfterAMove)
{
    for (int number : {1, 617, 31999}) {
        SCOPED_TRACE(number);
        SetUp();
        deal_game(number);
        const model::Table before = current_table();
        // The first move the game offers onto a column or into a free cell.
        click_column(1);
        drop_on_cell(0);
        ASSERT_NE(current_table(), before);
        ASSERT_TRUE(wait_for_verdict());
        EXPECT_EQ(dead_end_verdict(), solver::WINNABLE);
        passes_for(300);
        EXPECT_EQ(dead_end_label(), "");
        EXPECT_EQ(label_differences(screen, ""), 0);
        TearDown();
    }
}

TEST_F(DeadEnd, AnOpenDropDownIsNeverDrawnOverTheWarningFollowsWhenItCloses)
{
    deal_game(LOST_DEAL);
    // The Game menu opens before the answer comes.
    press_key(KEY_G, 0);  // Alt+G
    run_passes(2);
    ASSERT_TRUE(any_menu_open()) << "Alt+G opened the Game menu";
    BITMAP *menu_shown = create_bitmap(screen->w, screen->h);
    blit(screen, menu_shown, 0, 0, 0, 0, screen->w, screen->h);

    ASSERT_TRUE(wait_for_verdict());
    passes_for(100);
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    EXPECT_EQ(dead_end_label(), "");
    EXPECT_EQ(area_differences(screen, 0, 0, menu_shown, 0, 0, screen->w, screen->h), 0)
        << "nothing drawn while the menu is open";
    destroy_bitmap(menu_shown);

    press_key(KEY_ESC, 27);
    run_passes(2);
    ASSERT_FALSE(any_menu_open());
    EXPECT_EQ(dead_end_label(), LOST_DEAL_TEXT);
    EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
    EXPECT_TRUE(pointer_whole_over(nullptr));
}

TEST_F(DeadEnd, ThePointerOverTheLabelStaysWhole)
{
    int x, y, w, h;
    dead_end_area(dat, &x, &y, &w, &h);
    set_pointer(x + w - 20, y + 4);
    run_passes(2);
    deal_game(LOST_DEAL);
    ASSERT_TRUE(wait_for_verdict());
    ASSERT_EQ(dead_end_label(), LOST_DEAL_TEXT);
    EXPECT_TRUE(pointer_whole_over(nullptr));
    // Moving away uncovers the label as it was drawn.
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
    EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
}

// --- The option ---------------------------------------------------------------

class WarnOption : public DeadEnd {
protected:
    void open_options()
    {
        press_key(KEY_F5, 0);
        run_passes(2);
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, DIALOG_OPTIONS);
    }
    // The warning's check box row: the last control of the dialog.
    void click_warn_row()
    {
        const Widget r = form[dialog_record + 8];
        click_at(r.x + 30, r.y + r.h / 2);
        set_pointer(PARK_X, PARK_Y);
        run_passes(1);
    }
    void close_dialog()
    {
        press_key(KEY_ESC, 27);
        run_passes(2);
        ASSERT_LE(dialog_record, 0);
    }
};

TEST_F(WarnOption, TickedByDefaultUntickingHidesTheWarningAndSurvivesARestart)
{
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 1);
    select_game_by_keys("11982");
    ASSERT_TRUE(wait_for_verdict());
    ASSERT_EQ(dead_end_label(), LOST_DEAL_TEXT);

    open_options();
    const int box_y = form[dialog_record + 8].y - form[dialog_record].y + 2;
    EXPECT_EQ(getpixel(screen, form[dialog_record].x + 15 + 4, form[dialog_record].y + box_y + 8), 0) << "ticked";
    click_warn_row();
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 0);
    EXPECT_NE(getpixel(screen, form[dialog_record].x + 15 + 4, form[dialog_record].y + box_y + 8), 0) << "unticked";
    // Dialogs stay below the menu bar, so the label goes while it is open.
    EXPECT_EQ(dead_end_label(), "");
    EXPECT_EQ(label_differences(screen, ""), 0);
    close_dialog();
    EXPECT_NE(file_text(OPTIONS_FILE).find("warn_unwinnable = 0"), std::string::npos) << file_text(OPTIONS_FILE);

    // A restart reads the file: still off, for a lost deal too.
    dead_end_shutdown();
    reset_options();
    load_options_file();
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 0);
    deal_game(LOST_DEAL);
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    EXPECT_EQ(dead_end_label(), "");
    EXPECT_EQ(label_differences(screen, ""), 0);

    // Ticked again: the warning is back at once, the file says so.
    open_options();
    EXPECT_NE(getpixel(screen, form[dialog_record].x + 15 + 4, form[dialog_record].y + box_y + 8), 0)
        << "opens unticked";
    click_warn_row();
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 1);
    EXPECT_EQ(dead_end_label(), LOST_DEAL_TEXT);
    close_dialog();
    EXPECT_EQ(label_differences(screen, LOST_DEAL_TEXT), 0);
    EXPECT_NE(file_text(OPTIONS_FILE).find("warn_unwinnable = 1"), std::string::npos);
}

TEST(OptionsFile, DamagedOrMissingEntriesTakeTheDefaultAndSaySo)
{
    struct Case {
        const char *name;
        const char *text;  // nullptr: no file
        int value;
        bool reported;
    };
    const Case cases[] = {
        {"no file", nullptr, 1, false},
        {"empty file", "", 1, false},
        {"off", "[options]\nwarn_unwinnable = 0\n", 0, false},
        {"on, no blanks", "[options]\nwarn_unwinnable=1\n", 1, false},
        {"comment and a later key", "# kept\n[options]\nwarn_unwinnable = 0\nzoom = 2\n", 0, false},
        {"entry missing", "[options]\n", 1, false},
        {"other section only", "[window]\nwarn_unwinnable = 0\n", 1, false},
        {"out of range", "[options]\nwarn_unwinnable = 7\n", 1, true},
        {"negative", "[options]\nwarn_unwinnable = -1\n", 1, true},
        {"not a number", "[options]\nwarn_unwinnable = yes\n", 1, true},
        {"trailing junk", "[options]\nwarn_unwinnable = 0x\n", 1, true},
        {"empty value", "[options]\nwarn_unwinnable =\n", 1, true},
        {"huge number", "[options]\nwarn_unwinnable = 99999999999999999999\n", 1, true},
        {"a stray line, good entry kept", "[options]\n\x01\xfe garbage\nwarn_unwinnable = 0\n", 0, true},
        {"cut short", "[opt", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        harness_start();
        if (c.text) write_file(OPTIONS_FILE, c.text);
        ::testing::internal::CaptureStdout();
        load_options_file();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), c.value);
        if (c.reported) {
            EXPECT_NE(out.find("OPTIONS FILE tarnivelo.cfg IS DAMAGED"), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "");
        }
        if (c.text) {
            EXPECT_EQ(file_text(OPTIONS_FILE), c.text) << "reading leaves the file as it is";
        }
        // The next change writes a clean file that reads back without a word.
        ASSERT_TRUE(set_option(OPTION_WARN_UNWINNABLE, 1 - c.value));
        ::testing::internal::CaptureStdout();
        load_options_file();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 1 - c.value);
        EXPECT_FALSE(exists("tarnivelo.cfg.tmp"));
    }
}

TEST(OptionsFile, ValuesOutsideTheRangeAreClampedWhenSet)
{
    harness_start();
    EXPECT_TRUE(set_option(OPTION_WARN_UNWINNABLE, 5));
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 1);
    EXPECT_TRUE(set_option(OPTION_WARN_UNWINNABLE, -3));
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 0);
    reset_options();
    load_options_file();
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 0);
}

TEST(OptionsFile, AnUnwritableFileIsReportedAndTheChoiceHoldsForTheRun)
{
    harness_start();
    write_file(OPTIONS_FILE, "[options]\nwarn_unwinnable = 1\n");
    // A folder where the old temporary name was blocks nothing now.
    ASSERT_EQ(mkdir("tarnivelo.cfg.tmp", 0755), 0);
    write_file("tarnivelo.cfg.tmp/keep", "x");
    EXPECT_TRUE(set_option(OPTION_WARN_UNWINNABLE, 1));
    const std::string saved = file_text(OPTIONS_FILE);
    EXPECT_EQ(saved.rfind("[options]\nwarn_unwinnable = 1\nzoom = auto\n", 0), 0u) << saved;
    // A full disk: every write refused, even for root.
    file_write_call = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(set_option(OPTION_WARN_UNWINNABLE, 0));
    const std::string out = ::testing::internal::GetCapturedStdout();
    file_write_call = ::write;
    EXPECT_NE(out.find("COULD NOT WRITE OPTIONS FILE tarnivelo.cfg"), std::string::npos) << out;
    EXPECT_EQ(option_value(OPTION_WARN_UNWINNABLE), 0);
    EXPECT_EQ(file_text(OPTIONS_FILE), saved) << "the old file is kept";
    std::remove("tarnivelo.cfg.tmp/keep");
    rmdir("tarnivelo.cfg.tmp");
}

TEST(DeadEndWorker, ShutdownDuringASearchReturnsAndForgetsTheTable)
{
    DATAFILE *dat = harness_boot('N');
    ASSERT_NE(dat, nullptr);
    for (int i = 0; i < 20; i++) {
        deal_game(LOST_DEAL);
        deal_game(1 + i);
        dead_end_shutdown();
        EXPECT_EQ(dead_end_verdict(), -1);
    }
    // And it starts again on the next deal.
    deal_game(LOST_DEAL);
    ASSERT_TRUE(wait_for_verdict());
    EXPECT_EQ(dead_end_verdict(), solver::UNWINNABLE);
    dead_end_shutdown();
}

}  // namespace
