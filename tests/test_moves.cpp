// Selecting and moving cards with the mouse: the stacking rule, the
// automatic home rule, single and group moves, selection and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/rules.h"
#include "game/table.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/table_input.h"

namespace {

// Takes card values 0 to 51, where the remainder by 4 is the suit in the order clubs, diamonds,
// hearts, spades and the quotient is the rank, an ace being 0. The queen of spades is 11 * 4 + 3 =
// 47.
bool colours_differ(int a, int b)
{
    // Remainders 1 and 2 are diamonds and hearts, so the red suits sit between the two black ones
    // and a plain odd/even test would not tell the colours apart.
    auto red = [](int v) { return v % 4 == 1 || v % 4 == 2; };
    return red(a) != red(b);
}

// Goes through all 52 * 52 pairs, so a card on itself, aces as targets and kings as moved cards
// are covered without cases of their own.
TEST(StackingRule, OneRankLowerAndTheOtherColourOnly)
{
    for (int a = 0; a < 52; a++) {
        for (int b = 0; b < 52; b++) {
            // The first argument is the card lying on the table and the second the one placed on
            // it. For the eight of hearts (30) and the seven of clubs (24), 30 / 4 = 7 equals 24 /
            // 4 + 1 and the colours differ, so 1 is expected; with the arguments swapped it would
            // be 0.
            const int expected = a / 4 == b / 4 + 1 && colours_differ(a, b);
            ASSERT_EQ(model::check_comptable(a, b), expected) << "card " << b << " on " << a;
        }
    }
}

// Targets above 51 are not cards, so the rank and colour arithmetic must not be applied to them.
// 98 accepts every card, while 99 and 61 refuse every card.
TEST(StackingRule, EmptyColumnTakesAnythingAndNoCardNothing)
{
    for (int b = 0; b < 52; b++) {
        EXPECT_EQ(model::check_comptable(98, b), 1);
        EXPECT_EQ(model::check_comptable(99, b), 0);
        EXPECT_EQ(model::check_comptable(61, b), 0);
    }
}

// Checks the rule as a pure function, with no table or window. Each case gives the tops of the
// four home cells and one candidate card.
TEST(HomeRule, WhichCardsGoHomeByThemselves)
{
    struct Case {
        const char *name;
        // Suits have no fixed cell: a suit belongs to whichever cell its ace landed in, so the
        // tops may stand in any suit order. The rule has to find the cell by its content.
        int home[4];
        const char *card;
        // Either 4 plus the index of the home cell, the same numbering of 4 to 7 that the drop
        // helpers use, or 0 when the card has to stay where it is. Since 0 to 3 are free cells, 0
        // can't be mistaken for a home cell.
        int expected;
    };
    // The value of a home cell that has no card yet. It is larger than every card value, so a
    // comparison that failed to skip it would distort the rule; the cases with empty cells watch
    // for that.
    const int E = 99;
    const Case cases[] = {
        {"an ace takes the first empty home cell", {E, E, E, E}, "AS", 4},
        {"an ace passes started cells", {cv("AH"), cv("2C"), E, E}, "AD", 6},
        {"a two goes on its ace at once", {cv("AH"), cv("AC"), E, E}, "2C", 5},
        {"a two waits for its ace", {cv("AH"), E, E, E}, "2C", 0},
        {"three of clubs over the two of spades and clubs", {cv("2S"), cv("2C"), E, E}, "3C", 5},
        {"three of spades waits: the two of clubs is too far behind", {cv("2S"), cv("2C"), E, E}, "3S", 0},
        {"empty home cells never block", {cv("2S"), E, E, E}, "3S", 4},
        {"a card two ranks ahead has no home cell", {cv("2S"), E, E, E}, "4S", 0},
        {"an eight waits while a six lags", {cv("7H"), cv("6C"), cv("7D"), cv("7S")}, "8H", 0},
        {"the eight of clubs goes with every suit at seven", {cv("7H"), cv("7C"), cv("7D"), cv("7S")}, "8C", 5},
        // Values, not ranks, are compared: 8H - 7C = 6.
        {"the eight of hearts still waits then", {cv("7H"), cv("7C"), cv("7D"), cv("7S")}, "8H", 0},
    };
    // The trace adds the case's name to a failure, and EXPECT lets the remaining cases run after
    // one has failed.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(model::check_cell_cards(k.home, cv(k.card)), k.expected);
    }
}

