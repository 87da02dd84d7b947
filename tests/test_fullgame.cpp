// Whole games: a deal played from the first click to the win through the
// main loop, with moves found by the test solver under this game's rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/cards.h"
#include "harness.h"
#include "render/animation.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "solver.h"
#include "tables.h"
#include "ui/widgets.h"

namespace {

bool same_cards(const solver::Table &a, const solver::Table &b)
{
    for (int c = 0; c < 8; c++) {
        if (a.len[c] != b.len[c]) return false;
        if (std::memcmp(a.col[c], b.col[c], a.len[c]) != 0) return false;
    }
    return std::memcmp(a.cell, b.cell, 4) == 0 && std::memcmp(a.home, b.home, 4) == 0;
}

// The move as the player makes it: click the card, then the target.
void click_move(const solver::Move &m)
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
    ASSERT_TRUE(selected) << solver::describe(m) << ": the card is not uncovered";
    ASSERT_EQ(global.card_selected, 1) << solver::describe(m);
    if (m.where == solver::TO_COLUMN) drop_on_column(m.index);
    else if (m.where == solver::TO_FREE_CELL) drop_on_cell(m.index);
    else drop_on_cell(4 + m.index);
}

struct GameResult {
    int moves = 0;
    int replans = 0;
};

// Plays deal `number` to the win. Where the game's automatic moves took
// another order than the solver foresaw, it plans again from the table.
void play_to_the_win(int number, GameResult &result)
{
    deal_game(number);
    solver::Table model = table_from_game();
    std::vector<solver::Move> plan;
    ASSERT_TRUE(solver::solve(model, plan)) << "no solution for deal " << number;
    size_t next = 0;
    while (cards_left > 0) {
        ASSERT_LT(result.moves, 400) << "deal " << number << " takes too long";
        ASSERT_LT(next, plan.size()) << "plan ran out";
        const solver::Move m = plan[next++];
        const solver::Table expected = solver::play(model, m);
        const solver::Table before = model;
        click_move(m);
        if (::testing::Test::HasFatalFailure()) return;
        result.moves++;
        std::string why;
        ASSERT_TRUE(table_consistent(&why)) << "after " << solver::describe(m) << ": " << why;
        model = table_from_game();
        ASSERT_FALSE(same_cards(model, before)) << solver::describe(m) << " did nothing";
        if (!same_cards(model, expected)) {
            result.replans++;
            ASSERT_LE(result.replans, 10) << "the game keeps differing from the solver's rules";
            plan.clear();
            next = 0;
            if (cards_left > 0) {
                ASSERT_TRUE(solver::solve(model, plan)) << "lost the way in deal " << number;
            }
        }
    }
}

class FullGame : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
    }
};

TEST_F(FullGame, GameOneFromTheFirstClickToTheWin)
{
    const int won = setastat.total_won;
    GameResult r;
    play_to_the_win(1, r);
    if (HasFatalFailure()) return;
    EXPECT_EQ(cards_left, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(fillcell[i] / 4, 12) << "home cell " << i;
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(setastat.game_closed, 1);
    EXPECT_EQ(setastat.total_won, won + 1);
    EXPECT_EQ(r.replans, 0) << "the automatic moves went another way than the solver foresaw";
    EXPECT_GT(r.moves, 20);
    // Nothing is left to click.
    for (int p = 1; p < active_number; p++) EXPECT_NE(form[activeform[p]].kind, KIND_CARD);
}

TEST_F(FullGame, MoreDealsPlayedThroughTheClicks)
{
    // A few deals with long runs, many empty columns and full free cells.
    for (int number : {617, 11981, 31999}) {
        SCOPED_TRACE("deal " + std::to_string(number));
        const int won = setastat.total_won;
        GameResult r;
        play_to_the_win(number, r);
        if (HasFatalFailure()) return;
        EXPECT_EQ(cards_left, 0);
        EXPECT_EQ(setastat.total_won, won + 1);
        EXPECT_EQ(r.replans, 0);
    }
}

TEST(Solver, TheGameRulesWinTheFirstTwoHundredDeals)
{
    for (int number = 1; number <= 200; number++) {
        std::vector<solver::Move> plan;
        solver::Table t = solver::deal(number);
        ASSERT_TRUE(solver::solve(t, plan)) << "deal " << number;
        // The plan wins when replayed move by move, each move offered.
        for (const solver::Move &m : plan) {
            bool offered = false;
            for (const solver::Move &o : solver::legal_moves(t))
                offered |= o.card == m.card && o.where == m.where && o.index == m.index;
            ASSERT_TRUE(offered) << "deal " << number << ": " << solver::describe(m);
            t = solver::play(t, m);
        }
        EXPECT_EQ(solver::cards_home(t), 52) << "deal " << number;
    }
}

TEST(Solver, DealElevenThousandNineHundredEightyTwoIsNotWon)
{
    // Known to have no solution at all; the search must give up, not cheat.
    std::vector<solver::Move> plan;
    solver::Limits small;
    small.max_nodes = 50000;
    EXPECT_FALSE(solver::solve(solver::deal(11982), plan, small));
}

}  // namespace
