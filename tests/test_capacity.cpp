// Move capacity: free cells, empty columns, how many cards a move carries and
// where the selected card may go, as the player sees it after a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/animation.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/capacity.h"

namespace {

class Capacity : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null dat.
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
    }
};

// Select a column's card with a click, then move the pointer to empty
// table so the hover handler answers the selection.
void select_and_hover(int c)
{
    click_column(c);
    set_pointer(790, 590);
    run_passes(2);
}

// "col N" for a column entry, "cell N" for a card lying in a free cell.
std::set<std::string> target_names()
{
    // Being a set, it hides the order of the target list and shows a target listed twice only
    // once; the tests check the count separately for that.
    std::set<std::string> out;
    // The lists in drop_targets are used from index 1, so the last entry is at target_column_count
    // itself.
    for (int i = 1; i <= drop_targets.target_column_count; i++) {
        const Widget &w = form[drop_targets.target_columns[i]];
        // An empty column is offered through its placeholder, a filled one through a widget whose
        // top is 1. Any other widget is looked up by its value among the free cells.
        if (w.kind == KIND_PLACEHOLDER || w.top == 1) {
            out.insert("col " + std::to_string(w.col));
            continue;
        }
        for (int k = 0; k < 4; k++)
            if (cell_card(k) == w.value) out.insert("cell " + std::to_string(k));
    }
    return out;
}

// Numbers run on from the free cells to the home cells: 0 to 3 are free cells, and home cell i is
// listed as 4 + i.
std::set<int> offered_cells()
{
    std::set<int> out;
    for (int i = 1; i <= drop_targets.target_cell_count; i++) out.insert(drop_targets.target_cells[i]);
    return out;
}

// One table and the answers expected for it. cols[0] is unused so that cols[c] is column c;
// nullptr or an empty string leaves a column empty, nullptr in cells leaves a free cell empty. A
// select of 0 clicks the card in free cell 0 instead of a column.
struct Case {
    const char *name;
    const char *cols[9];
    const char *cells[4];
    int select;
    // capacity counts the cards that can go along with the selected one: (free_cells + 1) *
    // (empty_columns + 1) - 1. One free cell and two empty columns give 2 * 3 - 1 = 5.
    int free_cells, empty_columns, capacity;
    std::set<std::string> targets;
};

Layout layout_of(const Case &k)
{
    Layout l;
    for (int c = 1; c <= 8; c++) l.cols[c] = cards(k.cols[c] ? k.cols[c] : "");
    // 99 is the value of an empty cell in a Layout.
    for (int i = 0; i < 4; i++) l.cells[i] = k.cells[i] ? cv(k.cells[i]) : 99;
    return l;
}

// Column 1 holds the run 9H 8S 7D; 8C takes 7D, 9D takes 8S, 10C takes 9H.
const Case CASES[] = {
    {"no free cell and no empty column: the card alone",
     {nullptr, "9H 8S 7D", "8C", "8H", "9D", "10C", "3C", "4C", "KH"},
     {"2C", "2D", "2H", "2S"},
     1,
     0,
     0,
     0,
     {"col 2"}},
    {"four free cells: runs of five",
     {nullptr, "9H 8S 7D", "8C", "8H", "9D", "10C", "3C", "4C", "KH"},
     {nullptr, nullptr, nullptr, nullptr},
     1,
     4,
     0,
     4,
     {"col 2", "col 4", "col 5"}},
    {"one free cell and two empty columns: capacity five",
     {nullptr, "9H 8S 7D", "8C", "8H", "9D", "10C", "3C", "", ""},
     {"2C", "2D", "2H", nullptr},
     1,
     1,
     2,
     5,
     {"col 2", "col 4", "col 5", "col 7", "col 8"}},
    {"capacity counts: one free cell, no empty column carries two cards",
     {nullptr, "9H 8S 7D", "8C", "8H", "9D", "10C", "3C", "4C", "KH"},
     {"2C", "2D", "2H", nullptr},
     1,
     1,
     0,
     1,
     {"col 2", "col 4"}},
    {"a broken run above the card: targets for the card alone",
     {nullptr, "9H 8S 7S", "8D", "8C", "9D", "10C", "3C", "4C", "KH"},
     {nullptr, nullptr, nullptr, nullptr},
     1,
     4,
     0,
     4,
     {"col 2"}},
    {"an empty column takes every card of the run but is listed once",
     {nullptr, "9H 8S 7D", "8C", "8H", "9D", "10C", "3C", "4C", ""},
     {nullptr, nullptr, nullptr, nullptr},
     1,
     4,
     1,
     9,
     {"col 2", "col 4", "col 5", "col 8"}},
    {"a card in a free cell: only its own targets, whatever the capacity",
     {nullptr, "9H 8S", "8C", "8H", "9D", "10C", "3C", "", "KH"},
     {"7D", nullptr, nullptr, nullptr},
     0,
     3,
     1,
     7,
     {"col 1", "col 2", "col 7"}},
};

