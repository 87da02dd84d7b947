// Dragging cards and double-clicking them through real main-loop passes:
// the moves they make, the slide back, the picture while and after a card
// is held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/cards.h"
#include "harness.h"
#include "render/animation.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "shell/input.h"
#include "state/state.h"
#include "state/widgets.h"
#include "table_oracle.h"
#include "tables.h"
#include "ui/card_drag.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

// Time in milliseconds as the double-click code sees it. It moves only when a test adds to it, so
// the gap between two clicks is exact however slowly the test runs. It is not set back between
// tests.
long long fake_now = 1000000;
long long fake_clock() { return fake_now; }
// The answer given to the game when it asks whether the pointer has left the window. A test that
// sets it must put it back before it goes on.
bool outside = false;
bool fake_outside() { return outside; }

// The positions of the animation steps, in order, since the last clear. Tests clear it just before
// the event they examine, so that front and back are the first and last step of that one flight.
std::vector<std::pair<int, int>> flight;
void record_flight(int x, int y) { flight.push_back({x, y}); }

// A place on the table named by its role, turned into pixels by spot_x and spot_y at the time of
// use. The pixels depend on the cards then lying there, so they have to be worked out after
// lay_out.
struct Spot {
    char kind;  // 'c' column, 'r' a row of a column, 'f' free cell, 'h' home cell, 'p' a point
    int n;      // column 1-8, cell 0-3, or x for 'p'
    int y = 0;  // y for 'p', the row for 'r'
};
int spot_x(const Spot &s)
{
    if (s.kind == 'c' || s.kind == 'r') return column_point_x(s.n);
    if (s.kind == 'f') return cell_point_x(s.n);
    // The cell points are numbered through both groups, so home cell 0 is point 4 and home cell 3
    // is point 7.
    if (s.kind == 'h') return cell_point_x(4 + s.n);
    return s.n;
}
// A column ('c') is pointed at through column_point_y, a row ('r') at half a row step below that
// row's top, where the next card does not yet cover it. Rows count from 0: in "KH 5D 4C 3D" row 1
// is 5D and row 2 is 4C.
int spot_y(const Spot &s)
{
    if (s.kind == 'c') return column_point_y(s.n);
    // The visible strip of a covered card.
    if (s.kind == 'r') return row_y(s.n, s.y) + row_step(s.n) / 2;
    if (s.kind == 'f') return cell_point_y(s.n);
    if (s.kind == 'h') return cell_point_y(4 + s.n);
    return s.y;
}

// Builds a Layout from card names. Index 0 of cols is skipped, and a null entry becomes an empty
// column or the value 99 of an empty cell. It also builds the expected tables, so a laid out table
// and a wanted one can be compared directly.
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

// Each test drives the real main loop with an injected pointer, button and keys. SetUp puts the
// clock, the window test and the animation hook under the test's control; the helpers then press,
// move and release with passes in between, and table_as_recorded closes most checks.
class CardDrag : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    // Works out how the table should look from the records and reports where the picture differs.
    // It has to be reset with the data file of the current boot before it is asked.
    TableOracle oracle;

    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        double_click_clock = fake_clock;
        pointer_outside_window = fake_outside;
        // A test that stopped early may have left this true, and the next card lifted would slide
        // back at once.
        outside = false;
        oracle.reset(dat);
        animation_step_hook = record_flight;
        flight.clear();
        watch_steps();
    }
    // Runs after a failed ASSERT as well, when a card may still be held or a key still waiting.
    // Hooks, keys and the button are all put back, so that the next test does not start in the
    // middle of a drag.
    void TearDown() override
    {
        animation_step_hook = nullptr;
        step_hook = nullptr;
        clear_injected_keys();
        release_left();
    }

    // Press at `from`, move in `steps` passes to `to` (held there a pass), no release.
    void press_and_move(const Spot &from, const Spot &to, int steps = 6)
    {
        // Both ends are fixed before the press, so that nothing the press changes can shift the
        // path.
        const int fx = spot_x(from), fy = spot_y(from), tx = spot_x(to), ty = spot_y(to);
        set_pointer(fx, fy);
        run_passes(1);
        press_left();
        run_passes(1);
        // Multiplying before dividing makes the last step land exactly on the target. From x 100
        // to 160 in 6 steps the pointer goes 110, 120 and so on to 160. The pass after each step
        // lets the loop see every position, as with a real hand.
        for (int i = 1; i <= steps; i++) {
            set_pointer(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
            run_passes(1);
        }
        run_passes(1);
    }
    void drag(const Spot &from, const Spot &to)
    {
        press_and_move(from, to);
        // Whatever flew up to now is dropped; only the steps that follow the release stay in the
        // record.
        flight.clear();
        release_left();
        run_passes(2);
    }
    // One click at the present pointer position. The pass between press and release is needed for
    // the loop to see the button down. Two calls with fake_now moved on in between make a
    // double-click or two separate clicks, depending on the gap.
    void press_release()
    {
        press_left();
        run_passes(1);
        release_left();
        run_passes(2);
    }

    // The picture after a drag: the records drawn, the pointer on top, nothing selected.
    void table_as_recorded(const char *when)
    {
        // This helper is called several times in a test, so the trace is what tells a failure's
        // place.
        SCOPED_TRACE(when);
        bool squeezed = false;
        // The checks that return text give an empty string when there is nothing to report, so a
        // failure prints the faults themselves. squeezed is only there because the call wants it;
        // its value is not looked at.
        EXPECT_EQ(oracle.faults(&squeezed), "");
        EXPECT_EQ(pointer_faults(), "");
        EXPECT_EQ(lifted_card_widget(), -1);
        EXPECT_EQ(step_faults(), "");
        std::string why;
        EXPECT_TRUE(table_consistent(&why)) << why;
    }
};

