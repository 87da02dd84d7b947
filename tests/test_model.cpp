// The rules model: the stacking and home rules, the single-card steps of
// each kind of move, undoing steps, and the model against the real game
// played through clicks.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/play.h"
#include "game/rules.h"
#include "harness.h"
#include "render/animation.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/capacity.h"

namespace {

using model::COLUMN;
using model::FREE_CELL;
using model::HOME_CELL;

// A card is a number, rank times 4 plus suit, with suits in the order C, D, H, S: AC is 0, 2C is
// 4, KS is 51. The tables below pair a lower card with the card put on it, and the AD and KC pair
// shows that ranks do not wrap round.
TEST(Rules, StackingRuleTakesTheNextRankDownOfTheOtherColour)
{
    // a lies at the end of the column and b is the card being put on it. The order matters: QH
    // fits on KS, while QC does not fit on JH.
    struct Case {
        const char *a, *b;
        int fits;
    } cases[] = {
        {"KS", "QH", 1},  {"KS", "QD", 1},  {"KS", "QC", 0},  {"KS", "QS", 0},  {"10D", "9C", 1}, {"10D", "9S", 1},
        {"10C", "9D", 1}, {"10C", "9H", 1}, {"10H", "9C", 1}, {"10H", "9S", 1}, {"10C", "9S", 0}, {"10H", "9D", 0},
        {"10D", "8C", 0}, {"2C", "AD", 1},  {"2C", "AC", 0},  {"AD", "KC", 0},  {"JH", "QC", 0},
    };
    for (const Case &k : cases) EXPECT_EQ(model::check_comptable(cv(k.a), cv(k.b)), k.fits) << k.b << " on " << k.a;
    // An empty column takes every card; no card is taken by "no card".
    for (int v = 0; v < 52; v++) {
        EXPECT_EQ(model::check_comptable(EMPTY_COLUMN, v), 1);
        EXPECT_EQ(model::check_comptable(NO_CARD, v), 0);
    }
}

// A card goes home by itself if it is the next of its suit and is at most 4 above every home top,
// compared as card numbers. 3C on 2C with 2S beside it gives 8 - 4 = 4 and 8 - 7 = 1, so it goes;
// 3S in the same position is 7 above 2C and stays.
TEST(Rules, AutomaticHomeRule)
{
    // The home cells are listed by position, not by suit, so a suit may sit in any of them. A
    // record is the cell's index plus 4, which leaves 0 free to mean that the card stays.
    struct Case {
        const char *home[4];
        const char *card;
        int record;  // 4-7, or 0: stays
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, "AC", 4},
        {{"AD", nullptr, nullptr, nullptr}, "AS", 5},  // the first empty home cell
        {{"AD", nullptr, nullptr, nullptr}, "2D", 4},  // twos always go
        {{"AD", "AC", nullptr, nullptr}, "2C", 5},
        {{"2C", "2S", nullptr, nullptr}, "3C", 4},
        {{"2C", "2S", nullptr, nullptr}, "3S", 0},     // 11 - 4 = 7 > 4
        {{"2S", nullptr, nullptr, nullptr}, "3S", 4},  // empty home cells never block
        {{"4C", "2D", nullptr, nullptr}, "5C", 0},
        {{"4C", "3D", "3H", "3S"}, "5C", 0},  // 16 - 9 = 7 > 4: values, not ranks
        {{"4C", "4D", "4H", "4S"}, "5C", 4},
        {{"4C", "3D", "3H", "3S"}, "4D", 5},
        {{"3C", nullptr, nullptr, nullptr}, "5C", 0},  // not the next card of its suit
        {{"KC", "KD", "KH", "QS"}, "KS", 7},
    };
    for (const Case &k : cases) {
        int fill[4];
        // A nullptr stands for an empty home cell and must become NO_CARD here, because cv is only
        // given card text.
        for (int i = 0; i < 4; i++) fill[i] = k.home[i] ? cv(k.home[i]) : NO_CARD;
        EXPECT_EQ(model::check_cell_cards(fill, cv(k.card)), k.record) << k.card;
    }
}

model::Table build(const Layout &l) { return model::make_table(l.cols, l.cells, l.home); }

