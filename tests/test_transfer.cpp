// Card transfers: the card table, the cells and the widgets stay in step for
// every kind of move, and empty columns are kept as placeholder widgets.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/animation.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "state/settings.h"
#include "state/widgets.h"
#include "ui/transfer.h"

namespace {

// Moves cards with shift_card on dealt games and checks after the moves that the card table, the
// cells, the widget records and the click list all describe the same position. expect_invariants
// holds the common rules; the fixed tests add the details of one kind of move, and a random player
// applies the rules to thousands of positions. A card is a number from 0 to 51, with its rank in
// value / 4 and its suit in value % 4, so 1 and 5 are the ace and two of diamonds. The first three
// widget records belong to the frame, and cards and placeholders follow them.
const int FRAME_WIDGETS = 3;

int column_length(int c)
{
    // The row limit is tested first, so a completely filled column is not read past its end. An
    // empty column holds EMPTY_COLUMN in row 0 and so counts as 0.
    int n = 0;
    while (n < CARD_ROWS && current_table().card[c][n] != NO_CARD && current_table().card[c][n] != EMPTY_COLUMN) n++;
    return n;
}

int widget_of(int value)
{
    // Gives -1 when no record has the value. Several placeholders share EMPTY_COLUMN, so those are
    // looked up by column in placeholder_of instead.
    for (int i = FRAME_WIDGETS; i < widget_count; i++)
        if (form[i].value == value) return i;
    return -1;
}

// The column must hold a card; for an empty one this would read row -1.
int top_widget(int c) { return widget_of(current_table().card[c][column_length(c) - 1]); }

// The click list is filled from slot 1, and active_number is one past its last entry.
bool listed(int record)
{
    for (int p = 1; p < active_number; p++)
        if (activeform[p] == record) return true;
    return false;
}

int placeholder_of(int c)
{
    for (int i = FRAME_WIDGETS; i < widget_count; i++)
        if (form[i].kind == KIND_PLACEHOLDER && form[i].col == c) return i;
    return -1;
}

std::set<int> home_cards()
{
    // A home cell stores only its highest card, and the lower ones of the suit are implied. For 5
    // the rows 0 and 1 with suit 1 give the cards 1 and 5.
    std::set<int> s;
    for (int i = 0; i < 4; i++)
        if (current_table().fillcell[i] != NO_CARD)
            for (int r = 0; r <= current_table().fillcell[i] / 4; r++)
                s.insert(r * 4 + current_table().fillcell[i] % 4);
    return s;
}

// Everything that must hold between any two transfers.
void expect_invariants(const std::string &when)
{
    SCOPED_TRACE(when);
    // Every place where a card can lie adds to its count, and at the end each count must be 1.
    // This catches a card that was lost as well as one left behind at its old place.
    std::vector<int> count(52, 0);
    std::set<int> home = home_cards();
    int placeholders = 0, free_cards = 0;

    // Cells 0 to 3 are the free cells and 4 to 7 the home cells, so home cell i is cell 4 + i.
    for (int i = 0; i < 4; i++) EXPECT_EQ(cell_card(4 + i), current_table().fillcell[i]) << "home cell " << i;
    for (int v : home) {
        count[v]++;
        int w = widget_of(v);
        ASSERT_GE(w, 0);
        // A card sent home keeps its widget record but changes its kind and leaves the click list.
        EXPECT_EQ(form[w].kind, KIND_HOME_CARD) << "home card " << v;
        EXPECT_FALSE(listed(w)) << "home card " << v << " still clickable";
    }
    EXPECT_EQ(current_table().cards_left, 52 - (int)home.size());

    for (int i = 0; i < 4; i++) {
        int v = cell_card(i);
        if (v == NO_CARD) continue;
        ASSERT_TRUE(v >= 0 && v < 52);
        count[v]++;
        free_cards++;
        int w = widget_of(v);
        EXPECT_EQ(form[w].kind, KIND_CARD);
        // The top flag marks only the last card of a column. A free-cell card can be clicked too,
        // yet its flag stays 0.
        EXPECT_EQ(form[w].top, 0);
        EXPECT_EQ(form[w].x, cell_rect[i].x + 1);
        EXPECT_EQ(form[w].y, cell_rect[i].y + 1);
        EXPECT_TRUE(listed(w)) << "free-cell card " << v;
    }

    // Columns are numbered from 1 to 8, so column 0 of the table must stay blank.
    for (int r = 0; r < CARD_ROWS; r++) EXPECT_EQ(current_table().card[0][r], NO_CARD);
    for (int c = 1; c <= 8; c++) {
        int n = column_length(c);
        for (int r = n; r < CARD_ROWS; r++)
            EXPECT_EQ(current_table().card[c][r], r == 0 && n == 0 ? EMPTY_COLUMN : NO_CARD)
                << "column " << c << " row " << r;
        // Each column offers exactly one thing to click: its last card, or its placeholder when it
        // is empty. A move that forgets to delist the covered card or to list the uncovered one
        // shows up here as 2 or 0.
        int entries = 0;
        for (int p = 1; p < active_number; p++) {
            const Widget &w = form[activeform[p]];
            if (w.kind == KIND_PLACEHOLDER && w.col == c) entries++;
            if (w.kind == KIND_CARD && w.top == 1 && n > 0 && w.value == current_table().card[c][n - 1]) entries++;
        }
        EXPECT_EQ(entries, 1) << "column " << c << " list entries";
        if (n == 0) {
            placeholders++;
            int p = placeholder_of(c);
            ASSERT_GE(p, 0) << "empty column " << c << " has no placeholder";
            EXPECT_EQ(form[p].value, EMPTY_COLUMN);
            EXPECT_EQ(form[p].x, column_x(c));
            EXPECT_EQ(form[p].y, screen_layout.FOCUS_Y);
            EXPECT_EQ(form[p].focus_y, screen_layout.FOCUS_Y);
            EXPECT_EQ(form[p].w, 71);
            EXPECT_EQ(form[p].h, 96);
            EXPECT_EQ(form[p].row, 0);
            EXPECT_EQ(form[p].hover, 2);
            EXPECT_TRUE(listed(p));
        }
        for (int r = 0; r < n; r++) {
            int v = current_table().card[c][r];
            ASSERT_TRUE(v >= 0 && v < 52) << "column " << c << " row " << r;
            count[v]++;
            int w = widget_of(v);
            EXPECT_EQ(form[w].kind, KIND_CARD);
            EXPECT_EQ(form[w].x, column_x(c)) << "card " << v;
            // Each row lies 18 pixels below the one before, so the eighth card, row 7, is 126
            // pixels below the first.
            EXPECT_EQ(form[w].y, screen_layout.FOCUS_Y + 18 * r) << "card " << v;
            EXPECT_EQ(form[w].top, r == n - 1 ? 1 : 0) << "card " << v;
            EXPECT_EQ(form[w].focus_y, screen_layout.FOCUS_Y);
            EXPECT_EQ(listed(w), r == n - 1) << "card " << v;
        }
    }
    for (int v = 0; v < 52; v++) EXPECT_EQ(count[v], 1) << "card " << v;

    int card_widgets = 0, placeholder_widgets = 0;
    for (int i = FRAME_WIDGETS; i < widget_count; i++) {
        if (form[i].value >= 0 && form[i].value < 52)
            card_widgets++;
        else if (form[i].kind == KIND_PLACEHOLDER && form[i].value == EMPTY_COLUMN)
            placeholder_widgets++;
        else
            ADD_FAILURE() << "record " << i << " is neither a card nor a placeholder";
    }
    EXPECT_EQ(card_widgets, 52);
    EXPECT_EQ(placeholder_widgets, placeholders);
    // A set drops duplicates, so it is smaller than the list when a record was entered twice.
    std::set<int> entries(activeform + 1, activeform + active_number);
    EXPECT_EQ((int)entries.size(), active_number - 1) << "a widget listed twice";
    // Three frame entries, one for each column and one for each occupied free cell: 11 after the
    // deal, and 13 with two cards parked.
    EXPECT_EQ(active_number - 1, FRAME_WIDGETS + 8 + free_cards);
    // The frame records 0, 1 and 2 keep the slots 1, 2 and 3 whatever happens to the entries
    // behind them.
    for (int p = 1; p <= FRAME_WIDGETS; p++) EXPECT_EQ(activeform[p], p - 1);
}

class Transfer : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        // This is a global, so TearDown sets it back to 1 for the tests that follow.
        animation_pacing = 0;
        set_pointer(700, 560);
        deal_game(1);
        expect_invariants("after the deal");
    }
    void TearDown() override { animation_pacing = 1; }

    // Neither helper asks whether the move is allowed by the rules, so tests can put a card
    // wherever they need it.
    void to_cell(int value, int cell) { shift_card(dat, SHIFT_TO_CELL, cell, widget_of(value)); }
    void to_column(int value, int c)
    {
        // A column is addressed through the widget lying on it, the placeholder if it is empty and
        // otherwise its last card. It is looked up anew for each move because record numbers of
        // placeholders can change.
        int t = column_length(c) == 0 ? placeholder_of(c) : top_widget(c);
        shift_card(dat, SHIFT_TO_COLUMN, t, widget_of(value));
    }
    int top_value(int c) { return current_table().card[c][column_length(c) - 1]; }
};

