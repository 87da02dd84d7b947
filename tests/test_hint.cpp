// The hint through real keys and clicks: H selects the card the winning
// line moves next and marks its target with the pointer's arrow; H again
// makes that move as a click would (undoable like any other); pressed on
// and on it wins a dealt game, which is counted (and, the win undone, wins
// it again without counting it twice). On a lost position it
// shows the warning and selects nothing; Esc and a click let it go.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "commands/dead_end.h"
#include "commands/hint.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/marker.h"
#include "render/objects.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/options_file.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/menus.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

const int PARK_X = 600, PARK_Y = 470;
const int LOST_DEAL = 11982;

void press(int scancode, int ascii = 0)
{
    press_key(scancode, ascii);
    run_passes(2);
}

// Passes, a few milliseconds apart, until `done` or 20 s went by.
template <class F> bool passes_until(F done)
{
    for (int i = 0; i < 4000 && !done(); i++) {
        run_passes(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run_passes(1);
    return done();
}

// H, then passes until the hint shows (or the warning takes its place).
bool ask_hint()
{
    press(KEY_H, 'h');
    return passes_until([] { return !hint_pending(); });
}

int selected_card() { return global.card_selected == 1 ? form[global.selected_widget].value : -1; }

// Pixels of the marker's area on the screen that differ from the arrow
// picture it shows (where the picture is not see-through).
int marker_differences(int object)
{
    int x, y, w, h;
    target_marker_area(&x, &y, &w, &h);
    BITMAP *pic = dat_bitmap(harness_data(), object);
    const int mask = bitmap_mask_color(pic);
    int wrong = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            const int p = getpixel(pic, i, j);
            if (p != mask && getpixel(screen, x + i, y + j) != p) wrong++;
        }
    return wrong;
}

class Hint : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('W');
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        animation_pacing = 0;
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
    }
    void TearDown() override { dead_end_shutdown(); }
};

// H H again and again from the deal: each pair makes one move of the line,
// which undo takes back like any other; the game ends won and counted.
TEST_F(Hint, PressedOnAndOnItWinsTheDeal)
{
    for (int number : {1, 617, 24000}) {
        SCOPED_TRACE(number);
        SetUp();
        deal_game(number);
        const int won = setastat.total_won;
        int moves = 0;
        bool undone_once = false;
        while (current_table().cards_left > 0 && moves < 300) {
            ASSERT_TRUE(ask_hint()) << "after " << moves << " moves";
            ASSERT_TRUE(hint_shown()) << "after " << moves << " moves: " << dead_end_label();
            const model::Move m = hint_move();
            ASSERT_EQ(selected_card(), m.card) << "the hinted card is selected";
            EXPECT_EQ(form[global.selected_widget].state, 1);
            EXPECT_EQ(marker_differences(m.to.kind == model::COLUMN ? OBJ_POINTER_DROP : OBJ_POINTER_CELL), 0)
                << model::describe(m);
            const model::Table before = current_table();
            const int depth = undo_depth();
            press(KEY_H, 'h');
            moves++;
            if (current_table().cards_left == 0) break;
            ASSERT_EQ(current_table(), model::play(before, m)) << "the move made as a click makes it";
            ASSERT_EQ(undo_depth(), depth + 1);
            EXPECT_FALSE(target_marker_shown());
            if (!undone_once && moves == 5) {
                // The hinted move is undone like any other.
                press(KEY_F10);
                ASSERT_EQ(current_table(), before);
                undone_once = true;
            }
        }
        EXPECT_EQ(current_table().cards_left, 0) << moves << " moves";
        EXPECT_EQ(setastat.total_won, won + 1) << "the win is counted";

        // The win taken back: the hint plays on from the table the undo
        // left, and the win made again books nothing.
        press(KEY_F10);
        ASSERT_GT(current_table().cards_left, 0);
        for (int again = 0; current_table().cards_left > 0 && again < 10; again++) {
            ASSERT_TRUE(ask_hint());
            ASSERT_TRUE(hint_shown()) << dead_end_label();
            press(KEY_H, 'h');
        }
        EXPECT_EQ(current_table().cards_left, 0);
        EXPECT_EQ(setastat.total_won, won + 1) << "counted once";
        TearDown();
    }
}

