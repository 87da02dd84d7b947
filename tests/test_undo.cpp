// Undo through the real input path: F10, the Game menu's item and its U,
// each taking back the player's last move with the automatic moves after
// it, card by card, until the table and its picture are exactly as before
// the move; back to the deal and no further; a win taken back, the game
// still counted; nothing after a new deal or a restart; never a change to
// the statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "checks.h"
#include "commands/commands.h"
#include "commands/keyboard.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/geometry.h"
#include "render/king.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/options_file.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/dialog.h"
#include "ui/menus.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

const int PARK_X = 600, PARK_Y = 470;

// With the title bar the Game menu opens at (3, 45); the middle of item i
// (0 New Game .. 6 Undo, 7 Redo, 8 Hint, 9 Copy Moves, 10 Exit).
const int GAME_TOPS[] = {3, 22, 42, 62, 89, 109, 136, 156, 176, 196, 223};
const int UNDO_ITEM = 6;
int game_item_y(int i) { return 45 + GAME_TOPS[i] + 10; }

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

void f10() { press(KEY_F10); }

// The back buffer without the pointer, from the cells down, the king's box
// cleared: the menu bar (clock, dead-end label) has a life of its own, and
// the king keeps looking where the pointer last went, which undo leaves be.
BITMAP *scene()
{
    BITMAP *b = create_bitmap(dblbuffer->w, dblbuffer->h);
    blit(dblbuffer, b, 0, 0, 0, 0, b->w, b->h);
    blit(mouse_bg, b, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    rectfill(b, king_x(), king_y(), king_x() + 35, king_y() + 35, 0);
    return b;
}

int table_top() { return cell_rect[0].y - 1; }

// How the scene now differs from a wanted one: how many pixels, their box,
// the first of them and its colours.
struct SceneDiff {
    int n = 0, x0 = 0, y0 = 0, x1 = -1, y1 = -1, fx = 0, fy = 0, got = 0, want = 0;
};

SceneDiff scene_diff(BITMAP *want)
{
    BITMAP *now = scene();
    SceneDiff d;
    d.x0 = now->w, d.y0 = now->h;
    for (int y = table_top(); y < now->h; y++)
        for (int x = 0; x < now->w; x++) {
            const int g = getpixel(now, x, y), w = getpixel(want, x, y);
            if (g == w) continue;
            if (d.n++ == 0) d.fx = x, d.fy = y, d.got = g, d.want = w;
            d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
        }
    destroy_bitmap(now);
    return d;
}

int scene_differences(BITMAP *want) { return scene_diff(want).n; }

// "" when the scene is the wanted one, else where it differs and how.
std::string scene_mismatch(BITMAP *want)
{
    const SceneDiff d = scene_diff(want);
    if (d.n == 0) return "";
    char text[200];
    std::snprintf(text, sizeof text, "%d pixels differ in x %d-%d, y %d-%d; first at (%d,%d): %06x, wanted %06x", d.n,
                  d.x0, d.x1, d.y0, d.y1, d.fx, d.fy, d.got, d.want);
    return text;
}

// The move as the player makes it: click the card, then the target.
void click_move(const model::Move &m)
{
    const model::Place from = model::where(current_table(), m.card);
    ASSERT_NE(from.index, -1) << model::describe(m);
    if (from.kind == model::COLUMN)
        click_column(from.index);
    else
        click_cell(from.index);
    ASSERT_EQ(global.card_selected, 1) << model::describe(m);
    if (m.to.kind == model::COLUMN)
        drop_on_column(m.to.index);
    else if (m.to.kind == model::FREE_CELL)
        drop_on_cell(m.to.index);
    else
        drop_on_cell(4 + m.to.index);
    park();
}

struct Counts {
    int won, lost, streak, best_win, best_loss, last, closed;
    bool operator==(const Counts &o) const
    {
        return won == o.won && lost == o.lost && streak == o.streak && best_win == o.best_win &&
               best_loss == o.best_loss && last == o.last && closed == o.closed;
    }
};
Counts counts(const Setastat &s)
{
    return {s.total_won,        s.total_lost,  s.current_streak, s.best_win_streak,
            s.best_loss_streak, s.last_result, s.game_closed};
}

int top_of(int c) { return current_table().card[c][cards_in_column(c) - 1]; }

// The quit confirmation's Yes.
void say_yes()
{
    ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
    const Widget b = form[dialog_record + 2];
    click_at(b.x + b.w / 2, b.y + b.h / 2);
    park();
}

int item_record(int id)
{
    for (int p = 3; p < active_number; p++)
        if (form[activeform[p]].id == id) return activeform[p];
    return -1;
}

int highlighted_item()
{
    if (menu_state.highlighted_position < 1 || menu_state.highlighted_position >= active_number) return -1;
    return form[activeform[menu_state.highlighted_position]].id;
}

// Black pixels of the open Game menu's Undo label: none while it is embossed.
int black_in_undo_label()
{
    BITMAP *s = scene();
    int n = 0;
    for (int y = 45 + 138; y < 45 + 152; y++)
        for (int x = 3 + 20; x < 3 + 160; x++) n += getpixel(s, x, y) == 0;
    destroy_bitmap(s);
    return n;
}

// Seven cards of a run in column 1 (JH 10S 9H move onto the QC of column 2
// through the one free cell and the one empty column, column 3); no aces, so
// nothing goes home.
Layout group_position()
{
    Layout l;
    l.cols[1] = cards("2C KH QS JH 10S 9H");
    l.cols[2] = cards("4D QC");
    l.cols[4] = cards("KC");
    l.cols[5] = cards("KD");
    l.cols[6] = cards("KS");
    l.cols[7] = cards("QD");
    l.cols[8] = cards("QH");
    l.cells[0] = cv("8D");
    l.cells[1] = cv("8C");
    l.cells[2] = cv("7S");
    return l;
}

// The 7C onto the 8D uncovers the AH, which goes home, and the 2H after it:
// column 1 ends empty.
Layout home_position()
{
    Layout l;
    l.cols[1] = cards("2H AH 7C");
    l.cols[2] = cards("KS 8D");
    l.cols[3] = cards("QC");
    l.cols[4] = cards("JD");
    l.cols[5] = cards("10S");
    l.cols[6] = cards("9H");
    l.cols[7] = cards("KD");
    l.cols[8] = cards("5C 4H");
    l.cells[0] = cv("6D");
    return l;
}

// From nearly_finished_layout, the JC to a free cell sends the 3D home by
// the home rule, and the 14 cards left then finish by themselves.
const model::Move FINISHING_MOVE{cv("JC"), {model::FREE_CELL, 0}};

// The small king stands in his box, looking the way he last looked.
bool king_in_his_box(DATAFILE *dat)
{
    BITMAP *king = dat_bitmap(dat, king_facing_right == 1 ? KING_LOOKS_RIGHT : KING_LOOKS_LEFT);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (getpixel(dblbuffer, king_x() + x, king_y() + y) != getpixel(king, x, y)) return false;
    return true;
}

class Undo : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('W', 24, 648, 520);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        animation_pacing = 0;
        watch_steps();
        park();
    }
    void TearDown() override
    {
        EXPECT_EQ(step_faults(), "");
        step_hook = nullptr;
        animation_step_hook = nullptr;
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
        undo_forget();
    }

    // A position laid out, one move clicked; the table and picture before it.
    struct Before {
        model::Table table;
        BITMAP *picture;
    };
    Before play_one(const Layout &l, const model::Move &m)
    {
        lay_out(dat, l);
        park();
        Before b{current_table(), scene()};
        click_move(m);
        return b;
    }
};

