// Typed moves through the real key queue and main-loop passes: the
// solver's win of deal 1 typed key by key leaves the table the model gives
// after every move and is counted with its moves; keys that make no
// move change nothing; undo takes typed moves back; Copy Moves gives the
// game as typed; a replay text plays the same game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/copy_moves.h"
#include "commands/replay.h"
#include "game/current_game.h"
#include "game/move_log.h"
#include "game/notation.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "state/deal_record.h"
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
    EXPECT_GE(dialog_fn, 1) << "the message is shown";
    press_key(KEY_ESC, 27);
    run_passes(2);
    EXPECT_LT(dialog_fn, 1);
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_FALSE(replay_load_text("no game here", "junk.txt"));
    run_passes(1);
    EXPECT_GE(dialog_fn, 1) << "a text that holds no game says so";
    press_key(KEY_ESC, 27);
    run_passes(2);
    EXPECT_FALSE(replay_running());
}

}  // namespace