// Turns card text into a Layout. The list of columns starts at 0 but the table's columns start at
// 1, so cols[0] lands in l.cols[1]. Columns after the eighth and cells after the fourth are
// dropped without notice, and a negative entry in cells or home leaves that position empty.
Layout layout(const std::vector<const char *> &cols, const char *cells = "", const char *home = "")
{
    Layout l;
    for (size_t c = 0; c < cols.size() && c < 8; c++) l.cols[c + 1] = ::cards(cols[c]);
    std::vector<int> v = ::cards(cells);
    for (size_t i = 0; i < v.size() && i < 4; i++) l.cells[i] = v[i] < 0 ? NO_CARD : v[i];
    v = ::cards(home);
    for (size_t i = 0; i < v.size() && i < 4; i++) l.home[i] = v[i] < 0 ? NO_CARD : v[i];
    return l;
}

// Columns are numbered 1 to 8 and both kinds of cell 0 to 3, so c1 is the first column while f0
// and h0 are the first free and home cells.
std::string place_text(const model::Place &p)
{
    return (p.kind == COLUMN ? "c" : p.kind == FREE_CELL ? "f" : "h") + std::to_string(p.index);
}

// Writes the steps as one line in the order they were made, such as "8S c1>f3, 9H c1>c3". The
// tests compare this text exactly, so changing the format means changing every expected string.
std::string steps_text(const std::vector<model::Step> &steps)
{
    std::string s;
    for (const model::Step &st : steps)
        s += std::string(s.empty() ? "" : ", ") + model::card_name(st.card) + " " + place_text(st.from) + ">" +
             place_text(st.to);
    return s;
}

// One move worked out by hand. The start and end are whole tables, and move.card is the selected
// card, which is the last card of a run and not its head. The steps include the cards that go home
// automatically afterwards.
struct StepCase {
    const char *name;
    Layout start;
    model::Move move;
    const char *steps;
    Layout end;
};

// Shared by the step test, the run length test and the click test. The run length test matches its
// own table to these cases by position, so a new or moved case needs the same change there.
std::vector<StepCase> step_cases()
{
    const char *const fill = "KC KD KH KS";  // four full free cells
    // In the six card case one free cell and two empty columns give 2 x 3 = 6. The run is parked
    // as three cards in c3 and two in c4, 9D crosses alone, and the parked parts follow in reverse
    // order. In the last case 3H still waits after 3C has covered 2C, because 2D is 10 - 5 = 5
    // below it.
    return {
        {"single card onto a card",
         layout({"5S 8C", "9H", "10C", "10S", "4D", "4H", "6C", "6S"}),
         {cv("8C"), {COLUMN, 2}},
         "8C c1>c2",
         layout({"5S", "9H 8C", "10C", "10S", "4D", "4H", "6C", "6S"})},
        {"into a free cell and out of it to an empty column",
         layout({"5S 8C", "9H", "", "10S", "4D", "4H", "6C", "6S"}, "KC"),
         {cv("KC"), {COLUMN, 3}},
         "KC f0>c3",
         layout({"5S 8C", "9H", "KC", "10S", "4D", "4H", "6C", "6S"})},
        {"two cards, no free cell, one empty column",
         layout({"5S 8C 7H", "9H", "", "10C", "10S", "4D", "4H", "6C"}, fill),
         {cv("7H"), {COLUMN, 2}},
         "7H c1>c3, 8C c1>c2, 7H c3>c2",
         layout({"5S", "9H 8C 7H", "", "10C", "10S", "4D", "4H", "6C"}, fill)},
        {"three cards through two free cells",
         layout({"5S 10D 9C 8H", "JS", "10C", "10S", "4D", "4H", "6C", "6S"}, "KC KD"),
         {cv("8H"), {COLUMN, 2}},
         "8H c1>f2, 9C c1>f3, 10D c1>c2, 9C f3>c2, 8H f2>c2",
         layout({"5S", "JS 10D 9C 8H", "10C", "10S", "4D", "4H", "6C", "6S"}, "KC KD")},
        {"four cards onto an empty column with one free cell: two move",
         layout({"5S JD 10C 9H 8S", "QS", "", "10S", "4D", "4H", "6C", "6S"}, "KC KD KH"),
         {cv("8S"), {COLUMN, 3}},
         "8S c1>f3, 9H c1>c3, 8S f3>c3",
         layout({"5S JD 10C", "QS", "9H 8S", "10S", "4D", "4H", "6C", "6S"}, "KC KD KH")},
        {"six cards with one free cell and two empty columns",
         layout({"5S 9D 8C 7D 6C 5D 4C", "10S", "", "", "4D", "4H", "6S", "QS"}, "KC KD KH"),
         {cv("4C"), {COLUMN, 2}},
         "4C c1>f3, 5D c1>c4, 6C c1>c3, 5D c4>c3, 4C f3>c3, 7D c1>f3, 8C c1>c4, 7D f3>c4, 9D c1>c2, "
         "7D c4>f3, 8C c4>c2, 7D f3>c2, 4C c3>f3, 5D c3>c4, 6C c3>c2, 5D c4>c2, 4C f3>c2",
         layout({"5S", "10S 9D 8C 7D 6C 5D 4C", "", "", "4D", "4H", "6S", "QS"}, "KC KD KH")},
        {"an uncovered ace goes home, then the two of its suit",
         layout({"5S AH 9C", "10D", "2H", "10S", "4D", "4H", "6C", "6S"}),
         {cv("9C"), {COLUMN, 2}},
         "9C c1>c2, AH c1>h0, 2H c3>h0",
         layout({"5S", "10D 9C", "", "10S", "4D", "4H", "6C", "6S"}, "", "2H")},
        {"the click list decides which ace takes the first home cell",
         layout({"5S AH 9C", "AS", "JC", "10S", "4D", "4H", "6C", "10D"}),
         {cv("9C"), {COLUMN, 8}},
         "9C c1>c8, AS c2>h0, AH c1>h1",
         layout({"5S", "", "JC", "10S", "4D", "4H", "6C", "10D 9C"}, "", "AS AH")},
        {"a card dropped home by hand, and the cards it lets go",
         layout({"5S 3H", "2H", "JC", "10S", "4D", "4H 3C", "6C", "10D"}, "", "AH 2C 2D 2S"),
         {cv("2H"), {HOME_CELL, 0}},
         "2H c2>h0, 3C c6>h1",  // 3H waits: 10 - 4 = 6 > 4 behind 2C
         layout({"5S 3H", "", "JC", "10S", "4D", "4H", "6C", "10D"}, "", "2H 3C 2D 2S")},
    };
}