TEST_F(Undo, AGroupMoveThroughAFreeCellAndAnEmptyColumnComesBackWhole)
{
    const Before before = play_one(group_position(), {cv("9H"), {model::COLUMN, 2}});
    ASSERT_EQ(current_layout().cols[2], cards("4D QC JH 10S 9H")) << "the run moved";
    const std::vector<model::Step> &steps = undo_last_entry();
    ASSERT_EQ(steps.size(), 7u);
    bool via_cell = false, via_column = false;
    for (const model::Step &s : steps) {
        via_cell |= s.to.kind == model::FREE_CELL;
        via_column |= s.to.kind == model::COLUMN && s.to.index == 3;
    }
    EXPECT_TRUE(via_cell && via_column) << "parked on the way";
    EXPECT_EQ(show_undo, 1);

    f10();
    park();
    EXPECT_EQ(current_table(), before.table) << describe(current_table());
    EXPECT_EQ(current_layout(), group_position());
    EXPECT_EQ(scene_differences(before.picture), 0);
    std::string why;
    EXPECT_TRUE(table_consistent(&why)) << why;
    EXPECT_EQ(show_undo, 0);
    EXPECT_EQ(undo_depth(), 0);
    destroy_bitmap(before.picture);

    // The same move can be made again and gives the same table.
    click_move({cv("9H"), {model::COLUMN, 2}});
    EXPECT_EQ(current_layout().cols[2], cards("4D QC JH 10S 9H"));
}