// Boots a new table for each test. A failed assertion in SetUp keeps the test body from running,
// so the tests can use dat without checking it again.
class Moves : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        // Has to follow the boot in SetUp, as the tests in this file rely on a move being finished
        // within the few passes that the click helpers run.
        animation_pacing = 0;
    }
};

struct Step {
    char from_kind;  // 'c' column, 'f' free cell
    int from;
    char to_kind;  // 'c' column, 'f' free cell, 'h' home cell
    int to;
};

// Plays one move as two clicks, the first to select and the second to drop. The assertion between
// them leaves only this function when it fails, so the caller goes on and its comparison of the
// table reports the move as not made.
void play_step(const Step &s)
{
    if (s.from_kind == 'c')
        click_column(s.from);
    else
        click_cell(s.from);
    ASSERT_EQ(global.card_selected, 1) << "nothing was selected";
    if (s.to_kind == 'c')
        drop_on_column(s.to);
    else if (s.to_kind == 'f')
        drop_on_cell(s.to);
    else
        drop_on_cell(4 + s.to);
}

// Columns count from 1, so entry 0 of both column arrays is an unused nullptr. Cards in a column
// are listed from the covered end to the uncovered one. The after_ arrays describe the whole
// table, including cards that the program sends home by itself after the steps.
struct PlayCase {
    const char *name;
    const char *cols[9];
    const char *cells[4];
    const char *home[4];
    std::vector<Step> steps;
    const char *after_cols[9];
    const char *after_cells[4];
    const char *after_home[4];
};

// Turns the text form of a table into the form that can be laid out and compared. A null column
// and an empty string both give an empty column, and a null cell becomes 99.
Layout make_layout(const char *const cols[9], const char *const cells[4], const char *const home[4])
{
    Layout l;
    for (int c = 1; c <= 8; c++) l.cols[c] = cards(cols[c] ? cols[c] : "");
    for (int i = 0; i < 4; i++) {
        l.cells[i] = cells[i] ? cv(cells[i]) : 99;
        l.home[i] = home[i] ? cv(home[i]) : 99;
    }
    return l;
}

// Lays the table out anew for each case, so cases in one test can share a boot and do not depend
// on the result of the case before. The wanted and the actual table go through the same Layout
// type, which makes them comparable as a whole.
void check_play(DATAFILE *dat, const PlayCase &k)
{
    SCOPED_TRACE(k.name);
    lay_out(dat, make_layout(k.cols, k.cells, k.home));
    for (const Step &s : k.steps) play_step(s);
    const Layout want = make_layout(k.after_cols, k.after_cells, k.after_home);
    const Layout got = current_layout();
    EXPECT_TRUE(got == want) << "got\n" << describe(got) << "wanted\n" << describe(want);
    std::string why;
    // A separate check from the comparison above: the cards can be in the right places while the
    // records behind them no longer agree with each other.
    EXPECT_TRUE(table_consistent(&why)) << why;
    EXPECT_EQ(global.card_selected, 0);
    // Looks for a selection mark that outlived the move. Entry 0 of the click list is not a widget
    // to check, so the loop starts at 1, as other walks over this list do.
    for (int p = 1; p < active_number; p++) EXPECT_EQ(form[activeform[p]].state, 0);
}

// Stands for four empty cells in both the free cell and the home cell fields. As a macro it can be
// used as a braced initialiser for an array member, which a named array could not.
#define NO_CELLS                                                                                                       \
    {                                                                                                                  \
        nullptr, nullptr, nullptr, nullptr                                                                             \
    }

// The layouts hold no aces and, apart from the last case, no started home cells, so the automatic
// home rule has nothing to take and each result shows the player's move alone.
TEST_F(Moves, SingleCards)
{
    const PlayCase cases[] = {
        {"onto a card one rank higher of the other colour",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS},
        {"into a free cell",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {{'c', 1, 'f', 2}},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, nullptr, "7D", nullptr},
         NO_CELLS},
        {"from a free cell onto a column",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS,
         {{'f', 0, 'c', 2}},
         {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS},
        {"from one free cell to another",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS,
         {{'f', 0, 'f', 3}},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, nullptr, nullptr, "7D"},
         NO_CELLS},
        {"a column emptied, then a card onto the empty column",
         {nullptr, "7D", "KD QH", "QC", "8D", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {{'c', 1, 'f', 0}, {'c', 2, 'c', 1}},
         {nullptr, "QH", "KD", "QC", "8D", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS},
        {"onto its home cell",
         {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"4S", nullptr, nullptr, nullptr},
         {{'c', 1, 'h', 0}},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"5S", nullptr, nullptr, nullptr}},
    };
    for (const PlayCase &k : cases) check_play(dat, k);
}