TEST(Play, TheStepsOfEachKindOfMove)
{
    for (const StepCase &k : step_cases()) {
        SCOPED_TRACE(k.name);
        const model::Table start = build(k.start);
        bool offered = false;
        // The move must also appear among the legal moves, so that play is not tested on something
        // a player could never choose.
        for (const model::Move &m : model::legal_moves(start)) offered |= m == k.move;
        EXPECT_TRUE(offered) << model::describe(k.move);
        std::vector<model::Step> steps;
        const model::Table end = model::play(start, k.move, &steps);
        EXPECT_EQ(steps_text(steps), k.steps);
        // The end table is turned back into a Layout so that both sides go through the same
        // describe, and a failure shows two readable tables.
        Layout seen;
        for (int c = 1; c <= 8; c++)
            for (int r = 0; r < end.len[c]; r++) seen.cols[c].push_back(end.card[c][r]);
        for (int i = 0; i < 4; i++) {
            seen.cells[i] = end.cell[i];
            seen.home[i] = end.fillcell[i];
        }
        EXPECT_EQ(describe(seen), describe(k.end));
        // This checks empty columns: their row 0 must hold the EMPTY_COLUMN marker, the value that
        // the stacking rule accepts every card on. For a column with cards the comparison is with
        // itself.
        for (int c = 1; c <= 8; c++)
            EXPECT_EQ(end.card[c][0], end.len[c] ? end.card[c][0] : EMPTY_COLUMN) << "column " << c;
        // Undo gets only the end table and the steps, so each step has to record enough to restore
        // the start exactly, including the automatic moves home.
        EXPECT_EQ(model::undo(end, steps), start) << "undo";
    }
}