// Game 1: column 1 is 41 49 7 12 11 21 23, column 5 is 17 1 43 14 30 20.

TEST_F(Transfer, ColumnToColumn)
{
    // Kept from before the move, because afterwards the last card of column 2 is 23 and this one
    // is covered.
    int target = top_widget(2);
    to_column(23, 2);
    EXPECT_EQ(current_table().card[2][7], 23);
    EXPECT_EQ(current_table().card[1][6], NO_CARD);
    EXPECT_EQ(form[widget_of(23)].x, column_x(2));
    EXPECT_EQ(form[widget_of(23)].y, screen_layout.FOCUS_Y + 18 * 7);
    EXPECT_EQ(form[target].top, 0);
    EXPECT_FALSE(listed(target));
    EXPECT_EQ(form[widget_of(21)].top, 1);
    EXPECT_TRUE(listed(widget_of(21)));
    expect_invariants("column to column");
}

TEST_F(Transfer, ColumnToFreeCellAndBack)
{
    to_cell(23, 2);
    EXPECT_EQ(cell_card(2), 23);
    EXPECT_EQ(current_table().card[1][6], NO_CARD);
    // In a free cell the focus position is the card's own y, while cards in a column share
    // FOCUS_Y.
    EXPECT_EQ(form[widget_of(23)].focus_y, cell_rect[2].y + 1);
    EXPECT_TRUE(listed(widget_of(21)));
    expect_invariants("column to free cell");

    to_column(23, 3);
    EXPECT_EQ(cell_card(2), NO_CARD);
    EXPECT_EQ(current_table().card[3][7], 23);
    expect_invariants("free cell to column");
}