// A macro and not an array, because an array member can be initialized from a braced list but not
// from another array. It serves for home cells as well as for free cells.
#define NO_CELLS                                                                                                       \
    {                                                                                                                  \
        nullptr, nullptr, nullptr, nullptr                                                                             \
    }

// A table, one drag and the table expected after it. Every part of the after table is written out,
// including the cards that should not have moved, so a card that strays anywhere shows up.
struct DragCase {
    const char *name;
    const char *cols[9];
    const char *cells[4];
    const char *home[4];
    Spot from, to;
    const char *after_cols[9];
    const char *after_cells[4];
    const char *after_home[4];
    // False when the cards must slide back; the after table then repeats the first one.
    bool moves;
};

TEST_F(CardDrag, ReleaseMakesTheClickMoveOrSlidesBack)
{
    // Into an empty column the limit is lower than onto a card, since that column cannot be used
    // for parking. With one free cell only 1 + 1 = 2 cards go there, so 5D 4C 3D comes back. Onto
    // 9H the pair 8S 7D goes without any free cell, as the empty column serves for parking: 1 * 2
    // = 2 cards.
    const DragCase cases[] = {
        {"onto a column",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {'c', 1},
         {'c', 2},
         {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         true},
        {"into a free cell",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {'c', 1},
         {'f', 2},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, nullptr, "7D", nullptr},
         NO_CELLS,
         true},
        {"onto its home cell",
         {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"4S", nullptr, nullptr, nullptr},
         {'c', 1},
         {'h', 0},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"5S", nullptr, nullptr, nullptr},
         true},
        {"onto an empty column",
         {nullptr, "7D", "KD QH", "QC", "8D", "JC", "JD", "10C", ""},
         NO_CELLS,
         NO_CELLS,
         {'c', 2},
         {'c', 8},
         {nullptr, "7D", "KD", "QC", "8D", "JC", "JD", "10C", "QH"},
         NO_CELLS,
         NO_CELLS,
         true},
        {"from a free cell onto a column",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS,
         {'f', 0},
         {'c', 2},
         {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         true},
        {"a run with its capacity, taken by its upper card: no free cell, one empty column",
         {nullptr, "KH 8S 7D", "9H", "", "QC", "QD", "JC", "JD", "10S"},
         {"KC", "KD", "KS", "QS"},
         NO_CELLS,
         {'r', 1, 1},
         {'c', 2},
         {nullptr, "KH", "9H 8S 7D", "", "QC", "QD", "JC", "JD", "10S"},
         {"KC", "KD", "KS", "QS"},
         NO_CELLS,
         true},
        {"onto a column that does not take it",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {'c', 1},
         {'c', 3},
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         false},
        {"onto a home cell that does not take it",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {'c', 1},
         {'h', 1},
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         false},
        {"onto the bare table below the columns",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         {'c', 1},
         {'p', 300, 500},
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         NO_CELLS,
         false},
        {"a free cell card onto a card that does not take it",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS,
         {'f', 0},
         {'c', 4},
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"7D", nullptr, nullptr, nullptr},
         NO_CELLS,
         false},
        // What is held is what moves: two free cells and one column empty.
        {"the last card of a run alone into an empty column",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'c', 1},
         {'c', 8},
         {nullptr, "KH 5D 4C", "5H", "6S", "4S", "QC", "QD", "JC", "3D"},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         true},
        {"the last card of a run alone onto a column that takes only it",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'c', 1},
         {'c', 4},
         {nullptr, "KH 5D 4C", "5H", "6S", "4S 3D", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         true},
        {"a run taken by its middle card onto a column",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'r', 1, 2},
         {'c', 2},
         {nullptr, "KH 5D", "5H 4C 3D", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         true},
        {"a run taken by its middle card into an empty column",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'r', 1, 2},
         {'c', 8},
         {nullptr, "KH 5D", "5H", "6S", "4S", "QC", "QD", "JC", "4C 3D"},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         true},
        {"a whole run by its head onto a column",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'r', 1, 1},
         {'c', 3},
         {nullptr, "KH", "5H", "6S 5D 4C 3D", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         true},
        {"the last card alone over the column its run's head fits: back",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'c', 1},
         {'c', 3},
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         false},
        {"part of a run over a column that takes only its last card: back",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'r', 1, 2},
         {'c', 4},
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         false},
        {"a run over an empty free cell: back",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         {'r', 1, 2},
         {'f', 2},
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", nullptr, nullptr},
         NO_CELLS,
         false},
        {"three cards into an empty column with one free cell: back",
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", "QS", nullptr},
         NO_CELLS,
         {'r', 1, 1},
         {'c', 8},
         {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""},
         {"KC", "KS", "QS", nullptr},
         NO_CELLS,
         false},
    };
    for (const DragCase &k : cases) {
        SCOPED_TRACE(k.name);
        lay_out(dat, make_layout(k.cols, k.cells, k.home));
        // Checked before the drag too, so that a fault found afterwards belongs to the drag and
        // not to the layout.
        table_as_recorded("laid out");
        const Layout before = current_layout();
        press_and_move(k.from, k.to);
        ASSERT_EQ(global.card_selected, 1);
        // Without a lifted card the widget index below would be -1 and form would be read outside
        // its entries.
        ASSERT_GE(lifted_card_widget(), 0) << "the card was not lifted";
        const int w = lifted_card_widget();
        // While a card is held its record keeps the place it was taken from. Both values must be
        // read before the release, because a move rewrites the record.
        const int home_x = form[w].x, home_y = form[w].y;
        // A run is put down where it was taken and travels from there.
        const int bottom = global.selected_widget;
        // The selection is always the last card of the column, while the lifted widget is the
        // uppermost held one. If 4C 3D is taken from 5D 4C 3D, w is 4C and bottom is 3D; for a
        // single card the two are equal.
        const bool run = bottom != w;
        const int bottom_x = form[bottom].x, bottom_y = form[bottom].y;
        // Where the card is held: its own place shifted by as much as the pointer moved. A card at
        // x 50, grabbed at 80 and carried to 200, is held at 50 + 200 - 80 = 170.
        const int lx = home_x + spot_x(k.to) - spot_x(k.from), ly = home_y + spot_y(k.to) - spot_y(k.from);
        flight.clear();
        release_left();
        run_passes(2);
        const Layout want = make_layout(k.after_cols, k.after_cells, k.after_home);
        const Layout got = current_layout();
        EXPECT_TRUE(got == want) << "got\n" << describe(got) << "wanted\n" << describe(want);
        // Also compared with the table as read before the drag, so the case does not rest on the
        // written expectation alone.
        if (!k.moves) {
            EXPECT_TRUE(got == before);
        }
        EXPECT_EQ(global.card_selected, 0);
        // The active widgets are at 1 to active_number - 1. A state other than 0 on any of them
        // would be a card still marked after the selection is gone.
        for (int p = 1; p < active_number; p++) EXPECT_EQ(form[activeform[p]].state, 0);
        // The flight starts where the card was held and, back, ends at its
        // place; held right over its new place it has no flight at all.
        if (flight.empty()) {
            // Only a move may do without a flight, and only if the card's new place is exactly
            // where it was held. A card that goes back has a way to travel.
            EXPECT_TRUE(k.moves);
            EXPECT_EQ(form[w].x, lx);
            EXPECT_EQ(form[w].y, ly);
            table_as_recorded("after the drag");
            continue;
        }
        // The hook reports a position only once a step has been made, so the first one is already
        // off the start. The checks below allow 2 * e + 2 pixels for x and y together: with a step
        // length of 8 that is 18.
        const int e = animation_step_length();
        // A moved run starts with its last card, from that card's place in the column and not from
        // under the pointer. The end of the flight is not checked here, because several cards
        // travel one after the other.
        if (run && k.moves) {
            EXPECT_LE(std::abs(flight.front().first - bottom_x) + std::abs(flight.front().second - bottom_y), 2 * e + 2)
                << "first step at " << flight.front().first << "," << flight.front().second;
            table_as_recorded("after the drag");
            continue;
        }
        EXPECT_LE(std::abs(flight.front().first - lx) + std::abs(flight.front().second - ly), 2 * e + 2)
            << "first step at " << flight.front().first << "," << flight.front().second << ", held at " << lx << ","
            << ly;
        // The last step of a slide back must be the very place the card was taken from, not just
        // near it.
        if (!k.moves) {
            EXPECT_EQ(flight.back().first, home_x);
            EXPECT_EQ(flight.back().second, home_y);
        }
        table_as_recorded("after the drag");
    }
}