// run_length tells a group move (the targets worked out after every
// transfer) from a single card's.
TEST(Play, RunLengthCountsTheCardsADropCarries)
{
    // The run picked up, and the cards that then move: into an empty column
    // only what the free cells allow.
    const struct {
        // The pairs follow the order of step_cases. The fifth is {4, 2}: the run JD 10C 9H 8S has
        // four cards, but one free cell lets only 1 + 1 = 2 of them into an empty column.
        int run, moved;
    } expected[] = {{1, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {6, 6}, {1, 1}, {1, 1}, {1, 1}};
    const std::vector<StepCase> cases = step_cases();
    // Stops the test before the loop would read past the end of expected when a case has been
    // added without its pair. It cannot notice two cases changing places.
    ASSERT_EQ(cases.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < cases.size(); i++) {
        const StepCase &k = cases[i];
        SCOPED_TRACE(k.name);
        const model::Table start = build(k.start);
        EXPECT_EQ(model::run_length(start, k.move), expected[i].run);
        model::Table t = start;
        std::vector<model::Step> steps;
        // drop carries the chosen cards only, without the automatic moves home that play adds.
        // That is why the case where AH and 2H follow 9C home still expects one moved card here.
        model::drop(t, k.move, &steps);
        // A set, because a parked card is moved more than once: the six card case takes 17 steps
        // for 6 different cards.
        std::set<int> moved;
        for (const model::Step &st : steps) moved.insert(st.card);
        EXPECT_EQ(int(moved.size()), expected[i].moved) << steps_text(steps);
    }
    // Into the last empty column with no free cell the run counts two, yet
    // only the selected card moves.
    const model::Table t = build(layout({"5S 8C 7H", "9H", "", "10C", "10S", "4D", "4H", "6C"}, "KC KD KH KS"));
    // 7H and 8C form the run, but the destination is the empty column itself and no free cell is
    // left to park 7H in, so the limit is 0 + 1 = 1 card.
    EXPECT_EQ(model::run_length(t, {cv("7H"), {COLUMN, 3}}), 2);
    model::Table u = t;
    std::vector<model::Step> steps;
    model::drop(u, {cv("7H"), {COLUMN, 3}}, &steps);
    EXPECT_EQ(steps_text(steps), "7H c1>c3");
}

// The capacity is (free cells + 1) x (empty columns + 1). One free cell and two empty columns give
// 2 x 3 = 6; four free cells and two empty columns give 5 x 3 = 15.
TEST(Play, CapacityCountsFreeCellsAndEmptyColumns)
{
    struct Case {
        const char *cells;
        int empty_columns;
        int capacity;
    } cases[] = {
        {"KC KD KH KS", 0, 1}, {"", 0, 5}, {"KC KD KH", 2, 6}, {"KC KD KH KS", 3, 4}, {"", 2, 15},
    };
    for (const Case &k : cases) {
        std::vector<const char *> cols = {"5S", "9H", "10C", "10S", "4D", "4H", "6C", "6S"};
        // Empties columns from the right, starting with column 8, so the count of empty columns is
        // exactly the one named in the case.
        for (int c = 0; c < k.empty_columns; c++) cols[7 - c] = "";
        EXPECT_EQ(model::move_capacity(build(layout(cols, k.cells))), k.capacity) << k.cells << " " << k.empty_columns;
    }
}

// Is s a move the rules allow card by card, before it is made?
bool step_allowed(const model::Table &t, const model::Step &s, std::string *why)
{
    // where gives the place at which the card can be picked up. Comparing it with s.from checks
    // both that the step names the right place and that nothing covers the card.
    const model::Place at = model::where(t, s.card);
    if (!(at == s.from)) {
        *why = "the card does not lie uncovered where the step takes it from";
        return false;
    }
    if (s.to.kind == FREE_CELL && t.cell[s.to.index] != NO_CARD) {
        *why = "the free cell is taken";
        return false;
    }
    if (s.to.kind == HOME_CELL) {
        // This is the plain home rule, looser than the automatic one: an empty cell takes any ace
        // (card numbers below 4), and otherwise the card must be exactly 4 above the top, as 2H =
        // 6 is above AH = 2. The other home cells do not matter.
        const int top = t.fillcell[s.to.index];
        if (!(top == NO_CARD ? s.card < 4 : s.card - top == 4)) {
            *why = "not the next card of that home cell";
            return false;
        }
    }
    if (s.to.kind == COLUMN && !model::check_comptable(t.top(s.to.index), s.card)) {
        *why = "does not fit the column";
        return false;
    }
    return true;
}

// What a drag takes and where exactly those cards may go.
TEST(Play, TheRunFromACardAndWhereItFits)
{
    // Two free cells and one column empty: capacity 3 x 2 = 6, into the
    // empty column 3.
    const model::Table t = build(layout({"KD 5D 4C 3D", "4S", "", "6S", "JH 10C", "9H", "KH", "2S"}, "KC KS"));
    // run depends on the card alone and fits on the destination as well, so a card can head a run
    // of 1 and still be refused. A run of 0 means the card cannot be picked up, and then no
    // destination fits.
    struct Case {
        const char *card;
        int run;
        model::Place to;
        bool fits;
    } cases[] = {
        {"3D", 1, {COLUMN, 3}, true},                                        // the last card alone into an empty column
        {"3D", 1, {COLUMN, 1}, false},                                       // its own column
        {"3D", 1, {COLUMN, 2}, true},                                        // onto 4S
        {"4C", 2, {COLUMN, 3}, true},                                        // part of the run, into the empty column
        {"5D", 3, {COLUMN, 4}, true},                                        // the whole run onto 6S
        {"5D", 3, {COLUMN, 3}, true},                                        // F + 1 = 3 into the empty column
        {"4C", 2, {FREE_CELL, 2}, false},                                    // two cards into a cell
        {"3D", 1, {FREE_CELL, 2}, true},  {"3D", 1, {FREE_CELL, 0}, false},  // taken
        {"KD", 0, {COLUMN, 3}, false},                                       // above the run
        {"10C", 1, {COLUMN, 6}, false},                                      // 9H does not take 10C
        {"9H", 1, {COLUMN, 5}, true},     {"2S", 1, {HOME_CELL, 0}, false},  // no ace home yet
        {"KC", 1, {COLUMN, 3}, true},                                        // a free cell card into the empty column
        {"AH", 0, {COLUMN, 3}, false},                                       // not in play
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.card) + " to " + model::describe(model::Move{cv(k.card), k.to}));
        EXPECT_EQ(model::run_from(t, cv(k.card)), k.run);
        EXPECT_EQ(model::run_fits(t, cv(k.card), k.to), k.fits);
        // drop_run changes the table it is given, so it works on a copy. The untouched t is then
        // what a refused drop is compared with: a refusal must leave nothing half moved.
        model::Table u = t;
        std::vector<model::Step> steps;
        EXPECT_EQ(model::drop_run(u, cv(k.card), k.to, &steps), k.fits);
        if (!k.fits) {
            EXPECT_EQ(u, t);
        }
    }
    // Three cards into the empty column is the free cells' limit; four are too many.
    const model::Table one_cell = build(layout({"6D 5S 4D 3C", "", "KD", "6S", "JH", "9H", "KH", "2S"}, "KC KS QD"));
    // Three cells are taken, so one is free and the limit into the empty column is 1 + 1 = 2. 4D
    // 3C goes, while 5S 4D 3C is one card too many.
    EXPECT_TRUE(model::run_fits(one_cell, cv("4D"), {COLUMN, 2}));
    EXPECT_FALSE(model::run_fits(one_cell, cv("5S"), {COLUMN, 2}));
}