// One click on the uncovered card and one on the target move a whole run. In the first six cases
// the number of cards that move is (free cells + 1) * (empty columns + 1), not counting an empty
// column that is the target: one free cell and two empty columns give 2 * 3 = 6, two and two give
// 3 * 3 = 9. With an empty target and one free cell it is 2 * 1 = 2, so two of the four cards
// stay. The last two cases have room to spare and are bounded by the order of the cards instead.
TEST_F(Moves, RunsTravelThroughFreeCellsAndEmptyColumns)
{
    const PlayCase cases[] = {
        {"two cards, no free cell, one empty column",
         {nullptr, "KH 8S 7D", "9H", "", "QC", "QD", "JC", "JD", "10S"},
         {"KC", "KD", "KS", "QS"},
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KH", "9H 8S 7D", "", "QC", "QD", "JC", "JD", "10S"},
         {"KC", "KD", "KS", "QS"},
         NO_CELLS},
        {"six cards with one free cell and two empty columns",
         {nullptr, "KC 9S 8H 7C 6D 5S 4H", "10D", "QC", "QD", "JC", "JH", "", ""},
         {"KD", "KH", "KS", nullptr},
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KC", "10D 9S 8H 7C 6D 5S 4H", "QC", "QD", "JC", "JH", "", ""},
         {"KD", "KH", "KS", nullptr},
         NO_CELLS},
        {"four cards onto an empty column with one free cell: two move",
         {nullptr, "KC 8H 7C 6D 5S", "QC", "QD", "JC", "JH", "10C", "10H", ""},
         {"KD", "KH", "KS", nullptr},
         NO_CELLS,
         {{'c', 1, 'c', 8}},
         {nullptr, "KC 8H 7C", "QC", "QD", "JC", "JH", "10C", "10H", "6D 5S"},
         {"KD", "KH", "KS", nullptr},
         NO_CELLS},
        {"three cards through two empty columns and no free cell",
         {nullptr, "KC 8H 7C 6D", "9S", "QC", "QD", "JC", "JH", "", ""},
         {"KD", "KH", "KS", "QS"},
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KC", "9S 8H 7C 6D", "QC", "QD", "JC", "JH", "", ""},
         {"KD", "KH", "KS", "QS"},
         NO_CELLS},
        {"nine cards with two free cells and two empty columns",
         {nullptr, "KH JD 10C 9H 8S 7D 6C 5H 4S 3D", "QS", "QC", "QD", "JC", "JH", "", ""},
         {"KC", "KD", nullptr, nullptr},
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KH", "QS JD 10C 9H 8S 7D 6C 5H 4S 3D", "QC", "QD", "JC", "JH", "", ""},
         {"KC", "KD", nullptr, nullptr},
         NO_CELLS},
        {"a whole column moves and leaves it empty",
         {nullptr, "9S 8H 7C", "10D", "QC", "QD", "JC", "JH", "10C", "10H"},
         {"KD", "KH", nullptr, nullptr},
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "", "10D 9S 8H 7C", "QC", "QD", "JC", "JH", "10C", "10H"},
         {"KD", "KH", nullptr, nullptr},
         NO_CELLS},
        {"a run onto an empty column stops where the order breaks",
         {nullptr, "KC 8H 7C", "QC", "QD", "JC", "JH", "10C", "10H", ""},
         {"KD", nullptr, nullptr, nullptr},
         NO_CELLS,
         {{'c', 1, 'c', 8}},
         {nullptr, "KC", "QC", "QD", "JC", "JH", "10C", "10H", "8H 7C"},
         {"KD", nullptr, nullptr, nullptr},
         NO_CELLS},
        {"only the part of the run that fits the target moves",
         {nullptr, "KC 9S 8H 7C 6D", "8D", "QC", "QD", "JC", "JH", "10C", "10H"},
         NO_CELLS,
         NO_CELLS,
         {{'c', 1, 'c', 2}},
         {nullptr, "KC 9S 8H", "8D 7C 6D", "QC", "QD", "JC", "JH", "10C", "10H"},
         NO_CELLS,
         NO_CELLS},
    };
    for (const PlayCase &k : cases) check_play(dat, k);
}