TEST_F(Capacity, CountsAndTargetsForTheSelectedCard)
{
    for (const Case &k : CASES) {
        SCOPED_TRACE(k.name);
        lay_out(dat, layout_of(k));
        if (k.select > 0) {
            select_and_hover(k.select);
        } else {
            click_cell(0);
            set_pointer(790, 590);
            run_passes(2);
        }
        // Fatal, because the counts and targets below answer a selection; without one they would
        // say nothing about this case.
        ASSERT_EQ(global.card_selected, 1);
        EXPECT_EQ(global.free_cells_empty, k.free_cells);
        EXPECT_EQ(global.empty_columns, k.empty_columns);
        EXPECT_EQ(global.extra_capacity, k.capacity);
        // With capacity 1 the run 9H 8S 7D can give up 7D (to 8C, col 2) or 8S 7D (to 9D, col 4),
        // but not all three cards, so col 5 is missing there.
        EXPECT_EQ(target_names(), k.targets);
        EXPECT_EQ(flag.drop_cursor_armed, 1);
        EXPECT_EQ(flag.cell_cursor_armed, 1);
        EXPECT_EQ(flag.recalc_targets, 0);
        // Each target once.
        std::set<int> distinct(drop_targets.target_columns + 1,
                               drop_targets.target_columns + 1 + drop_targets.target_column_count);
        // Equal sizes mean that no widget index is repeated, which target_names cannot show.
        EXPECT_EQ(int(distinct.size()), drop_targets.target_column_count);
    }
}

TEST_F(Capacity, FreeCellsAndHomeCellsOfferedToACard)
{
    struct HomeCase {
        const char *name;
        const char *card;
        int home[4];
        std::set<int> cells;
    };
    const HomeCase cases[] = {
        {"an ace may start every empty home cell", "AC", {99, cv("AH"), 99, 99}, {0, 1, 2, 3, 4, 6, 7}},
        {"a two only goes on its own ace", "2C", {cv("AH"), 99, cv("AC"), 99}, {0, 1, 2, 3, 6}},
        {"the next card of a started suit", "5S", {cv("4S"), cv("4C"), 99, 99}, {0, 1, 2, 3, 4}},
        {"a card two ranks ahead goes to no home cell", "6S", {cv("4S"), 99, 99, 99}, {0, 1, 2, 3}},
    };
    for (const HomeCase &k : cases) {
        SCOPED_TRACE(k.name);
        Layout l;
        // The king underneath forms no run with any of the tested cards, so just one card is on
        // offer.
        l.cols[1] = {cv("KD"), cv(k.card)};
        // The free cells keep the Layout default; 0 to 3 in each expected set rely on that default
        // being empty.
        for (int i = 0; i < 4; i++) l.home[i] = k.home[i];
        lay_out(dat, l);
        select_and_hover(1);
        EXPECT_EQ(offered_cells(), k.cells);
    }
}

TEST_F(Capacity, EverySpareColumnAndCellCardIsListedLateInAGame)
{
    // Seven empty columns and four free-cell cards that each take one card
    // of the run: more targets than a short list would hold.
    Layout l;
    l.cols[1] = cards("8C 7H 6S 5H 4C");
    // Each cell card takes a different card of the run: 5D takes 4C, 6C takes 5H, 7D takes 6S and
    // 8S takes 7H.
    const char *cells[4] = {"5D", "6C", "7D", "8S"};
    for (int i = 0; i < 4; i++) l.cells[i] = cv(cells[i]);
    lay_out(dat, l);
    select_and_hover(1);
    // No free cell and seven empty columns: 1 * 8 - 1 = 7, enough for the four cards above 4C to
    // go along.
    EXPECT_EQ(global.extra_capacity, 7);
    // Seven empty columns and four cell cards.
    EXPECT_EQ(drop_targets.target_column_count, 11);
    EXPECT_EQ(target_names(), (std::set<std::string>{"col 2", "col 3", "col 4", "col 5", "col 6", "col 7", "col 8",
                                                     "cell 0", "cell 1", "cell 2", "cell 3"}));
}

}  // namespace
