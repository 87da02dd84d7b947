// Redo through the real keys and the Game menu: after undos, Ctrl+Y,
// Shift+F10, the Redo item and its letter make the undone moves again one
// per press, each leaving the table, its click list and its picture exactly
// as the move first did; a new move forgets what was undone. Ctrl+Z undoes
// as F10 does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/keyboard.h"
#include "dialog_checks.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "state/pending_commands.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/menus.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

const int PARK_X = 600, PARK_Y = 470;
const int MOVES = 6;

void park()
{
    set_pointer(PARK_X, PARK_Y);
    run_passes(2);
}

void press(int scancode, int ascii = 0)
{
    press_key(scancode, ascii);
    run_passes(2);
}

using Picture = std::unique_ptr<BITMAP, void (*)(BITMAP *)>;
Picture screen_copy()
{
    BITMAP *b = create_bitmap(screen->w, screen->h);
    blit(screen, b, 0, 0, 0, 0, b->w, b->h);
    return Picture(b, destroy_bitmap);
}

struct Key {
    const char *name;
    int scancode, ascii;
};
const Key CTRL_Y{"Ctrl+Y", KEY_Y, 25};
const Key SHIFT_F10_KEY{"Shift+F10", KEY_F10, SHIFT_F10 & 0xFF};
const Key CTRL_Z{"Ctrl+Z", KEY_Z, 26};
const Key F10{"F10", KEY_F10, 0};

class Redo : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    std::vector<model::Table> tables;  // [i]: after i moves
    std::vector<Picture> pictures;

    void SetUp() override
    {
        dat = harness_boot('W');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        deal_game(1);
        park();
        std::vector<model::Move> plan;
        ASSERT_TRUE(solver::solve(current_table(), plan));
        tables.push_back(current_table());
        pictures.push_back(screen_copy());
        for (int i = 0; i < MOVES; i++) {
            ASSERT_TRUE(play_by_clicks(plan[size_t(i)])) << model::describe(plan[size_t(i)]);
            park();
            tables.push_back(current_table());
            pictures.push_back(screen_copy());
        }
        ASSERT_EQ(undo_depth(), MOVES);
        ASSERT_EQ(show_redo, 0);
    }

    // The table and the screen after `moves` moves, as first made.
    void expect_at(int moves, const std::string &why)
    {
        SCOPED_TRACE(why);
        EXPECT_EQ(current_table(), tables[size_t(moves)]) << describe(current_table());
        EXPECT_EQ(area_differences(screen, 0, 0, pictures[size_t(moves)].get(), 0, 0, screen->w, screen->h), 0);
        EXPECT_EQ(undo_depth(), moves);
        EXPECT_EQ(redo_depth(), MOVES - moves);
        EXPECT_EQ(show_redo, moves < MOVES ? 1 : 0);
    }
};

// After 1, 3 and all undos, each redo key makes one move again.
TEST_F(Redo, EachPressMakesOneUndoneMoveAgain)
{
    struct Case {
        int undos;
        Key undo, redo;
    };
    const Case cases[] = {
        {1, F10, CTRL_Y},
        {3, CTRL_Z, SHIFT_F10_KEY},
        {MOVES, F10, CTRL_Y},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.undos) + " undos by " + c.undo.name + ", redone by " + c.redo.name);
        for (int i = 0; i < c.undos; i++) press(c.undo.scancode, c.undo.ascii);
        expect_at(MOVES - c.undos, "undone");
        for (int i = c.undos; i > 0; i--) {
            press(c.redo.scancode, c.redo.ascii);
            expect_at(MOVES - i + 1, "redone");
        }
        // Nothing more to redo: the key does nothing.
        press(c.redo.scancode, c.redo.ascii);
        expect_at(MOVES, "one press too many");
    }
}

// A move of the player's own after undos: nothing is left to redo.
TEST_F(Redo, ANewMoveClearsWhatCanBeRedone)
{
    press(KEY_F10);
    press(KEY_F10);
    ASSERT_EQ(redo_depth(), 2);
    const model::Move other = model::legal_moves(current_table()).back();
    ASSERT_TRUE(play_by_clicks(other));
    park();
    EXPECT_EQ(redo_depth(), 0);
    EXPECT_EQ(show_redo, 0);
    const model::Table now = current_table();
    press(CTRL_Y.scancode, CTRL_Y.ascii);
    EXPECT_EQ(current_table(), now);
    // And the new move is undone as any other.
    press(KEY_F10);
    EXPECT_EQ(current_table(), tables[MOVES - 2]);
}

// The Game menu: Redo is disabled until an undo, then its click and its
// letter d each make one move again.
TEST_F(Redo, TheMenuItemAndItsLetter)
{
    auto redo_item = [] {
        for (int p = 1; p < active_number; p++)
            if (form[activeform[p]].id == ID_REDO_ITEM) return activeform[p];
        return -1;
    };
    press(KEY_G);  // Alt+G
    ASSERT_GE(redo_item(), 0);
    EXPECT_EQ(form[redo_item()].hover, 0) << "disabled with nothing undone";
    press(KEY_D, 'd');
    EXPECT_EQ(current_table(), tables[MOVES]) << "its letter does nothing then";
    press(KEY_ESC, 27);

    press(KEY_F10);
    press(KEY_F10);
    press(KEY_G);
    ASSERT_GE(redo_item(), 0);
    EXPECT_EQ(form[redo_item()].hover, 1);
    press(KEY_D, 'd');
    park();
    expect_at(MOVES - 1, "by its letter");

    set_pointer(20, 36);  // the Game title, hovered first
    run_passes(2);
    click_at(20, 36);
    ASSERT_EQ(menu_state.drop_down_open, 1);
    const Widget item = form[redo_item()];
    set_pointer(item.x + 30, item.y + 10);
    run_passes(2);
    click_at(item.x + 30, item.y + 10);
    park();
    expect_at(MOVES, "by a click on the item");
}

}  // namespace
