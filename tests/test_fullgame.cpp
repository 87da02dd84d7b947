// Whole games: a deal played from the first click to the win through the
// main loop, with moves found by the solver under this game's rules; after
// every move the game's table is exactly the rules model's.
#include <gtest/gtest.h>

#include "state/options_file.h"

#include <string>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/table_input.h"

namespace {

// The model's table after each single step of the move being clicked, and
// how many of them the game has made so far.
std::vector<model::Table> step_tables;
size_t steps_seen = 0;
std::string step_fault;

void compare_step()
{
    const model::Table seen = current_table();
    if (steps_seen >= step_tables.size()) {
        if (step_fault.empty()) step_fault = "a transfer more than the model makes";
    } else if (seen != step_tables[steps_seen] && step_fault.empty()) {
        step_fault = "after step " + std::to_string(steps_seen + 1) + "\ngame:\n" + describe(seen) + "model:\n" +
                     describe(step_tables[steps_seen]);
    }
    std::string why;
    if (!widgets_agree(&why) && step_fault.empty())
        step_fault = "after step " + std::to_string(steps_seen + 1) + " the widgets disagree: " + why;
    steps_seen++;
}

// The move as the player makes it: click the card, then the target.
void click_move(const model::Move &m)
{
    const Layout l = current_layout();
    bool selected = false;
    for (int c = 1; c <= 8 && !selected; c++) {
        if (!l.cols[c].empty() && l.cols[c].back() == m.card) {
            click_column(c);
            selected = true;
        }
    }
    for (int i = 0; i < 4 && !selected; i++) {
        if (l.cells[i] == m.card) {
            click_cell(i);
            selected = true;
        }
    }
    ASSERT_TRUE(selected) << model::describe(m) << ": the card is not uncovered";
    ASSERT_EQ(global.card_selected, 1) << model::describe(m);
    if (m.to.kind == model::COLUMN)
        drop_on_column(m.to.index);
    else if (m.to.kind == model::FREE_CELL)
        drop_on_cell(m.to.index);
    else
        drop_on_cell(4 + m.to.index);
}

// Plays deal `number` to the win; every move must leave the table the
// model foresaw, click list included.
void play_to_the_win(int number, int &moves)
{
    deal_game(number);
    model::Table table = current_table();
    ASSERT_EQ(table, model::deal(number)) << describe(table);
    std::vector<model::Move> plan;
    ASSERT_TRUE(solver::solve(table, plan)) << "no solution for deal " << number;
    for (const model::Move &m : plan) {
        ASSERT_LT(moves, 400) << "deal " << number << " takes too long";
        std::vector<model::Step> steps;
        const model::Table expected = model::play(table, m, &steps);
        step_tables.clear();
        model::Table t = table;
        for (const model::Step &s : steps) {
            model::transfer(t, s.card, s.to);
            step_tables.push_back(t);
        }
        steps_seen = 0;
        click_move(m);
        if (::testing::Test::HasFatalFailure()) return;
        moves++;
        ASSERT_EQ(step_fault, "") << model::describe(m);
        ASSERT_EQ(steps_seen, steps.size()) << model::describe(m) << ": transfers made";
        std::string why;
        ASSERT_TRUE(table_consistent(&why)) << "after " << model::describe(m) << ": " << why;
        table = current_table();
        ASSERT_EQ(table, expected) << "after " << model::describe(m) << "\ngame:\n"
                                   << describe(table) << "model:\n"
                                   << describe(expected);
    }
    EXPECT_EQ(current_table().cards_left, 0) << "the plan ended before the win";
}

class FullGame : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        // Every move of the plan by clicks: a finish would end it early.
        set_option(OPTION_FINISH_BY_ITSELF, 0);
        animation_pacing = 0;
        step_fault.clear();
        step_hook = compare_step;
    }
    void TearDown() override { step_hook = nullptr; }
};

TEST_F(FullGame, GameOneFromTheFirstClickToTheWin)
{
    const int won = setastat.total_won;
    int moves = 0;
    play_to_the_win(1, moves);
    if (HasFatalFailure()) return;
    EXPECT_EQ(current_table().cards_left, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(current_table().fillcell[i] / 4, 12) << "home cell " << i;
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(setastat.game_closed, 1);
    EXPECT_EQ(setastat.total_won, won + 1);
    EXPECT_GT(moves, 20);
    // Nothing is left to click.
    for (int p = 1; p < active_number; p++) EXPECT_NE(form[activeform[p]].kind, KIND_CARD);
}

TEST_F(FullGame, MoreDealsPlayedThroughTheClicks)
{
    // A few deals with long runs, many empty columns and full free cells.
    for (int number : {617, 11981, 31999}) {
        SCOPED_TRACE("deal " + std::to_string(number));
        const int won = setastat.total_won;
        int moves = 0;
        play_to_the_win(number, moves);
        if (HasFatalFailure()) return;
        EXPECT_EQ(current_table().cards_left, 0);
        EXPECT_EQ(setastat.total_won, won + 1);
    }
}

}  // namespace