// A lost position: no card is selected and the warning stands where the
// hint would speak, even with the warning turned off in Options.
TEST_F(Hint, OnALostPositionItShowsTheWarningAndSelectsNothing)
{
    set_option(OPTION_WARN_UNWINNABLE, 0);
    deal_game(LOST_DEAL);
    ASSERT_TRUE(ask_hint());
    passes_until([] { return !dead_end_label().empty(); });
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_EQ(dead_end_label(), LOST_DEAL_TEXT);
    // A move takes it away again: the option is off.
    const model::Move m = model::legal_moves(current_table()).front();
    ASSERT_TRUE(play_by_clicks(m));
    set_pointer(PARK_X, PARK_Y);
    passes_until([] { return dead_end_verdict() >= 0; });
    run_passes(2);
    EXPECT_EQ(dead_end_label(), "");
    set_option(OPTION_WARN_UNWINNABLE, 1);
}

// Esc lets the hint and its card go; a click elsewhere lets the hint go and
// acts as that click; either way the marker's area is the table again.
TEST_F(Hint, EscAndAClickLetItGo)
{
    deal_game(1);
    passes_until([] { return dead_end_verdict() >= 0; });
    BITMAP *table = create_bitmap(screen->w, screen->h);
    blit(screen, table, 0, 0, 0, 0, screen->w, screen->h);
    auto marker_area_is_table = [&] {
        int x, y, w, h;
        target_marker_area(&x, &y, &w, &h);
        return area_differences(screen, x, y, table, x, y, w, h);
    };

    ASSERT_TRUE(ask_hint());
    ASSERT_TRUE(hint_shown());
    press(KEY_ESC, 27);
    EXPECT_FALSE(hint_shown());
    EXPECT_FALSE(target_marker_shown());
    EXPECT_EQ(global.card_selected, 0) << "Esc lets the card go too";
    EXPECT_EQ(marker_area_is_table(), 0);
    EXPECT_EQ(area_differences(screen, 0, 0, table, 0, 0, screen->w, screen->h), 0) << "the table as before";

    ASSERT_TRUE(ask_hint());
    ASSERT_TRUE(hint_shown());
    const model::Table before = current_table();
    click_at(PARK_X, PARK_Y);  // the bare table below the columns
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(marker_area_is_table(), 0);
    EXPECT_EQ(current_table(), before) << "nothing moved";
    // H now asks afresh rather than playing the move.
    ASSERT_TRUE(ask_hint());
    EXPECT_TRUE(hint_shown());
    EXPECT_EQ(current_table(), before);
    destroy_bitmap(table);
}

// The Game menu's Hint item, by a click and by its letter, does what H does.
TEST_F(Hint, TheGameMenuItemAsksForAHint)
{
    deal_game(1);
    passes_until([] { return dead_end_verdict() >= 0; });
    press(KEY_G, 0);  // Alt+G
    ASSERT_EQ(menu_state.drop_down_open, 1);
    press(KEY_H, 'h');
    passes_until([] { return !hint_pending(); });
    ASSERT_TRUE(hint_shown());
    press(KEY_ESC, 27);
    ASSERT_FALSE(hint_shown());

    // The Game title, hovered first as a pointer comes to it.
    set_pointer(20, 36);
    run_passes(2);
    click_at(20, 36);
    ASSERT_EQ(menu_state.drop_down_open, 1);
    int item = -1;
    for (int p = 1; p < active_number; p++)
        if (form[activeform[p]].id == ID_HINT_ITEM) item = activeform[p];
    ASSERT_GE(item, 0) << "the menu lists Hint";
    set_pointer(form[item].x + 30, form[item].y + 10);
    run_passes(2);
    click_at(form[item].x + 30, form[item].y + 10);
    set_pointer(PARK_X, PARK_Y);
    passes_until([] { return !hint_pending(); });
    EXPECT_TRUE(hint_shown());
}

}  // namespace