// Every run within the capacity moves whole and alone, card by card by the
// rules, and comes back by undo: the head as the middle of a longer run.
TEST(Play, DropRunMovesExactlyTheRun)
{
    // Q of hearts down to the ace of spades, hearts and spades by turns.
    std::vector<int> full;
    // Odd ranks get suit 2 and even ranks suit 3: 11 gives 46, the queen of hearts, 10 gives 43,
    // the jack of spades, and 0 gives 3, the ace of spades.
    for (int r = 11; r >= 0; r--) full.push_back(r * 4 + (r % 2 == 1 ? 2 : 3));
    int checked = 0;
    // Tries every mix of F free cells, E empty columns, an occupied or empty destination, and run
    // lengths 1 to 12. An empty destination is one of the E columns, so it is only tried when E is
    // above 0.
    for (int f = 0; f <= 4; f++)
        for (int e = 0; e <= 3; e++)
            for (int to_empty = 0; to_empty <= (e > 0 ? 1 : 0); to_empty++)
                for (int n = 1; n <= 12; n++) {
                    const int head = full[12 - n];
                    // One rank above the head and of the other colour, taken from clubs or
                    // diamonds so that it can never be a card of the run. The queen of hearts, 46,
                    // gets KC, 48; the ace of spades, 3, gets 2D, 5.
                    const int dest_card = (head / 4 + 1) * 4 + (head % 4 == 2 ? 0 : 1);
                    std::set<int> used(full.begin(), full.end());
                    used.insert(dest_card);
                    // Filler for the other columns and the occupied cells, again clubs and
                    // diamonds only, so no card appears twice. At least 25 are left and at most 10
                    // are needed.
                    std::vector<int> spare;
                    for (int v = 0; v < 52; v++)
                        if (!used.count(v) && v % 4 <= 1) spare.push_back(v);
                    Layout l;
                    l.cols[1] = full;
                    l.cols[2] = to_empty ? std::vector<int>{} : std::vector<int>{dest_card};
                    // Runs on from the columns into the free cells, so each filler card is dealt
                    // once. The empty columns are the last ones, less the destination if that is
                    // empty: E = 3 with an empty destination leaves columns 7 and 8 bare.
                    size_t next = 0;
                    for (int c = 3; c <= 8; c++)
                        l.cols[c] = c > 8 - (e - to_empty) ? std::vector<int>{} : std::vector<int>{spare[next++]};
                    for (int i = 0; i < 4 - f; i++) l.cells[i] = spare[next++];
                    const model::Table start = build(l);
                    // Into an empty column only the free cells count, even when other columns are
                    // empty too. With F = 1 and E = 3 the limit is 2 there, against 2 x 4 = 8 onto
                    // a card.
                    const int cap = to_empty ? f + 1 : model::move_capacity(start);
                    SCOPED_TRACE("F " + std::to_string(f) + " E " + std::to_string(e) + " run " + std::to_string(n) +
                                 (to_empty ? " into an empty column" : ""));
                    const model::Place to{COLUMN, 2};
                    // The head is usually the middle of the twelve card run, yet the answer must
                    // count only from the head to the end.
                    ASSERT_EQ(model::run_from(start, head), n);
                    ASSERT_EQ(model::run_fits(start, head, to), n <= cap);
                    if (n > cap) continue;
                    model::Table t = start;
                    std::vector<model::Step> steps;
                    ASSERT_TRUE(model::drop_run(t, head, to, &steps));
                    // Replays the steps on a second table and checks each against the rules before
                    // it is made. drop_run could otherwise reach the right end through a step that
                    // no player could make.
                    model::Table walk = start;
                    for (const model::Step &s : steps) {
                        std::string why;
                        ASSERT_TRUE(step_allowed(walk, s, &why)) << model::describe(s) << ": " << why;
                        model::transfer(walk, s.card, s.to);
                    }
                    EXPECT_EQ(walk, t);
                    // The source must keep exactly the cards above the head. When n is 12 this is
                    // empty, and column 1 must end with length 0.
                    std::vector<int> want_src(full.begin(), full.end() - n);
                    std::vector<int> want_dest = l.cols[2];
                    want_dest.insert(want_dest.end(), full.end() - n, full.end());
                    EXPECT_EQ(std::vector<int>(t.card[1], t.card[1] + t.len[1]), want_src);
                    EXPECT_EQ(std::vector<int>(t.card[2], t.card[2] + t.len[2]), want_dest);
                    // Columns and cells used for parking must be as they were, so no card of the
                    // run may be left behind on the way.
                    for (int c = 3; c <= 8; c++)
                        EXPECT_EQ(std::vector<int>(t.card[c], t.card[c] + t.len[c]), l.cols[c]) << "column " << c;
                    for (int i = 0; i < 4; i++) EXPECT_EQ(t.cell[i], start.cell[i]) << "cell " << i;
                    EXPECT_EQ(model::undo(t, steps), start);
                    checked++;
                }
    // Guards against the loops skipping nearly everything. With the capacity rule above, 135 runs
    // go onto a card and 45 into an empty column, 180 in all.
    EXPECT_GT(checked, 100);
}