TEST_F(Transfer, FreeCellToFreeCellLeavesTheTableAlone)
{
    to_cell(23, 2);
    // A full copy of the card table, since a move between free cells must not change any entry in
    // any column.
    int before[CARD_COLUMNS][CARD_ROWS];
    std::copy(&current_table().card[0][0], &current_table().card[0][0] + CARD_COLUMNS * CARD_ROWS, &before[0][0]);
    to_cell(23, 0);
    EXPECT_EQ(cell_card(2), NO_CARD);
    EXPECT_EQ(cell_card(0), 23);
    EXPECT_TRUE(
        std::equal(&current_table().card[0][0], &current_table().card[0][0] + CARD_COLUMNS * CARD_ROWS, &before[0][0]));
    expect_invariants("free cell to free cell");
}

TEST_F(Transfer, ToHomeCellsFromColumnAndFreeCell)
{
    // The ace of diamonds (1) lies under 43 14 30 20 in column 5.
    for (int i = 0; i < 4; i++) to_cell(top_value(5), i);  // 20 30 14 43
    int ace = widget_of(1);
    // Cell 5 is home cell 1, so the ace has to appear in fillcell[1] as well as in cell 5.
    to_cell(1, 5);
    EXPECT_EQ(current_table().cards_left, 51);
    EXPECT_EQ(current_table().fillcell[1], 1);
    EXPECT_EQ(cell_card(5), 1);
    EXPECT_EQ(form[ace].kind, KIND_HOME_CARD);
    EXPECT_EQ(form[ace].x, cell_rect[5].x + 1);
    EXPECT_EQ(form[ace].y, cell_rect[5].y + 1);
    EXPECT_FALSE(listed(ace));
    expect_invariants("column to home");

    // The two of diamonds (5) lies at the bottom of column 2: uncover it,
    // park it in a free cell, then send it home from there.
    for (int r = column_length(2) - 1; r >= 1; r--) to_column(current_table().card[2][r], 6);
    // 43 was the fourth card parked, in free cell 3, and leaves it to make room for the two of
    // diamonds.
    to_column(43, 7);
    to_cell(5, 3);
    // 5 was the last card of column 2, so taking it away must mark the column as empty.
    EXPECT_EQ(current_table().card[2][0], EMPTY_COLUMN);
    to_cell(5, 5);
    EXPECT_EQ(cell_card(3), NO_CARD);
    EXPECT_EQ(current_table().fillcell[1], 5);
    EXPECT_EQ(cell_card(5), 5);
    EXPECT_EQ(current_table().cards_left, 50);
    expect_invariants("free cell to home");
}