// A dragged move and a double-clicked one are each one move for undo; a
// drag that came back is none.
TEST_F(CardDrag, DraggedMovesAreTakenBackLikeClickedOnes)
{
    // 7D fits 8C in column 2 but not QC in column 3. 4S has no home cell to go to, so a
    // double-click sends it to free cell 0.
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D 4S"};
    const char *none[4] = NO_CELLS;
    lay_out(dat, make_layout(cols, none, none));
    const Layout dealt = current_layout();
    drag({'c', 1}, {'c', 3});
    EXPECT_EQ(undo_depth(), 0) << "a drag that came back was booked";
    drag({'c', 1}, {'c', 2});
    set_pointer(column_point_x(8), column_point_y(8));
    run_passes(1);
    press_release();
    // 100 ms is short enough for the two clicks to count as one double-click.
    fake_now += 100;
    press_release();
    // One for the drag and one for the double-click; its first click only selects and is not
    // booked.
    ASSERT_EQ(undo_depth(), 2);
    EXPECT_EQ(current_layout().cells[0], cv("4S"));
    // Undo goes backwards: first 4S returns from the free cell, then 7D from column 2.
    undo_last_move(dat);
    undo_last_move(dat);
    EXPECT_TRUE(current_layout() == dealt) << describe(current_layout());
    EXPECT_EQ(step_faults(), "");
    table_as_recorded("after both undone");
}

TEST_F(CardDrag, EscOrLeavingTheWindowSlidesTheCardBack)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *none[4] = NO_CELLS;
    // Both ways of breaking off must leave the same result, so they share all the checks.
    for (int way = 0; way < 2; way++) {
        SCOPED_TRACE(way == 0 ? "Esc" : "off the window");
        lay_out(dat, make_layout(cols, none, none));
        const Layout before = current_layout();
        // Held over a column that takes it, the drop arrow showing.
        press_and_move({'c', 1}, {'c', 2});
        ASSERT_GE(lifted_card_widget(), 0);
        // Shows that letting go here would have made a move. Without it, a card that came back
        // could simply have been over the wrong place.
        EXPECT_EQ(flag.drop_target, DROP_COLUMN);
        if (way == 0) {
            press_key(KEY_ESC, 27);
        } else {
            // Stays true for the passes that follow and is put back before the release, so that
            // the release is seen with the pointer inside.
            outside = true;
        }
        run_passes(2);
        outside = false;
        EXPECT_EQ(lifted_card_widget(), -1);
        EXPECT_EQ(global.card_selected, 0);
        // The target has to be forgotten with the card, or the later release could still act on
        // it.
        EXPECT_EQ(flag.drop_target, DROP_NONE);
        // The button goes up over the target afterwards: nothing more happens.
        release_left();
        run_passes(2);
        EXPECT_TRUE(current_layout() == before) << describe(current_layout());
        EXPECT_EQ(global.card_selected, 0);
        // A dialog is open when dialog_record is above 0. The Esc that ends a drag must be used up
        // by it.
        EXPECT_LE(dialog_record, 0) << "Esc reached the keyboard commands";
        table_as_recorded("after the slide back");
    }
}