TEST(Play, RandomGamesStepByStepUndoAndLegalSteps)
{
    // A fixed seed makes the same games come up on every run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    int moves = 0, group_moves = 0, wins = 0;
    for (int game = 0; game < 300; game++) {
        model::Table t = model::deal(int(rng() % 32000) + 1);
        // Random play can shuffle cards to and fro without end, so a game stops after 200 turns if
        // it is neither won nor stuck.
        for (int turn = 0; turn < 200 && !model::is_won(t); turn++) {
            const std::vector<model::Move> legal = model::legal_moves(t);
            if (legal.empty()) break;
            // Mostly moves onto columns and home, so that play goes deep.
            model::Move m = legal[rng() % legal.size()];
            // A move into a free cell is drawn again up to three times. It can still be chosen,
            // which keeps such moves in the test and also ends the loop when nothing else is
            // legal.
            for (int tries = 0; tries < 3 && m.to.kind == FREE_CELL; tries++) m = legal[rng() % legal.size()];
            std::vector<model::Step> steps;
            const model::Table after = model::play(t, m, &steps);
            ASSERT_FALSE(steps.empty()) << model::describe(m);
            moves++;
            int drops = 0;
            // Follows the move one step at a time from t. Each step is checked, made, and taken
            // back on a copy, so a fault is pinned to a single step before the whole move is
            // compared with after.
            model::Table step_by_step = t;
            for (const model::Step &s : steps) {
                std::string why;
                ASSERT_TRUE(step_allowed(step_by_step, s, &why))
                    << model::describe(m) << ", step " << model::describe(s) << ": " << why << "\n"
                    << describe(step_by_step);
                const model::Table before = step_by_step;
                model::transfer(step_by_step, s.card, s.to);
                model::Table back = step_by_step;
                model::take_back(back, s);
                ASSERT_EQ(back, before) << "taking back " << model::describe(s);
                // Counts transfers onto columns only. A lone card makes at most one, and automatic
                // moves home make none, so more than one means that a group was moved.
                drops += s.to.kind == COLUMN;
            }
            ASSERT_EQ(step_by_step, after) << model::describe(m);
            ASSERT_EQ(model::undo(after, steps), t) << "undo of " << model::describe(m);
            // cards_left is kept as a running count, so it is compared with a fresh count of the
            // home cells after each move.
            ASSERT_EQ(int(after.cards_left), 52 - model::cards_home(after));
            group_moves += drops > 1;
            t = after;
        }
        wins += model::is_won(t);
    }
    // The random play reached what the test is about.
    EXPECT_GT(moves, 10000);
    // Without these lower bounds a change that ended games early would let the test pass having
    // checked almost nothing.
    EXPECT_GT(group_moves, 500);
    std::printf("%d moves, %d group moves, %d games won\n", moves, group_moves, wins);
}