// Each case makes one harmless move into a free cell and then expects the home rule to repeat
// until nothing more fits. In the first, moving the five of diamonds uncovers the ace of clubs,
// which takes home cell 1 because cell 0 has the ace of hearts; both twos with an ace at home
// follow, while the two of diamonds stays. In the third, the three of spades is 11 and the two of
// clubs 4, a distance of 7, so it waits; the three of clubs, 8, is at most 4 away and goes.
TEST_F(Moves, CardsGoHomeByThemselvesAfterAMove)
{
    const PlayCase cases[] = {
        {"an uncovered ace takes the leftmost empty home cell, its two follows",
         {nullptr, "AC 5D", "2C", "2D", "2H", "KC", "KD", "KH", "KS"},
         NO_CELLS,
         {"AH", nullptr, nullptr, nullptr},
         {{'c', 1, 'f', 0}},
         {nullptr, "", "", "2D", "", "KC", "KD", "KH", "KS"},
         {"5D", nullptr, nullptr, nullptr},
         {"2H", "2C", nullptr, nullptr}},
        {"three of clubs goes on its two",
         {nullptr, "3C", "KH 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"2S", "2C", nullptr, nullptr},
         {{'c', 2, 'f', 0}},
         {nullptr, "", "KH", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         {"2S", "3C", nullptr, nullptr}},
        {"three of spades waits for the three of clubs",
         {nullptr, "3S", "KH 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"2S", "2C", nullptr, nullptr},
         {{'c', 2, 'f', 0}},
         {nullptr, "3S", "KH", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         {"2S", "2C", nullptr, nullptr}},
        {"empty home cells never block",
         {nullptr, "3S", "KH 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"2S", nullptr, nullptr, nullptr},
         {{'c', 2, 'f', 0}},
         {nullptr, "", "KH", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         {"3S", nullptr, nullptr, nullptr}},
        {"cards uncovered on the way home follow",
         {nullptr, "4C 3C 2C", "KH 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"AC", nullptr, nullptr, nullptr},
         {{'c', 2, 'f', 0}},
         {nullptr, "", "KH", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         {"4C", nullptr, nullptr, nullptr}},
        {"a card dropped in a free cell goes home from there",
         {nullptr, "KH 2D", "AD", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {{'c', 1, 'f', 3}},
         {nullptr, "KH", "", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"2D", nullptr, nullptr, nullptr}},
    };
    for (const PlayCase &k : cases) check_play(dat, k);
}

// The first deal with an ace lying uncovered.
int deal_with_uncovered_ace()
{
    // Values below 4 are the four aces. A result of -1 means that none of the deals 1 to 999
    // qualifies, which the caller has to check before dealing.
    for (int n = 1; n < 1000; n++) {
        const model::Table t = model::deal(n);
        for (int c = 1; c <= 8; c++)
            if (t.top(c) < 4) return n;
    }
    return -1;
}

TEST_F(Moves, NothingMovesRightAfterADealButAfterTheFirstMove)
{
    const int n = deal_with_uncovered_ace();
    ASSERT_GT(n, 0);
    deal_game(n);
    std::vector<int> aces;
    for (int c = 1; c <= 8; c++) {
        const Layout l = current_layout();
        // Right after a deal no column is empty, so back() is valid for all eight.
        if (l.cols[c].back() < 4) aces.push_back(l.cols[c].back());
    }
    set_pointer(400, 590);
    // Idle passes without a click: they give the automatic rule every chance to act, and the count
    // of 52 shows that it did not.
    run_passes(5);
    EXPECT_EQ(current_table().cards_left, 52);
    for (int v : aces) EXPECT_EQ(form[widget_of_card(v)].kind, KIND_CARD);

    // Any first move: an uncovered card that is no ace into a free cell.
    int c = 1;
    while (current_layout().cols[c].back() < 4) c++;
    play_step({'c', c, 'f', 0});
    for (int v : aces) EXPECT_EQ(form[widget_of_card(v)].kind, KIND_HOME_CARD) << "ace " << v;
    // An upper bound and not an exact count, since the first move or a departing ace may uncover
    // further cards that go home as well.
    EXPECT_LE(current_table().cards_left, 52 - int(aces.size()));
}

// Follows one selection through its whole life: set, handed to another card, cleared by a second
// click on the same card, and left clear by clicks that hit nothing. The widget indices are looked
// up once, which holds because no card moves here.
TEST_F(Moves, SelectingAndDeselecting)
{
    Layout l;
    l.cols[1] = cards("KH QS JD 10C");
    l.cols[2] = cards("KC 5H");
    l.cols[3] = cards("9D");
    lay_out(dat, l);
    const int ten = widget_of_card(cv("10C"));
    const int five = widget_of_card(cv("5H"));

    // The strip of the covered king addresses the column's uncovered card.
    set_pointer(column_point_x(1), form[ten].focus_y + 5);
    // Pointer move, press and release each get a pass of their own, so the main loop sees them as
    // separate changes rather than as one final state.
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(global.card_selected, 1);
    EXPECT_EQ(global.selected_widget, ten);
    EXPECT_EQ(form[ten].state, 1);
    EXPECT_EQ(flag.recalc_targets, 1);

    // Another card takes the selection over.
    click_column(2);
    EXPECT_EQ(form[ten].state, 0);
    EXPECT_EQ(form[five].state, 1);
    EXPECT_EQ(global.selected_widget, five);

    // The selected card again: nothing is selected.
    click_column(2);
    EXPECT_EQ(form[five].state, 0);
    EXPECT_EQ(global.card_selected, 0);

    // Empty table and the left edge of a card hit nothing.
    click_column(5);
    // The x of the card itself, not one pixel beside it: the leftmost pixel column does not belong
    // to the area that reacts to clicks.
    set_pointer(form[five].x, form[five].y + 50);
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(global.card_selected, 0);
    for (int i = 0; i < widget_count; i++) EXPECT_EQ(form[i].state == 1 && form[i].kind == KIND_CARD, false) << i;
}

TEST_F(Moves, SelectionShowsOnScreenAndGoesBack)
{
    Layout l;
    l.cols[1] = cards("KC 5H");
    l.cols[3] = cards("9D");
    lay_out(dat, l);
    const int five = widget_of_card(cv("5H"));
    // A copy, so the position used for the pixels below stays the same whatever the passes do to
    // the record.
    const Widget w = form[five];
    BITMAP *pic = dat_bitmap(dat, cv("5H"));
    // A white spot of the card's ground, away from the pointer.
    int sx = -1, sy = -1;
    // Searches x 41 to 60 and y 41 to 90 of the card's picture from the far corner and stops at
    // the first white pixel. The pointer will stand at (5, 5) on the card, and its small arrow
    // does not reach that region, so it can't be what changes the colour.
    for (int y = 90; y > 40 && sx < 0; y--)
        for (int x = 60; x > 40 && sx < 0; x--)
            if (pixel_rgb(pic, x, y) == (Rgb{255, 255, 255})) sx = x, sy = y;
    ASSERT_GE(sx, 0);

    set_pointer(w.x + 5, w.y + 5);
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    ASSERT_EQ(form[five].state, 1);
    // Selecting turns white into black. Both the window and the buffer behind it are read, as a
    // change drawn to only one of them would vanish or stay hidden until the next redraw.
    EXPECT_EQ(pixel_rgb(screen, w.x + sx, w.y + sy), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel_rgb(dblbuffer, w.x + sx, w.y + sy), (Rgb{0, 0, 0}));

    // The pointer has not moved, so this second click falls on the selected card and takes the
    // selection back.
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(form[five].state, 0);
    EXPECT_EQ(pixel_rgb(screen, w.x + sx, w.y + sy), (Rgb{255, 255, 255}));
}

// The drop is a click on a card too, so the same press could be read a second time as selecting
// the card under the pointer. The checks after the drop make sure that it was used up by the move.
TEST_F(Moves, AClickThatMovesNeverSelects)
{
    Layout l;
    l.cols[1] = cards("KH 7D");
    l.cols[2] = cards("8C");
    lay_out(dat, l);
    click_column(1);
    drop_on_column(2);
    EXPECT_EQ(current_layout().cols[2], cards("8C 7D"));
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_EQ(flag.drop_target, DROP_NONE);
    // The pointer has its ordinary height again, so the shape shown over a possible target is
    // gone.
    EXPECT_EQ(mouse1.cursor_h, 20);
    for (int i = 0; i < widget_count; i++) EXPECT_FALSE(form[i].kind == KIND_CARD && form[i].state == 1) << i;
    // The next click on the same place selects again.
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(global.selected_widget, widget_of_card(cv("7D")));
    EXPECT_EQ(global.card_selected, 1);
}

TEST_F(Moves, ClicksOnTheTableWaitWhileADialogIsOpen)
{
    Layout l;
    // One heart in each column: the king of hearts is 50, so column 1 gets 46, the queen, and
    // column 8 gets 18, the five. All values are different, and every column has a card that a
    // click could select.
    for (int c = 1; c <= 8; c++) l.cols[c] = {cv("KH") - 4 * c};
    lay_out(dat, l);
    raise_command(CMD_CREDITS);
    run_passes(1);
    ASSERT_EQ(global.modal_open, 1);
    ASSERT_GT(dialog_record, 0);
    const Widget d = form[dialog_record];
    int outside = 0;
    for (int c = 1; c <= 8; c++) {
        const int x = column_point_x(c), y = column_point_y(c);
        // Keeps the last column whose click point lies outside the dialog. A click inside it would
        // be the dialog's own and prove nothing about the table. 0 is free to mean none, because
        // columns start at 1.
        if (x < d.x || x > d.x + d.w || y < d.y || y > d.y + d.h) outside = c;
    }
    ASSERT_GT(outside, 0) << "the dialog covers every column";
    click_column(outside);
    EXPECT_EQ(global.card_selected, 0);
    for (int i = 0; i < widget_count; i++) EXPECT_FALSE(form[i].kind == KIND_CARD && form[i].state == 1) << i;
}

// Three full suits and a queen make 39 + 12 = 51 cards at home, so the drop on cell 7, home cell
// 3, brings the last one.
TEST_F(Moves, TheLastCardHomeByADropWinsOnce)
{
    Layout l;
    l.cols[1] = cards("KS");
    for (int i = 0; i < 3; i++) l.home[i] = 48 + i;  // kings of clubs, diamonds, hearts
    l.home[3] = cv("QS");
    lay_out(dat, l);
    // A copy taken before the win, so the later checks compare differences and don't depend on the
    // totals the boot started with.
    const Setastat before = setastat;
    click_column(1);
    drop_on_cell(7);
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(global.king_tracking, 0);
    EXPECT_EQ(setastat.game_closed, 1);
    EXPECT_EQ(setastat.total_won, before.total_won + 1);
    EXPECT_EQ(setastat.total_lost, before.total_lost);
    EXPECT_EQ(setastat.current_streak, 1);

    // More clicks on the finished table count nothing more.
    click_column(1);
    click_cell(7);
    click_cell(0);
    EXPECT_EQ(setastat.total_won, before.total_won + 1);

    // And the win is in the file.
    setastat = Setastat{};
    load_settings();
    // The record in memory was wiped just before loading, so these values can only have come from
    // the saved file.
    EXPECT_EQ(setastat.total_won, before.total_won + 1);
    EXPECT_EQ(setastat.game_closed, 1);
}

// Here the player's drop goes to a free cell and does not finish the game. The automatic rule then
// takes the queen of spades from column 1 onto the jack, and after it the king from free cell 0,
// so the win has to be noticed on that path as well and counted once.
TEST_F(Moves, TheLastCardHomeByAnAutomaticMoveWinsOnce)
{
    Layout l;
    l.cols[1] = cards("QS");
    l.cols[2] = cards("KS");
    for (int i = 0; i < 3; i++) l.home[i] = 48 + i;
    l.home[3] = cv("JS");
    lay_out(dat, l);
    const int won = setastat.total_won;
    click_column(2);
    drop_on_cell(0);
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(current_table().fillcell[3], cv("KS"));
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(setastat.total_won, won + 1);
}

}  // namespace