// Keys while the button is held: before the card lifts a dialog may open,
// and then the card stays put; once it is lifted, keys wait.
TEST_F(CardDrag, KeysWhileTheButtonIsHeld)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *none[4] = NO_CELLS;
    lay_out(dat, make_layout(cols, none, none));
    set_pointer(column_point_x(1), column_point_y(1));
    run_passes(1);
    press_left();
    run_passes(1);
    // The pointer has not moved since the press, so the card is selected but not lifted and the
    // key still gets through.
    press_key(KEY_F5, 0);
    run_passes(2);
    ASSERT_GT(dialog_record, 0) << "F5 opened no dialog";
    // 40 pixels each way is far beyond DRAG_THRESHOLD, so only the open dialog keeps the card
    // down.
    set_pointer(column_point_x(1) + 40, column_point_y(1) + 40);
    run_passes(2);
    EXPECT_EQ(lifted_card_widget(), -1) << "a card lifted over the dialog";
    release_left();
    run_passes(2);
    // Closes the dialog; the second half needs a table that takes clicks again.
    press_key(KEY_ESC, 27);
    run_passes(2);
    ASSERT_LE(dialog_record, 0);

    // The dialog left the card selected: a click takes the selection off.
    if (global.card_selected == 1) click_column(1);
    // A press on a card that is already selected would count towards taking the selection off, so
    // the second drag has to start without one.
    ASSERT_EQ(global.card_selected, 0);

    // Lifted: F2 (a new game) does nothing under the held card.
    const Layout before = current_layout();
    // JC in column 5 does not take 7D. The release therefore sends the card back, and any change
    // to the table would come from F2.
    press_and_move({'c', 1}, {'c', 5});
    ASSERT_GE(lifted_card_widget(), 0);
    press_key(KEY_F2, 0);
    run_passes(2);
    EXPECT_LE(dialog_record, 0);
    release_left();
    run_passes(2);
    EXPECT_TRUE(current_layout() == before) << describe(current_layout());
    table_as_recorded("after the keys");
}

// The window's close button while a card is held: the question waits until
// the card has landed. A peek held with the right button keeps the card from
// lifting; the peek puts its column back when let go.
TEST_F(CardDrag, CloseButtonAndPeekWhileDragging)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    // The drop must still make its move although the close button was pressed in the middle of it.
    const char *moved[9] = {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *none[4] = NO_CELLS;
    lay_out(dat, make_layout(cols, none, none));
    press_and_move({'c', 1}, {'c', 2});
    ASSERT_GE(lifted_card_widget(), 0);
    // The card is over 8C, which takes it, when the request comes. The request must neither drop
    // the card nor be dropped itself: it shows after the release as a DIALOG_QUIT.
    close_button_pressed();
    run_passes(3);
    EXPECT_GE(lifted_card_widget(), 0) << "the close button let go of the card";
    EXPECT_LE(dialog_record, 0) << "a question opened over the held card";
    release_left();
    run_passes(3);
    EXPECT_TRUE(current_layout() == make_layout(moved, none, none)) << describe(current_layout());
    ASSERT_GT(dialog_record, 0) << "the close button was forgotten";
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    // Esc answers the question with no, so the test can go on with a fresh table.
    press_key(KEY_ESC, 27);
    run_passes(2);
    ASSERT_LE(dialog_record, 0);
    table_as_recorded("after the close button");
    lay_out(dat, make_layout(cols, none, none));
    const Layout before = current_layout();

    ASSERT_EQ(global.card_selected, 0);
    // The peek is started before the left press and lasts through the whole movement, over the
    // same column the card would be lifted from.
    press_right_on(1, 0);
    press_and_move({'c', 1}, {'c', 2});
    // The press still works as a click; only the lifting is held back.
    EXPECT_EQ(global.card_selected, 1);
    EXPECT_EQ(lifted_card_widget(), -1) << "lifted under a peek";
    release_right_button();
    release_left();
    run_passes(2);
    // Moves the clock well past the double-click limit. Otherwise the next click could pair with
    // the press above and send 7D to a free cell instead of just taking the selection off.
    fake_now += 10 * DOUBLE_CLICK_MS;
    click_column(1);
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_TRUE(current_layout() == before) << describe(current_layout());
    table_as_recorded("after the peek");
}

TEST_F(CardDrag, SmallMovesStayAClick)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *none[4] = NO_CELLS;
    lay_out(dat, make_layout(cols, none, none));
    // Four pixels each way is still a click: the card stays selected in its place.
    press_and_move({'c', 1}, {'p', column_point_x(1) + DRAG_THRESHOLD, column_point_y(1) - DRAG_THRESHOLD}, 4);
    // The threshold itself still belongs to the click: the card may lift only when the pointer
    // goes further than DRAG_THRESHOLD.
    EXPECT_EQ(lifted_card_widget(), -1);
    release_left();
    run_passes(2);
    EXPECT_EQ(global.card_selected, 1);
    table_as_recorded("selected by a shaky click");
    // ... and the second click drops it as ever.
    fake_now += DOUBLE_CLICK_MS + 1;
    // The clock is one millisecond past the limit, so this click cannot be the second half of a
    // double-click and has to be an ordinary drop.
    drop_on_column(2);
    const char *after[9] = {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"};
    EXPECT_TRUE(current_layout() == make_layout(after, none, none)) << describe(current_layout());
    table_as_recorded("dropped by click");
}