// --- The model against the real game ---------------------------------------

class ModelAndGame : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // null dat.
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
    }
};

// Selects a card by clicking where it lies, looked up afresh in the game's current layout. Only
// the last card of a column or a card in a free cell is clicked; for any other nothing happens, so
// callers check card_selected afterwards.
void select_card(int v)
{
    const Layout l = current_layout();
    for (int c = 1; c <= 8; c++)
        if (!l.cols[c].empty() && l.cols[c].back() == v) return click_column(c);
    for (int i = 0; i < 4; i++)
        if (l.cells[i] == v) return click_cell(i);
}

// The targets the game offers the selected card, in the model's terms.
std::set<std::string> offered_by_game(int v)
{
    // Targets are collected as text in a set, so their order and any repeats do not matter when
    // they are compared with the model's moves.
    std::set<std::string> out;
    // The target lists are filled from index 1. Cell numbers run from 0 to 7 in one sequence: 0 to
    // 3 are free cells, and 4 to 7 are home cells, so 5 becomes home cell 1.
    for (int i = 1; i <= drop_targets.target_cell_count; i++) {
        const model::Place p = drop_targets.target_cells[i] < 4
                                   ? model::Place{FREE_CELL, drop_targets.target_cells[i]}
                                   : model::Place{HOME_CELL, drop_targets.target_cells[i] - 4};
        out.insert(model::describe(model::Move{v, p}));
    }
    for (int i = 1; i <= drop_targets.target_column_count; i++) {
        // The list holds positions in form, not column numbers. A placeholder stands for an empty
        // column and knows its column; a card is instead looked up by value in the table, and one
        // that lies in no column adds nothing.
        const Widget &w = form[drop_targets.target_columns[i]];
        if (w.kind == KIND_PLACEHOLDER) {
            out.insert(model::describe(model::Move{v, {COLUMN, w.col}}));
            continue;
        }
        // A card in a free cell may be listed, but its drop zone is empty.
        for (int c = 1; c <= 8; c++)
            for (int r = 0; r < CARD_ROWS; r++)
                if (current_table().card[c][r] == w.value) out.insert(model::describe(model::Move{v, {COLUMN, c}}));
    }
    return out;
}

