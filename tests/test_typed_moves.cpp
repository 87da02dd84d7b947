// Typed moves through the real key queue and main-loop passes: the
// solver's win of deal 1 typed key by key leaves the table the model gives
// after every move and is counted with its moves; keys that make no
// move change nothing; undo takes typed moves back; Copy Moves gives the
// game as typed; a replay text plays the same game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "commands/copy_moves.h"
#include "commands/hint.h"
#include "commands/replay.h"
#include "game/current_game.h"
#include "game/move_log.h"
#include "game/notation.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "state/deal_record.h"
#include "state/options_file.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

int scancode_of(char c)
{
    if (c >= '1' && c <= '9') return KEY_1 + (c - '1');
    if (c == '0') return KEY_0;
    return KEY_A + (c - 'a');
}

void type(const std::string &keys)
{
    for (char c : keys) {
        press_key(scancode_of(c), c);
        run_passes(2);
    }
}

std::vector<model::NotedMove> plan_of(int number)
{
    model::Table t = model::deal(number);
    std::vector<model::Move> plan;
    EXPECT_TRUE(solver::solve(t, plan));
    std::vector<model::NotedMove> out;
    for (const model::Move &m : plan) {
        out.push_back(model::noted(t, m));
        model::Move typed;
        EXPECT_TRUE(model::move_of(t, out.back(), typed));
        t = model::play(t, typed);
    }
    return out;
}

class TypedMoves : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        set_pointer(640, 510);
        run_passes(1);
        deal_game(1);
    }
};

TEST_F(TypedMoves, AWholeDealWonByKeysAlone)
{
    set_option(OPTION_FINISH_BY_ITSELF, 0);  // every move of the plan is typed
    const std::vector<model::NotedMove> plan = plan_of(1);
    model::Table expected = model::deal(1);
    for (size_t i = 0; i < plan.size(); i++) {
        SCOPED_TRACE(model::notation(plan[i]) + " move " + std::to_string(i + 1));
        model::Move m;
        ASSERT_TRUE(model::move_of(expected, plan[i], m));
        expected = model::play(expected, m);
        type(model::notation(plan[i]));
        ASSERT_EQ(current_table(), expected);
        EXPECT_EQ(global.card_selected, 0);
    }
    EXPECT_TRUE(model::is_won(current_table()));
    EXPECT_EQ(deal_entry(1).won, 1);
    EXPECT_EQ(deal_entry(1).fewest_moves, int(plan.size()));
    EXPECT_EQ(moves_text(), model::game_text(1, plan) + "\n") << "Copy Moves gives the game as typed";
}

// The cards that fly home by themselves are no player's moves: Copy Moves
// lists the typed ones only, and that text replayed wins the same way.
TEST_F(TypedMoves, AGameThatFinishesByItselfKeepsItsMovesAndReplays)
{
    set_option(OPTION_FINISH_BY_ITSELF, 1);
    const std::vector<model::NotedMove> plan = plan_of(1);
    std::vector<model::NotedMove> typed;
    for (const model::NotedMove &m : plan) {
        if (model::is_won(current_table())) break;
        type(model::notation(m));
        typed.push_back(m);
    }
    ASSERT_TRUE(model::is_won(current_table()));
    ASSERT_LT(typed.size(), plan.size()) << "the finish cut the plan short";
    const std::string text = model::game_text(1, typed) + "\n";
    EXPECT_EQ(moves_text(), text);
    EXPECT_EQ(deal_entry(1).fewest_moves, int(typed.size()));

    replay_clock = [] {
        static long long t = 0;
        return t += REPLAY_STEP_MS;
    };
    ASSERT_TRUE(replay_load_text(text, "game.txt"));
    for (int i = 0; i < 400 && replay_running(); i++) run_passes(1);
    EXPECT_FALSE(replay_running());
    EXPECT_TRUE(model::is_won(current_table())) << "the replay wins, finishing by itself";
    EXPECT_EQ(moves_text(), text) << "and its Copy Moves gives the same text";
    EXPECT_EQ(deal_entry(1).won, 2);

    // The whole plan, typed with the finish off, replayed with it on: the
    // finish wins before the text ends, and that is no illegal move.
    ASSERT_TRUE(replay_load_text(model::game_text(1, plan), "whole.txt"));
    for (int i = 0; i < 400 && replay_running(); i++) run_passes(1);
    EXPECT_FALSE(replay_running());
    EXPECT_TRUE(model::is_won(current_table()));
    run_passes(2);
    EXPECT_LT(dialog_record, 1) << "no message: the replay just ends with the win";
    EXPECT_EQ(moves_text(), text);
}