TEST_F(CardDrag, AFastFlickKeepsCardPointerAndTableWhole)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC QS", "QD", "JC", "JD", "10C", "10D"};
    const char *cells[4] = {"2H", nullptr, nullptr, nullptr};
    const char *none[4] = NO_CELLS;
    lay_out(dat, make_layout(cols, cells, none));
    // Looked up before the press, so the loop below can insist that the same widget stays lifted
    // through all the jumps.
    const int w = widget_of_card(cv("7D"));
    const int px = column_point_x(1), py = column_point_y(1);
    set_pointer(px, py);
    run_passes(1);
    press_left();
    run_passes(1);
    // Big jumps, one pass each, over columns, cells, the menu bar and back.
    const int jumps[][2] = {{600, 500}, {30, 40}, {620, 150}, {300, 300}, {20, 480}, {500, 60}, {px + 9, py}};
    BITMAP *face = dat_bitmap(dat, cv("7D"));
    // Pixels of the mask colour are transparent. The table shows through them, so they cannot be
    // compared with the card's face.
    const int mask = bitmap_mask_color(face);
    for (const auto &j : jumps) {
        set_pointer(j[0], j[1]);
        run_passes(1);
        SCOPED_TRACE("pointer at " + std::to_string(j[0]) + "," + std::to_string(j[1]));
        // A jump may pass over dialog and menu areas or places that take the card, yet with the
        // button down nothing may let go of it or exchange it.
        ASSERT_EQ(lifted_card_widget(), w);
        EXPECT_EQ(pointer_faults(), "");
        // The card whole where the pointer holds it, but under the pointer.
        const int cx = form[w].x + j[0] - px, cy = form[w].y + j[1] - py;
        // The place where the pointer is drawn at present, in the largest size it can have. Card
        // pixels inside it may be covered and are left out.
        const Box pointer_box{mouse1.saved_x, mouse1.saved_y, POINTER_MAX_W, POINTER_MAX_H};
        int wrong = 0;
        for (int y = 0; y < CARD_H; y++)
            for (int x = 0; x < CARD_W; x++) {
                const int c = getpixel(face, x, y);
                if (c == mask || pointer_box.has(cx + x, cy + y)) continue;
                // Some jumps push the card partly over the edge. Allegro's getpixel gives -1
                // outside a bitmap, which would count as a wrong pixel.
                if (cx + x < 0 || cy + y < 0 || cx + x >= SCREEN_W || cy + y >= SCREEN_H) continue;
                // The buffer and the screen are both read: a card drawn correctly in dblbuffer but
                // not copied out, or painted on the screen alone, counts as wrong.
                if (getpixel(dblbuffer, cx + x, cy + y) != c || getpixel(screen, cx + x, cy + y) != c) wrong++;
            }
        EXPECT_EQ(wrong, 0) << "card pixels wrong";
        // Everywhere else the table as the records draw it, no trails: the
        // card's own place and the held card aside.
        bool squeezed = false;
        // With the top of the card at 60 or higher up, only the pointer and the card's own pixels
        // are checked for that jump.
        if (cy > 60) {
            EXPECT_EQ(
                oracle.faults(&squeezed, {Box{form[w].x, form[w].y, CARD_W, CARD_H}, Box{cx, cy, CARD_W, CARD_H}}), "");
        }
    }
    // The last jump left the pointer 9 pixels beside the starting point, so the card is let go
    // over its own column and has no move to make.
    release_left();
    run_passes(2);
    EXPECT_EQ(global.card_selected, 0);
    table_as_recorded("after the flick");
}