TEST_F(ModelAndGame, EachKindOfMoveLeavesTheGameWithTheModelsTable)
{
    for (const StepCase &k : step_cases()) {
        SCOPED_TRACE(k.name);
        lay_out(dat, k.start);
        const model::Table start = current_table();
        // The laid out game must match the model's table before anything is clicked, or a
        // difference at the end could come from the setup rather than from the move.
        ASSERT_EQ(start, build(k.start)) << describe(start);
        select_card(k.move.card);
        ASSERT_EQ(global.card_selected, 1);
        if (k.move.to.kind == COLUMN)
            drop_on_column(k.move.to.index);
        else
            drop_on_cell(k.move.to.kind == FREE_CELL ? k.move.to.index : 4 + k.move.to.index);
        // start was read before the clicks, so the model plays from the same position that the
        // game did.
        const model::Table expected = model::play(start, k.move);
        const model::Table seen = current_table();
        EXPECT_EQ(seen, expected) << "game:\n" << describe(seen) << "model:\n" << describe(expected);
    }
}

TEST_F(ModelAndGame, RandomGamesThroughTheClicksKeepTheModelsTable)
{
    std::mt19937 rng(7031);
    int checked_targets = 0;
    for (int game = 0; game < 40; game++) {
        const int number = int(rng() % 32000) + 1;
        SCOPED_TRACE("deal " + std::to_string(number));
        deal_game(number);
        model::Table t = current_table();
        // The deal itself is compared first: the same number must give the same table in the game
        // and in the model.
        ASSERT_EQ(t, model::deal(number));
        for (int turn = 0; turn < 120 && current_table().cards_left > 0; turn++) {
            const std::vector<model::Move> legal = model::legal_moves(t);
            if (legal.empty()) break;
            model::Move m = legal[rng() % legal.size()];
            for (int tries = 0; tries < 3 && m.to.kind == FREE_CELL; tries++) m = legal[rng() % legal.size()];
            select_card(m.card);
            ASSERT_EQ(global.card_selected, 1) << model::describe(m);
            // Compared on every fourth turn, before the drop, while the card is still selected.
            // The pointer is moved a little and two passes are run before the targets are read.
            if (turn % 4 == 0) {
                // The drop cursors the game offers are the model's legal moves.
                set_pointer(mouse_x + 2, mouse_y + 2);
                run_passes(2);
                // The legal moves cover all cards, but the game offers targets for the selected
                // one only, so the others are filtered out.
                std::set<std::string> expected;
                for (const model::Move &o : legal)
                    if (o.card == m.card) expected.insert(model::describe(o));
                ASSERT_EQ(offered_by_game(m.card), expected) << describe(t);
                checked_targets++;
            }
            if (m.to.kind == COLUMN)
                drop_on_column(m.to.index);
            else
                drop_on_cell(m.to.kind == FREE_CELL ? m.to.index : 4 + m.to.index);
            // The model has to play from t before the next line replaces it with the game's table.
            // As the two must then be equal, the following turn starts from a position both agree
            // on.
            const model::Table expected = model::play(t, m);
            t = current_table();
            ASSERT_EQ(t, expected) << "after " << model::describe(m) << "\ngame:\n"
                                   << describe(t) << "model:\n"
                                   << describe(expected);
        }
    }
    // A full game of 120 turns gives 30 comparisons, so 40 games give at most 1200. More than 400
    // means an average above 10 a game.
    EXPECT_GT(checked_targets, 400);
}

}  // namespace