TEST_F(Transfer, EmptiedColumnGetsAPlaceholderAndLosesItOnTheNextCard)
{
    // Column 5 holds six cards: four go to the free cells, then 1 and 17 go to columns 1 and 2.
    int widgets = widget_count;
    for (int i = 0; i < 4; i++) to_cell(top_value(5), i);
    to_column(top_value(5), 1);
    to_column(top_value(5), 2);  // 17, the last card of column 5
    EXPECT_EQ(current_table().card[5][0], EMPTY_COLUMN);
    int p = placeholder_of(5);
    // A new placeholder is appended, so its record number equals the widget count from before.
    ASSERT_EQ(p, widgets);
    EXPECT_EQ(widget_count, widgets + 1);
    EXPECT_EQ(form[p].kind, KIND_PLACEHOLDER);
    EXPECT_EQ(form[p].top, 0);
    EXPECT_EQ(form[p].state, 0);
    expect_invariants("column 5 emptied");

    int parked = cell_card(0);
    to_column(parked, 5);
    EXPECT_EQ(current_table().card[5][0], parked);
    // Putting a card on the empty column deletes the placeholder's record, which brings the count
    // back to where it began.
    EXPECT_EQ(widget_count, widgets);
    EXPECT_EQ(placeholder_of(5), -1);
    EXPECT_EQ(form[widget_of(parked)].y, screen_layout.FOCUS_Y);
    expect_invariants("a free-cell card on the empty column");

    // The single card of column 5 goes to column 7 and comes back, so this time the placeholder is
    // replaced by a card from a column and not from a cell.
    to_column(top_value(5), 7);
    to_column(top_value(7), 5);  // a column card onto the empty column
    EXPECT_EQ(placeholder_of(5), -1);
    expect_invariants("a column card on the empty column");
}