TEST_F(Undo, TheAutomaticMovesHomeComeBackWithTheMoveThatCausedThem)
{
    const Before before = play_one(home_position(), {cv("7C"), {model::COLUMN, 2}});
    ASSERT_EQ(current_table().fillcell[0], cv("2H")) << "the AH and 2H went home";
    ASSERT_EQ(current_table().cards_left, 11);
    ASSERT_EQ(undo_last_entry().size(), 3u);

    f10();
    park();
    EXPECT_EQ(current_table(), before.table) << describe(current_table());
    EXPECT_EQ(current_layout(), home_position());
    EXPECT_EQ(current_table().cards_left, 13);
    EXPECT_EQ(scene_differences(before.picture), 0) << "home cell empty again, column 1 whole";
    destroy_bitmap(before.picture);
    for (int i = 4; i < 8; i++) EXPECT_EQ(cell_card(i), NO_CARD) << "home record " << i;
    std::string why;
    EXPECT_TRUE(table_consistent(&why)) << why;

    // Back home again by the same move: the cards are in play as before.
    click_move({cv("7C"), {model::COLUMN, 2}});
    EXPECT_EQ(current_table().fillcell[0], cv("2H"));
    EXPECT_EQ(current_table().cards_left, 11);
}

TEST_F(Undo, EachWayToUndoActsOnlyWhileThereIsAMoveToTakeBack)
{
    struct Way {
        const char *name;
        void (*act)();
    };
    const Way ways[] = {
        {"F10", [] { f10(); }},
        {"Ctrl+Z", [] { press(KEY_Z, 26); }},
        {"U in the Game menu",
         [] {
             press(KEY_G);  // Alt+G
             press(KEY_U, 'u');
         }},
        {"a click on the item",
         [] {
             press(KEY_G);
             click_at(60, game_item_y(UNDO_ITEM));
         }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        deal_game(1);
        park();
        const model::Table dealt = current_table();
        const Counts stats = counts(stored_settings());

        // Nothing to take back: the same input changes nothing, and the menu
        // (if it opened) stays open over the embossed item.
        w.act();
        EXPECT_EQ(current_table(), dealt);
        if (any_menu_open()) {
            EXPECT_EQ(black_in_undo_label(), 0);
            EXPECT_NE(highlighted_item(), ID_UNDO_ITEM);
            press(KEY_ESC, 27);
        }
        ASSERT_FALSE(any_menu_open());

        click_move({top_of(1), {model::FREE_CELL, 0}});
        ASSERT_NE(current_table(), dealt);
        ASSERT_EQ(show_undo, 1);
        w.act();
        park();
        EXPECT_FALSE(any_menu_open()) << "the menu closed";
        EXPECT_EQ(current_table(), dealt);
        EXPECT_EQ(show_undo, 0);
        EXPECT_EQ(counts(stored_settings()), stats) << "undo books nothing";
    }
}

// The win the finish made, taken back by each way to undo: the table's
// picture first, then the 14 finishing cards, the 3D and the JC come back,
// exactly as before the move; the game is in play again and the win stays
// booked.
TEST_F(Undo, AWinByTheFinishComesBackWholeAndStaysCounted)
{
    struct Way {
        const char *name;
        void (*act)();
    };
    const Way ways[] = {
        {"F10", [] { f10(); }},
        {"Ctrl+Z", [] { press(KEY_Z, 26); }},
        {"a click on the item",
         [] {
             press(KEY_G);
             click_at(60, game_item_y(UNDO_ITEM));
         }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        const int won_before = setastat.total_won;
        const Before before = play_one(nearly_finished_layout(), FINISHING_MOVE);
        ASSERT_EQ(current_table().cards_left, 0);
        ASSERT_EQ(undo_last_entry().size(), 1u + 1u + 14u) << "the move, the 3D, the finish";
        ASSERT_NE(scene_differences(before.picture), 0) << "the win picture";
        const Counts won = counts(stored_settings());
        ASSERT_EQ(won.won, won_before + 1);
        EXPECT_EQ(show_undo, 1);

        w.act();
        park();
        EXPECT_FALSE(any_menu_open());
        EXPECT_EQ(current_table(), before.table) << describe(current_table());
        EXPECT_EQ(scene_mismatch(before.picture), "") << "the table's picture, nothing of the win left";
        EXPECT_TRUE(king_in_his_box(dat));
        EXPECT_EQ(global.game_state, GAME_PLAYING);
        EXPECT_EQ(global.king_tracking, 1);
        EXPECT_EQ(undo_depth(), 0);
        EXPECT_EQ(show_redo, 1);
        EXPECT_EQ(counts(stored_settings()), won) << "the win stays booked";
        EXPECT_EQ(setastat.total_won, won.won);
        destroy_bitmap(before.picture);
    }
}

// The win picture lies elsewhere in each layout; taken back, it leaves the
// very table that stood before the move in each.
TEST_F(Undo, TheWinPictureGoesInEveryLayout)
{
    struct Screen {
        char layout;
        int w, h;
    };
    for (const Screen &l : {Screen{'N', 648, 520}, Screen{'W', 648, 520}, Screen{'F', 800, 600}}) {
        SCOPED_TRACE(l.layout);
        dat = harness_boot(l.layout, 24, l.w, l.h);
        ASSERT_NE(dat, nullptr);
        park();
        const Before before = play_one(nearly_finished_layout(), FINISHING_MOVE);
        ASSERT_EQ(current_table().cards_left, 0);
        f10();
        park();
        EXPECT_EQ(current_table(), before.table);
        EXPECT_EQ(scene_mismatch(before.picture), "");
        EXPECT_TRUE(king_in_his_box(dat));
        destroy_bitmap(before.picture);
    }
}

// After the win is taken back the game goes on, but it has been counted:
// won again (by redo or by the same move) it shows the very same win
// picture and books nothing; abandoned it books no loss, now or at the
// next start.
TEST_F(Undo, AWinTakenBackIsNeverCountedAgain)
{
    struct Then {
        const char *name;
        void (*act)();
        bool wins;
    };
    const Then thens[] = {
        {"redone by Ctrl+Y", [] { press(KEY_Y, 25); }, true},
        {"redone by Shift+F10", [] { press(KEY_F10, SHIFT_F10 & 0xFF); }, true},
        {"won again by the same move", [] { click_move(FINISHING_MOVE); }, true},
        {"abandoned by New Game",
         [] {
             press(KEY_F2);
             say_yes();
         },
         false},
        {"left by Alt+X: the next start", [] { startup_accounting(); }, false},
    };
    for (const Then &t : thens) {
        SCOPED_TRACE(t.name);
        const Before before = play_one(nearly_finished_layout(), FINISHING_MOVE);
        park();
        BITMAP *win = scene();
        const Counts won = counts(stored_settings());
        f10();
        park();
        ASSERT_EQ(current_table(), before.table);

        t.act();
        park();
        Counts now = counts(stored_settings());
        if (t.wins) {
            EXPECT_EQ(current_table().cards_left, 0);
            EXPECT_EQ(scene_mismatch(win), "") << "the same win picture";
            EXPECT_EQ(global.game_state, GAME_NONE);
            EXPECT_EQ(global.king_tracking, 0);
        } else if (current_table().cards_left == 52) {
            EXPECT_EQ(now.closed, 0) << "a new deal is in play";
            now.closed = won.closed;
        }
        EXPECT_EQ(now, won) << "nothing more booked";
        destroy_bitmap(win);
        destroy_bitmap(before.picture);
    }
}

TEST_F(Undo, TheMenuShowsUndoEnabledAndTheWalkStopsOnIt)
{
    deal_game(1);
    park();
    click_move({top_of(1), {model::FREE_CELL, 0}});
    press(KEY_G);
    ASSERT_TRUE(any_menu_open());
    EXPECT_EQ(form[item_record(ID_UNDO_ITEM)].hover, 1);
    EXPECT_GT(black_in_undo_label(), 0) << "drawn in black";
    // Restart Game is disabled: Select Game, Next Unwon Deal, Statistics,
    // Options, Undo.
    for (int i = 0; i < 5; i++) press(KEY_DOWN);
    EXPECT_EQ(highlighted_item(), ID_UNDO_ITEM) << "Down from Options";
    press(KEY_DOWN);
    EXPECT_EQ(highlighted_item(), ID_HINT_ITEM) << "over the disabled Redo";
    press(KEY_UP);
    EXPECT_EQ(highlighted_item(), ID_UNDO_ITEM) << "Up from Hint";
    press(KEY_UP);
    EXPECT_EQ(highlighted_item(), ID_OPTIONS_ITEM);
    press(KEY_DOWN);
    ASSERT_EQ(highlighted_item(), ID_UNDO_ITEM);
    press(KEY_ENTER, 13);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(current_table(), model::deal(1)) << "Enter on Undo took the move back";

    // Nothing left: embossed again, and the walk steps over it.
    press(KEY_G);
    EXPECT_EQ(form[item_record(ID_UNDO_ITEM)].hover, 0);
    EXPECT_EQ(black_in_undo_label(), 0);
    for (int i = 0; i < 5; i++) press(KEY_DOWN);
    EXPECT_EQ(highlighted_item(), ID_REDO_ITEM) << "Down from Options skips Undo; the undone move can be redone";
    press(KEY_ESC, 27);
}

TEST_F(Undo, ASelectedCardIsDeselectedFirst)
{
    deal_game(1);
    park();
    BITMAP *dealt = scene();
    const model::Table table = current_table();
    click_move({top_of(1), {model::FREE_CELL, 0}});
    click_column(2);
    ASSERT_EQ(global.card_selected, 1);
    f10();
    park();
    EXPECT_EQ(global.card_selected, 0);
    for (int p = 1; p < active_number; p++) EXPECT_EQ(form[activeform[p]].state, 0) << "record " << activeform[p];
    EXPECT_EQ(current_table(), table);
    EXPECT_EQ(scene_differences(dealt), 0) << "no highlight left";
    destroy_bitmap(dealt);
    // A click on a card selects it as usual.
    click_column(2);
    EXPECT_EQ(global.card_selected, 1);
}

TEST_F(Undo, OverATargetThePointerTurnsBackAndTheNextClickDropsNothing)
{
    deal_game(1);
    park();
    click_move({top_of(1), {model::FREE_CELL, 0}});
    const model::Table before = current_table();
    click_move({top_of(2), {model::FREE_CELL, 1}});
    // Selected, with the pointer over an empty free cell: the cell arrow.
    click_column(3);
    set_pointer(cell_point_x(2), cell_point_y(2));
    run_passes(2);
    set_pointer(cell_point_x(2) + 2, cell_point_y(2) + 2);
    run_passes(2);
    ASSERT_EQ(flag.drop_target, DROP_CELL);
    f10();
    EXPECT_EQ(current_table(), before);
    EXPECT_EQ(flag.drop_target, DROP_NONE);
    EXPECT_EQ(mouse1.cursor_h, 20) << "the plain arrow";
    EXPECT_TRUE(pointer_whole());
    // A click there now finds nothing selected and moves nothing.
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(current_table(), before);
    EXPECT_EQ(cell_card(2), NO_CARD);
}

TEST_F(Undo, NothingWhileADialogIsOpen)
{
    deal_game(1);
    park();
    click_move({top_of(1), {model::FREE_CELL, 0}});
    const model::Table moved = current_table();
    press(KEY_F4);
    ASSERT_GE(dialog_record, 1);
    f10();
    raise_command(CMD_UNDO);  // as a stray pending command would
    run_passes(2);
    EXPECT_EQ(current_table(), moved);
    EXPECT_EQ(undo_depth(), 1);
    press(KEY_ESC, 27);
    ASSERT_LE(dialog_record, 0);
    run_passes(2);
    EXPECT_EQ(current_table(), moved) << "a key given over a dialog is gone";
    f10();
    EXPECT_NE(current_table(), moved);
}

// F10 pressed while the move is still sliding waits for it, then takes it
// back.
int key_at_step = 0;
void press_f10_once(int, int)
{
    if (key_at_step++ == 1) press_key(KEY_F10, 0);
}

TEST_F(Undo, AKeyPressedDuringTheAnimationWaitsForIt)
{
    setastat.opt_animation = 1;
    setastat.anim_speed = 20;
    const Before before = play_one(group_position(), {cv("QH"), {model::FREE_CELL, 3}});
    destroy_bitmap(before.picture);
    f10();
    lay_out(dat, group_position());
    park();
    const model::Table table = current_table();
    key_at_step = 0;
    animation_step_hook = press_f10_once;
    click_column(1);
    drop_on_column(2);
    animation_step_hook = nullptr;
    ASSERT_GT(key_at_step, 2) << "the run slid";
    run_passes(2);
    EXPECT_EQ(current_table(), table) << describe(current_table());
}

TEST_F(Undo, ANewDealRestartAndSelectGameClearTheHistory)
{
    struct Way {
        const char *name;
        void (*act)();
    };
    const Way ways[] = {
        {"Restart",
         [] {
             press(KEY_G);
             press(KEY_R, 'r');
             say_yes();
         }},
        {"New Game",
         [] {
             press(KEY_F2);
             say_yes();
         }},
        {"Select Game",
         [] {
             press(KEY_F3);
             say_yes();
             press(KEY_1, '1');
             const Widget ok = form[dialog_record + 2];
             click_at(ok.x + ok.w / 2, ok.y + ok.h / 2);
             park();
         }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        deal_game(1);
        show_restart = 1;
        park();
        click_move({top_of(1), {model::FREE_CELL, 0}});
        click_move({top_of(2), {model::FREE_CELL, 1}});
        ASSERT_EQ(undo_depth(), 2);
        w.act();
        ASSERT_LE(dialog_record, 0);
        EXPECT_EQ(undo_depth(), 0);
        EXPECT_EQ(show_undo, 0);
        const model::Table dealt = current_table();
        EXPECT_EQ(current_table().cards_left, 52);
        f10();
        EXPECT_EQ(current_table(), dealt) << "nothing to take back";
    }
}

class WholeGames : public Undo, public ::testing::WithParamInterface<int> {};

// A deal played by clicks up to its last move, taken back move by move to
// the deal with F10 (each step: the table, click list and picture as they
// were before that move), one more F10 doing nothing; then played to the
// win, whose last move F10 takes back too, the win staying booked.
TEST_P(WholeGames, BackToTheDealAndForwardToTheWin)
{
    const int number = GetParam();
    // Every move of the plan by clicks: a finish would end it early.
    set_option(OPTION_FINISH_BY_ITSELF, 0);
    deal_game(number);
    park();
    std::vector<model::Move> plan;
    ASSERT_TRUE(solver::solve(current_table(), plan)) << number;
    ASSERT_GT(plan.size(), 10u);

    std::vector<model::Table> tables;
    std::vector<std::unique_ptr<BITMAP, void (*)(BITMAP *)>> pictures;
    for (size_t i = 0; i + 1 < plan.size(); i++) {
        tables.push_back(current_table());
        pictures.emplace_back(scene(), destroy_bitmap);
        click_move(plan[i]);
        if (HasFatalFailure()) return;
        ASSERT_EQ(undo_depth(), int(i + 1));
    }
    ASSERT_GT(current_table().cards_left, 0);
    const Counts stats = counts(stored_settings());

    for (size_t i = tables.size(); i-- > 0;) {
        SCOPED_TRACE("taking back " + model::describe(plan[i]));
        f10();
        park();
        ASSERT_EQ(current_table(), tables[i]) << "game:\n"
                                              << describe(current_table()) << "before the move:\n"
                                              << describe(tables[i]);
        ASSERT_EQ(scene_mismatch(pictures[i].get()), "") << "the picture before the move";
        ASSERT_EQ(undo_depth(), int(i));
        ASSERT_EQ(show_undo, i > 0 ? 1 : 0);
    }
    EXPECT_EQ(current_table(), model::deal(number));
    f10();
    EXPECT_EQ(current_table(), model::deal(number)) << "one undo too many does nothing";
    EXPECT_EQ(scene_mismatch(pictures[0].get()), "");
    EXPECT_EQ(counts(stored_settings()), stats) << "undo books nothing";

    // The same game, played to the win after all those undos, counts as won.
    const int won = setastat.total_won;
    model::Table before_last;
    for (const model::Move &m : plan) {
        if (&m == &plan.back()) {
            before_last = current_table();
            pictures.emplace_back(scene(), destroy_bitmap);
        }
        click_move(m);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(setastat.total_won, won + 1);
    EXPECT_EQ(show_undo, 1);
    EXPECT_EQ(undo_depth(), int(plan.size()));
    // The winning move, made by the player alone, is taken back like any
    // other; the win stays booked.
    const Counts after_win = counts(stored_settings());
    f10();
    park();
    EXPECT_EQ(current_table(), before_last);
    EXPECT_EQ(scene_mismatch(pictures.back().get()), "") << "the picture before the winning move";
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(counts(stored_settings()), after_win);
    click_move(plan.back());
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(counts(stored_settings()), after_win) << "won again, counted once";
}

// Deal 1, and deals with long runs, many empty columns and full free cells.
INSTANTIATE_TEST_SUITE_P(Deals, WholeGames, ::testing::Values(1, 617, 11981, 31999));

}  // namespace