TEST_F(TypedMoves, RedoPutsTheMoveBackIntoTheList)
{
    type("3a");
    type("ab");
    const model::Table both = current_table();
    press_key(KEY_F10, 0);
    run_passes(2);
    EXPECT_EQ(moves_text(), "1: 3a\n");
    press_key(KEY_Y, 25);  // Ctrl+Y
    run_passes(2);
    EXPECT_EQ(moves_text(), "1: 3a ab\n");
    EXPECT_EQ(current_table(), both);
    press_key(KEY_F10, 0);
    run_passes(2);
    type("6c");
    press_key(KEY_Y, 25);
    run_passes(2);
    EXPECT_EQ(moves_text(), "1: 3a 6c\n") << "a new move forgets what was undone";
}

// h after a typed source sends the card home; with nothing typed H is the
// hint's: it selects the hinted card, and H again makes that move.
TEST_F(TypedMoves, HIsHomeAfterATypedSourceAndTheHintOtherwise)
{
    set_option(OPTION_FINISH_BY_ITSELF, 0);
    const std::vector<model::NotedMove> plan = plan_of(1);
    model::Table expected = model::deal(1);
    size_t i = 0;
    for (; i < plan.size(); i++) {
        model::Move m;
        ASSERT_TRUE(model::move_of(expected, plan[i], m));
        const bool home_from_column = plan[i].to.kind == model::HOME_CELL && plan[i].from.kind == model::COLUMN;
        expected = model::play(expected, m);
        type(model::notation(plan[i]));
        ASSERT_EQ(current_table(), expected);
        if (home_from_column) break;
    }
    ASSERT_LT(i, plan.size()) << "the plan sends a column's card home";
    EXPECT_EQ(move_log.size(), i + 1) << "the typed home move is logged";

    const model::Table before = current_table();
    press_key(KEY_H, 'h');
    run_passes(2);
    for (int k = 0; k < 4000 && hint_pending(); k++) {
        run_passes(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run_passes(1);
    ASSERT_TRUE(hint_shown()) << "h with nothing typed asks for a hint";
    const model::Move m = hint_move();
    ASSERT_EQ(global.card_selected, 1);
    EXPECT_EQ(form[global.selected_widget].value, m.card) << "the hinted card is selected";
    EXPECT_EQ(current_table(), before);
    press_key(KEY_H, 'h');
    run_passes(2);
    EXPECT_EQ(current_table(), model::play(before, m)) << "H again plays the hint";
    EXPECT_EQ(move_log.size(), i + 2) << "the hinted move is logged";
}

TEST_F(TypedMoves, KeysThatMakeNoMoveChangeNothing)
{
    const model::Table dealt = current_table();
    struct Case {
        const char *keys;
        bool selected;  // a card is left selected
    };
    const Case cases[] = {
        {"3h", true},                                                          // the two of hearts cannot go home yet
        {"39", true}, {"3e", true}, {"33", true}, {"31", true}, {"b", false},  // an empty free cell is no source
        {"9", false}, {"0", false}, {"z", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys);
        EXPECT_EQ(current_table(), dealt);
        EXPECT_EQ(global.card_selected, c.selected ? 1 : 0);
        press_key(KEY_ESC, 27);
        run_passes(2);
        EXPECT_EQ(global.card_selected, 0) << "Esc lets it go";
    }
    EXPECT_EQ(move_log.size(), 0u);
    EXPECT_EQ(undo_depth(), 0);
}

TEST_F(TypedMoves, UndoTakesTypedMovesBackAndTheLogWithThem)
{
    type("3a");
    type("ab");
    type("6c");
    EXPECT_EQ(moves_text(), "1: 3a ab 6c\n");
    EXPECT_EQ(undo_depth(), 3);
    for (int i = 0; i < 3; i++) {
        press_key(KEY_F10, 0);
        run_passes(2);
    }
    EXPECT_EQ(current_table(), model::deal(1));
    EXPECT_EQ(moves_text(), "1:\n");
}

TEST_F(TypedMoves, AReplayTextPlaysTheGameAndStopsAtAnIllegalMove)
{
    replay_clock = [] {
        static long long t = 0;
        return t += REPLAY_STEP_MS;
    };
    ASSERT_TRUE(replay_load_text("1: 3a ab 6c 6c 12", "game.txt"));
    for (int i = 0; i < 40 && replay_running(); i++) run_passes(1);
    EXPECT_FALSE(replay_running());
    EXPECT_EQ(moves_text(), "1: 3a ab 6c\n") << "the fourth move finds free cell c taken";
    run_passes(1);
    EXPECT_GE(dialog_record, 1) << "the message is shown";
    press_key(KEY_ESC, 27);
    run_passes(2);
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_FALSE(replay_load_text("no game here", "junk.txt"));
    run_passes(1);
    EXPECT_GE(dialog_record, 1) << "a text that holds no game says so";
    press_key(KEY_ESC, 27);
    run_passes(2);
    EXPECT_FALSE(replay_running());
}

}  // namespace