TEST_F(Transfer, DeletingAPlaceholderRenumbersTheLaterOnes)
{
    // Empty columns 5 and 6, in that order.
    for (int c : {5, 6}) {
        // Bounded, so a transfer that fails to shorten the column fails the test.
        for (int guard = 0; guard < 8 && column_length(c) > 0; guard++) {
            int v = top_value(c);
            // The first vacant free cell, or -1 when all four are taken. Column 5 fills the cells
            // with its first four cards, so its last two go to column 1 and all six of column 6 go
            // to column 2.
            int free = -1;
            for (int i = 0; i < 4 && free < 0; i++)
                if (cell_card(i) == NO_CARD) free = i;
            if (free >= 0)
                to_cell(v, free);
            else
                to_column(v, c == 5 ? 1 : 2);
        }
    }
    ASSERT_EQ(current_table().card[5][0], EMPTY_COLUMN);
    ASSERT_EQ(current_table().card[6][0], EMPTY_COLUMN);
    int p5 = placeholder_of(5), p6 = placeholder_of(6);
    // Placeholders are appended as columns become empty, so column 5, cleared first, has the lower
    // record.
    ASSERT_LT(p5, p6);
    expect_invariants("two empty columns");

    // Deleting the placeholder of column 5 closes the gap in the records, so the one of column 6
    // takes over its number. The click list has to follow, or it would still point to the old
    // number.
    to_column(top_value(3), 5);
    EXPECT_EQ(placeholder_of(6), p5) << "the later placeholder moves down one record";
    EXPECT_EQ(form[p5].col, 6);
    EXPECT_EQ(form[p5].x, column_x(6));
    EXPECT_TRUE(listed(p5));
    EXPECT_FALSE(listed(p6));
    expect_invariants("first placeholder deleted");

    // The only card of column 5 onto empty column 6: one placeholder comes, one goes.
    to_column(top_value(5), 6);
    // One move deletes the placeholder under the card and adds one for the column it left, so both
    // changes to the record numbers meet in a single transfer.
    EXPECT_EQ(current_table().card[5][0], EMPTY_COLUMN);
    EXPECT_EQ(column_length(6), 1);
    expect_invariants("lone card onto the other empty column");
}

// Widget fields the animation relies on, for a move leaving a column.
TEST_F(Transfer, AnimationTargetsFollowTheDestination)
{
    struct Case {
        const char *name;
        int type, dest;  // column number or cell
        int expect_x, expect_y;
    };
    const Case cases[] = {
        {"onto a card", SHIFT_TO_COLUMN, 3, column_x(3), screen_layout.FOCUS_Y + 18 * 7},
        {"into a free cell", SHIFT_TO_CELL, 1, cell_rect[1].x + 1, cell_rect[1].y + 1},
        {"onto a home cell", SHIFT_TO_CELL, 7, cell_rect[7].x + 1, cell_rect[7].y + 1},
    };
    // The cases run on the same game, each taking the next card from column 1: 23, 21 and 11. The
    // last one, a three, goes straight to an empty home cell against the rules, so only its widget
    // is checked and not the invariants.
    for (const Case &k : cases) {
        int v = top_value(1);
        int w = widget_of(v);
        if (k.type == SHIFT_TO_COLUMN)
            to_column(v, k.dest);
        else
            to_cell(v, k.dest);
        EXPECT_EQ(form[w].x, k.expect_x) << k.name;
        EXPECT_EQ(form[w].y, k.expect_y) << k.name;
        EXPECT_EQ(form[w].state, 0) << k.name;
    }
}

// Legal moves by the game's rules, chosen at random; the invariants hold after each.
struct LegalMove {
    // The target is a cell number for SHIFT_TO_CELL and a widget record for SHIFT_TO_COLUMN, just
    // as shift_card takes it.
    int type, target, widget;
};

bool stacks(int lower, int upper)
{
    // Suits 1 and 2 are red. 17 may lie on 23: the ranks are 4 and 5, and suit 1 is red while suit
    // 3 is black.
    bool red_l = lower % 4 == 1 || lower % 4 == 2, red_u = upper % 4 == 1 || upper % 4 == 2;
    return lower / 4 - upper / 4 == 1 && red_l != red_u;
}