TEST_F(CardDrag, DoubleClickSendsHomeOrToAFreeCell)
{
    struct Case {
        const char *name;
        const char *cols[9];
        const char *cells[4];
        const char *home[4];
        Spot at;
        // The time from the first click to the second. DOUBLE_CLICK_MS itself still makes a
        // double-click, one millisecond more does not; the cases test both sides.
        long long gap_ms;
        const char *after_cols[9];
        const char *after_cells[4];
        const char *after_home[4];
        // 0 in every case: whether the card goes home, goes to a cell or stays, the second click
        // ends the selection.
        int selected_after;
    };
    // The order of choice shows in the cases: home comes first, then the lowest empty free cell.
    // With 2C in cell 0, 7D goes to cell 1. A card already in a free cell is not moved to another
    // one.
    const Case cases[] = {
        {"home when it may go",
         {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {nullptr, "4S", nullptr, nullptr},
         {'c', 1},
         100,
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {nullptr, "5S", nullptr, nullptr},
         0},
        {"to the first empty free cell else",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"2C", nullptr, nullptr, nullptr},
         NO_CELLS,
         {'c', 1},
         DOUBLE_CLICK_MS,
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"2C", "7D", nullptr, nullptr},
         NO_CELLS,
         0},
        {"from a free cell home",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, "5S", nullptr, nullptr},
         {"4S", nullptr, nullptr, nullptr},
         {'f', 1},
         50,
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {"5S", nullptr, nullptr, nullptr},
         0},
        {"a free cell card that may not go home stays, deselected",
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, "7D", nullptr, nullptr},
         NO_CELLS,
         {'f', 1},
         50,
         {nullptr, "KH", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {nullptr, "7D", nullptr, nullptr},
         NO_CELLS,
         0},
        {"no free cell and no home: a click, deselected",
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"2C", "3C", "4C", "5C"},
         NO_CELLS,
         {'c', 1},
         100,
         {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         {"2C", "3C", "4C", "5C"},
         NO_CELLS,
         0},
        {"a slow second click only deselects",
         {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {nullptr, "4S", nullptr, nullptr},
         {'c', 1},
         DOUBLE_CLICK_MS + 1,
         {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"},
         NO_CELLS,
         {nullptr, "4S", nullptr, nullptr},
         0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        lay_out(dat, make_layout(k.cols, k.cells, k.home));
        set_pointer(spot_x(k.at), spot_y(k.at));
        run_passes(1);
        press_release();
        // The first click alone must select; if it did not, the second would be tested from the
        // wrong state.
        ASSERT_EQ(global.card_selected, 1);
        fake_now += k.gap_ms;
        press_release();
        const Layout want = make_layout(k.after_cols, k.after_cells, k.after_home);
        EXPECT_TRUE(current_layout() == want) << "got\n" << describe(current_layout()) << "wanted\n" << describe(want);
        EXPECT_EQ(global.card_selected, k.selected_after);
        EXPECT_EQ(flag.drop_target, DROP_NONE);
        table_as_recorded("after the double-click");
        // Cases share one clock, so the gap before the next one is made long enough that its first
        // click cannot pair with the last click here.
        fake_now += 10 * DOUBLE_CLICK_MS;
    }
}

TEST_F(CardDrag, APressThatMovedIsNoDoubleClick)
{
    const char *cols[9] = {nullptr, "KH 5S", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *none[4] = NO_CELLS;
    // With 4S at home a real double-click would send 5S there. An unchanged table therefore proves
    // that the two presses were not paired.
    const char *home[4] = {nullptr, "4S", nullptr, nullptr};
    lay_out(dat, make_layout(cols, none, home));
    const Layout before = current_layout();
    set_pointer(column_point_x(1), column_point_y(1));
    run_passes(1);
    press_release();
    // The second press comes 6 pixels away, still on the card: a click.
    set_pointer(column_point_x(1) + DRAG_THRESHOLD + 2, column_point_y(1));
    run_passes(1);
    // 50 ms is well within the limit, which leaves the distance of the two presses as the only
    // thing that separates them.
    fake_now += 50;
    press_release();
    EXPECT_TRUE(current_layout() == before) << describe(current_layout());
    // The second press is a plain click on the selected card and takes the selection off.
    EXPECT_EQ(global.card_selected, 0);
    table_as_recorded("after two separate clicks");
}

}  // namespace
namespace {

// The same four empty entries as NO_CELLS, but as an array, so that it can be passed to
// make_layout directly.
const char *const NO_CARDS[4] = {nullptr, nullptr, nullptr, nullptr};
// Each card of the run 5D 4C 3D has a column that takes it and no other: 6S takes 5D, 5H takes 4C
// and 4S takes 3D. Column 8 is empty. Where the cards may go thus tells which of them are held.
const char *const RUN_COLS[9] = {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", ""};

// The held cards are drawn whole where the pointer holds them (under the
// pointer only), each as it lies in the column; the rest is the table.
void held_cards_drawn(DATAFILE *dat, TableOracle &oracle, const std::vector<int> &values)
{
    int hx = 0, hy = 0, hw = 0, hh = 0;
    // The place of the uppermost held card on the screen; the records still give the places in the
    // column.
    lifted_card_place(&hx, &hy);
    lifted_cards_size(&hw, &hh);
    const int head = lifted_card_widget();
    // In a helper this leaves only the helper, so the calling test goes on with its next check.
    ASSERT_GE(head, 0);
    const Box pointer_box{mouse1.saved_x, mouse1.saved_y, POINTER_MAX_W, POINTER_MAX_H};
    // Lower cards lie on top: the last one drawn whole, each above it down
    // to where the next begins.
    int wrong = 0;
    // values must list the held cards from the top one down, because each card's visible part is
    // measured against the entry after it.
    for (size_t k = 0; k < values.size(); k++) {
        const int w = widget_of_card(values[k]);
        // Held cards keep the spacing of the column, so the distance between two records is also
        // their distance under the pointer.
        const int dy = form[w].y - form[head].y;
        // If the next card begins 18 pixels further down, 18 rows of this one are compared; the
        // last card is compared in full height.
        const int visible = k + 1 < values.size() ? form[widget_of_card(values[k + 1])].y - form[w].y : CARD_H;
        BITMAP *face = dat_bitmap(dat, values[k]);
        const int mask = bitmap_mask_color(face);
        for (int y = 0; y < visible; y++)
            for (int x = 0; x < CARD_W; x++) {
                const int c = getpixel(face, x, y);
                const int sx = hx + x, sy = hy + dy + y;
                if (c == mask || pointer_box.has(sx, sy)) continue;
                if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h) continue;
                if (getpixel(dblbuffer, sx, sy) != c || getpixel(screen, sx, sy) != c) wrong++;
            }
    }
    EXPECT_EQ(wrong, 0) << "held card pixels wrong";
    // The held block reaches from the top of the first card to the bottom of the last. With the
    // last one 36 pixels below the first, its height is 36 + CARD_H.
    EXPECT_EQ(hh, form[widget_of_card(values.back())].y - form[head].y + CARD_H);
    bool squeezed = false;
    EXPECT_EQ(oracle.faults(&squeezed), "");
    EXPECT_EQ(pointer_faults(), "");
}

// Over a press above the run, or a run too long to move at once, nothing
// lifts: the press is the click it always was, the last card selected.
TEST_F(CardDrag, NothingLiftsAboveTheRunOrBeyondTheCapacity)
{
    struct Case {
        const char *name;
        const char *cells[4];
        Spot from;
    } cases[] = {
        {"a card above the run", {"KC", "KS", nullptr, nullptr}, {'r', 1, 0}},
        {"two cards with no free cell and no empty column", {"KC", "KS", "QS", "JS"}, {'r', 1, 2}},
    };
    // 10C fills column 8, so free cells alone decide how many cards can move. In the second case
    // they are all taken, and 4C 3D is one card too many.
    const char *cols[9] = {nullptr, "KH 5D 4C 3D", "5H", "6S", "4S", "QC", "QD", "JC", "10C"};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        lay_out(dat, make_layout(cols, k.cells, NO_CARDS));
        const Layout before = current_layout();
        // 5H in column 2 would take 4C, so in the second case the place is right and only the
        // capacity stands against the drag.
        press_and_move(k.from, {'c', 2});
        EXPECT_EQ(lifted_card_widget(), -1) << "lifted";
        EXPECT_EQ(global.card_selected, 1);
        // The press was on a higher card, yet the selection falls on the last card of the column,
        // as with any click there.
        EXPECT_EQ(form[global.selected_widget].value, cv("3D"));
        release_left();
        run_passes(2);
        EXPECT_TRUE(current_layout() == before) << describe(current_layout());
        EXPECT_EQ(global.card_selected, 1) << "the press was no click";
        bool squeezed = false;
        EXPECT_EQ(oracle.faults(&squeezed), "");
        EXPECT_EQ(pointer_faults(), "");
        click_column(1);
        EXPECT_EQ(global.card_selected, 0);
        fake_now += 10 * DOUBLE_CLICK_MS;
    }
}

// While cards are held the arrows show only where exactly they fit; the
// held cards stay whole under the pointer over every kind of place.
TEST_F(CardDrag, ArrowsShowWhereExactlyTheHeldCardsFit)
{
    const char *cells[4] = {"KC", "KS", nullptr, nullptr};
    // 3D can go onto 2D in home cell 0. That separates 3D held alone, which may go home, from a
    // run that merely ends in 3D.
    const char *home[4] = {"2D", nullptr, nullptr, nullptr};
    // One place to hold the cards over and the cursor shape that must show there.
    struct Over {
        const char *what;
        Spot at;
        int shape;
    };
    struct Case {
        const char *held;
        Spot from;
        // The held cards, uppermost first, as held_cards_drawn expects them.
        std::vector<int> values;
        std::vector<Over> overs;
    } cases[] = {
        {"4C 3D",
         {'r', 1, 2},
         {cv("4C"), cv("3D")},
         {{"a column that takes the head", {'c', 2}, CURSOR_DROP_ARROW},
          {"a column that takes only the last card", {'c', 4}, CURSOR_ARROW},
          {"a column that takes neither", {'c', 3}, CURSOR_ARROW},
          {"the empty column", {'c', 8}, CURSOR_DROP_ARROW},
          {"an empty free cell", {'f', 2}, CURSOR_ARROW},
          {"a taken free cell", {'f', 0}, CURSOR_ARROW},
          {"the home cell of the last card", {'h', 0}, CURSOR_ARROW},
          {"its own column", {'c', 1}, CURSOR_ARROW}}},
        {"3D alone",
         {'c', 1},
         {cv("3D")},
         {{"a column that takes it", {'c', 4}, CURSOR_DROP_ARROW},
          {"the column its run's head fits", {'c', 2}, CURSOR_ARROW},
          {"the empty column", {'c', 8}, CURSOR_DROP_ARROW},
          {"an empty free cell", {'f', 3}, CURSOR_CELL_ARROW},
          {"a taken free cell", {'f', 1}, CURSOR_ARROW},
          {"its home cell", {'h', 0}, CURSOR_CELL_ARROW},
          {"another home cell", {'h', 2}, CURSOR_ARROW}}},
        {"5D 4C 3D",
         {'r', 1, 1},
         {cv("5D"), cv("4C"), cv("3D")},
         {{"a column that takes the head", {'c', 3}, CURSOR_DROP_ARROW},
          {"the empty column, within the free cells", {'c', 8}, CURSOR_DROP_ARROW},
          {"a column that takes a lower card", {'c', 2}, CURSOR_ARROW}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.held);
        lay_out(dat, make_layout(RUN_COLS, cells, home));
        const Layout before = current_layout();
        // Lifted over bare table first, so that no drop target is set when the first place is
        // approached.
        press_and_move(k.from, {'p', 300, 470});
        ASSERT_GE(lifted_card_widget(), 0);
        for (const Over &o : k.overs) {
            SCOPED_TRACE(o.what);
            // Along a path, as a hand moves.
            const int x0 = mouse1.x, y0 = mouse1.y;
            // The path starts where the previous place left the pointer and goes on in quarters:
            // from x 300 to 500 by way of 350, 400 and 450. The places are visited without letting
            // go, so an arrow left over from the last one would show as a wrong shape.
            for (int i = 1; i <= 4; i++) {
                set_pointer(x0 + (spot_x(o.at) - x0) * i / 4, y0 + (spot_y(o.at) - y0) * i / 4);
                run_passes(1);
            }
            // One more pass at rest, so that the cursor is judged for this place and not for the
            // movement towards it.
            run_passes(1);
            EXPECT_EQ(flag.cursor_shape, o.shape);
            held_cards_drawn(dat, oracle, k.values);
        }
        // Broken off with Esc, because a release over the last place could make a move in some
        // cases.
        press_key(KEY_ESC, 27);
        run_passes(2);
        release_left();
        run_passes(2);
        EXPECT_TRUE(current_layout() == before) << describe(current_layout());
        table_as_recorded("after Esc");
    }
}

// Held cards go back together on Esc and when the pointer leaves the window.
TEST_F(CardDrag, AHeldRunSlidesBackTogether)
{
    const char *cells[4] = {"KC", "KS", nullptr, nullptr};
    for (int way = 0; way < 2; way++) {
        SCOPED_TRACE(way == 0 ? "Esc" : "off the window");
        lay_out(dat, make_layout(RUN_COLS, cells, NO_CARDS));
        const Layout before = current_layout();
        press_and_move({'r', 1, 2}, {'c', 2});
        const int head = lifted_card_widget();
        // Row 2 is 4C, with 3D below it. If only 3D had been lifted, the test would pass without a
        // run ever being held.
        ASSERT_EQ(head, widget_of_card(cv("4C")));
        EXPECT_EQ(flag.drop_target, DROP_COLUMN);
        flight.clear();
        if (way == 0)
            press_key(KEY_ESC, 27);
        else
            outside = true;
        run_passes(2);
        outside = false;
        EXPECT_EQ(lifted_card_widget(), -1);
        // Fatal, because back() must not be called on an empty vector.
        ASSERT_FALSE(flight.empty());
        // The positions recorded are those of the uppermost card, and the rest of the run goes
        // with it. The last one must be its place in the record, which the hold has not changed.
        EXPECT_EQ(flight.back().first, form[head].x);
        EXPECT_EQ(flight.back().second, form[head].y);
        release_left();
        run_passes(2);
        EXPECT_TRUE(current_layout() == before) << describe(current_layout());
        table_as_recorded("after the slide back");
    }
}

// A held run's move, parked through a free cell on the way, is one undo step.
TEST_F(CardDrag, AHeldRunsMoveIsOneUndoStep)
{
    const char *cells[4] = {"KC", "KS", nullptr, nullptr};
    lay_out(dat, make_layout(RUN_COLS, cells, NO_CARDS));
    const Layout before = current_layout();
    // 5H takes 4C, and the two empty free cells are enough to carry the pair.
    drag({'r', 1, 2}, {'c', 2});
    const char *moved[9] = {nullptr, "KH 5D", "5H 4C 3D", "6S", "4S", "QC", "QD", "JC", ""};
    EXPECT_TRUE(current_layout() == make_layout(moved, cells, NO_CARDS)) << describe(current_layout());
    table_as_recorded("after the move");
    // 5D is now the last card of column 1 and goes alone to the empty column. This second move
    // shows that undo stops at the border between the two.
    drag({'c', 1}, {'c', 8});
    const char *alone[9] = {nullptr, "KH", "5H 4C 3D", "6S", "4S", "QC", "QD", "JC", "5D"};
    EXPECT_TRUE(current_layout() == make_layout(alone, cells, NO_CARDS)) << describe(current_layout());
    // Two drags make two steps although three cards have moved.
    ASSERT_EQ(undo_depth(), 2);
    undo_last_move(dat);
    // The first undo takes back 5D alone; 4C 3D must still lie on 5H. The second brings both cards
    // of the run back at once.
    EXPECT_TRUE(current_layout() == make_layout(moved, cells, NO_CARDS)) << describe(current_layout());
    undo_last_move(dat);
    EXPECT_TRUE(current_layout() == before) << describe(current_layout());
    EXPECT_EQ(undo_depth(), 0);
    table_as_recorded("after both undone");
}

}  // namespace

namespace {

// Held over the lower cards of a long column that closes up when the card
// lands on it: the column is laid out afresh under the held card, which
// then flies from there over the new picture, not the old one.
TEST_F(CardDrag, AColumnThatClosesUpUnderTheHeldCard)
{
    // A second boot with its own arguments takes the place of the one from SetUp. The data file,
    // the pacing and the oracle belong to a boot and are therefore set again.
    dat = harness_boot('W', 24, 648, 520);
    ASSERT_NE(dat, nullptr);
    animation_pacing = 0;
    oracle.reset(dat);
    const char *cols[9] = {nullptr,           "KC",       "4D 3C",  "AC QS JD 10S 9D 8S 7D 6S 5D 4C 3H 2C",      "",
                           "9C KD QC JH 10C", "8H 7S 6D", "JC 10H", "7H 9H 8C 2H KS QH JS 10D 9S 8D 7C 6H 5C 4H"};
    const char *cells[4] = {"6C", "QD", "5H", "KH"};
    const char *home[4] = {"AH", "3D", "5S", nullptr};
    lay_out(dat, make_layout(cols, cells, home));
    // The step between rows with 14 cards in the column, to be compared after the 15th has landed.
    const int step_before = row_step(8);
    // 3C fits 4H, the last card of column 8. The offset of 20 and 15 pixels keeps the card off its
    // new place, so there is something left to fly after the drop.
    press_and_move({'c', 2}, {'p', column_point_x(8) + 20, column_point_y(8) + 15});
    ASSERT_GE(lifted_card_widget(), 0);
    ASSERT_EQ(flag.drop_target, DROP_COLUMN);
    release_left();
    run_passes(3);
    // The column had 14 cards. Fatal, since without the landing there would be no reason for the
    // rows to close up.
    ASSERT_EQ(current_layout().cols[8].size(), 15u);
    EXPECT_LT(row_step(8), step_before) << "the column did not close up";
    table_as_recorded("after the drop");
}

// A close request that comes while a card flies is kept, and asked once
// the move is over.
bool close_sent = false;
// Called at each step of the flight, but presses the close button only at the first. More presses
// could hide a request that was lost, since a later one would replace it.
void close_in_flight(int, int)
{
    if (close_sent) return;
    close_sent = true;
    close_button_pressed();
}

TEST_F(CardDrag, TheCloseButtonDuringAFlightAsksOnceItHasLanded)
{
    const char *cols[9] = {nullptr, "KH 7D", "8C", "QC", "QD", "JC", "JD", "10C", "10D"};
    const char *moved[9] = {nullptr, "KH", "8C 7D", "QC", "QD", "JC", "JD", "10C", "10D"};
    lay_out(dat, make_layout(cols, NO_CARDS, NO_CARDS));
    click_column(1);
    close_sent = false;
    // Takes the place of record_flight, so flight stays empty in this test.
    animation_step_hook = close_in_flight;
    drop_on_column(2);
    animation_step_hook = nullptr;
    // Without a single step the button was never pressed, and the checks below would have nothing
    // to show.
    ASSERT_TRUE(close_sent) << "no flight";
    run_passes(2);
    EXPECT_TRUE(current_layout() == make_layout(moved, NO_CARDS, NO_CARDS)) << describe(current_layout());
    // The move is finished by now, as the comparison above shows, and only then may the question
    // stand open.
    ASSERT_GT(dialog_record, 0) << "the request was lost";
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    press_key(KEY_ESC, 27);
    run_passes(2);
    EXPECT_LE(dialog_record, 0);
    table_as_recorded("after the question");
}

}  // namespace