std::vector<LegalMove> legal_moves()
{
    // Only the last card of each column and the cards in free cells can move, one at a time.
    std::vector<int> movable;
    for (int c = 1; c <= 8; c++)
        if (column_length(c) > 0) movable.push_back(top_widget(c));
    for (int i = 0; i < 4; i++)
        if (cell_card(i) != NO_CARD) movable.push_back(widget_of(cell_card(i)));
    std::vector<LegalMove> out;
    for (int w : movable) {
        int v = form[w].value;
        for (int i = 0; i < 4; i++)
            if (cell_card(i) == NO_CARD) out.push_back({SHIFT_TO_CELL, i, w});
        // An empty home cell takes any ace, so no cell is tied to a suit. After that a difference
        // of 4 means the next rank of the same suit, as from 1 to 5.
        for (int i = 0; i < 4; i++)
            if ((current_table().fillcell[i] == NO_CARD && v < 4) ||
                (current_table().fillcell[i] != NO_CARD && v - current_table().fillcell[i] == 4))
                out.push_back({SHIFT_TO_CELL, 4 + i, w});
        for (int c = 1; c <= 8; c++) {
            int n = column_length(c);
            if (n == 0)
                out.push_back({SHIFT_TO_COLUMN, placeholder_of(c), w});
            else if (current_table().card[c][n - 1] != v && stacks(current_table().card[c][n - 1], v))
                out.push_back({SHIFT_TO_COLUMN, top_widget(c), w});
        }
    }
    return out;
}

TEST_F(Transfer, RandomLegalPlayKeepsEverythingInStep)
{
    setastat.opt_animation = 0;
    // The fixed seed makes every run play the same games, so a failure can be repeated.
    std::mt19937 rng(20041125);
    int moves = 0, homes = 0, with_empty_column = 0, wins = 0;
    for (int deal = 1; deal <= 200; deal++) {
        int number = 1 + (int)(rng() % 32000);
        deal_game(number);
        // The step limit ends games that would go on for very long, as a card can be moved back
        // and forth between free cells.
        for (int step = 0; step < 200 && current_table().cards_left > 0; step++) {
            std::vector<LegalMove> options = legal_moves();
            if (options.empty()) break;
            // Mostly sensible play, so games get far: home first, then columns.
            std::vector<LegalMove> home, column;
            for (const LegalMove &o : options) {
                if (o.type == SHIFT_TO_CELL && o.target >= 4) home.push_back(o);
                if (o.type == SHIFT_TO_COLUMN) column.push_back(o);
            }
            // A home move is taken nine times in ten when there is one. Otherwise a column move is
            // taken seven times in ten, and failing that any legal move, which can still be a home
            // move.
            const std::vector<LegalMove> &pick =
                !home.empty() && rng() % 10 < 9 ? home : (!column.empty() && rng() % 10 < 7 ? column : options);
            LegalMove m = pick[rng() % pick.size()];
            if (m.type == SHIFT_TO_CELL && m.target >= 4) homes++;
            shift_card(dat, m.type, m.target, m.widget);
            moves++;
            // The break counts a transfer once, however many columns are empty after it.
            for (int c = 1; c <= 8; c++)
                if (current_table().card[c][0] == EMPTY_COLUMN) {
                    with_empty_column++;
                    break;
                }
            expect_invariants("game " + std::to_string(number) + " step " + std::to_string(step));
            // Stops at the first bad position, since later moves would start from a table already
            // out of step and bury the cause under more failures.
            if (HasFailure()) return;
        }
        if (current_table().cards_left == 0) wins++;
    }
    printf("%d transfers, %d home, %d with an empty column, %d games cleared\n", moves, homes, with_empty_column, wins);
    // These floors keep the test from passing after too little play or without home moves and
    // empty columns. The number of cleared games is only printed.
    EXPECT_GT(moves, 10000);
    EXPECT_GT(homes, 300);
    EXPECT_GT(with_empty_column, 300);
}

}  // namespace
