// The solver on the rules model: winning lines the game accepts, and the
// decision whether a table can still be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/solver.h"
#include "tables.h"

namespace {

TEST(Solver, TheGameRulesWinTheFirstTwoHundredDeals)
{
    for (int number = 1; number <= 200; number++) {
        std::vector<model::Move> plan;
        model::Table t = model::deal(number);
        ASSERT_TRUE(solver::solve(t, plan)) << "deal " << number;
        // The plan wins when replayed move by move, each move offered.
        for (const model::Move &m : plan) {
            bool offered = false;
            for (const model::Move &o : model::legal_moves(t)) offered |= o == m;
            ASSERT_TRUE(offered) << "deal " << number << ": " << model::describe(m);
            t = model::play(t, m);
        }
        EXPECT_TRUE(model::is_won(t)) << "deal " << number;
        EXPECT_EQ(model::cards_home(t), 52) << "deal " << number;
    }
}

TEST(Solver, DealElevenThousandNineHundredEightyTwoIsNotWon)
{
    // Known to have no solution at all; the search must give up, not cheat.
    std::vector<model::Move> plan;
    solver::Limits small;
    small.max_nodes = 50000;
    EXPECT_FALSE(solver::solve(model::deal(11982), plan, small));
}

const long BUDGET = 2000000;

TEST(Decide, TheFirstTwoHundredDealsAreWinnable)
{
    for (int number = 1; number <= 200; number++) {
        const solver::Decision d = solver::decide(model::deal(number), BUDGET);
        EXPECT_EQ(d.verdict, solver::WINNABLE) << "deal " << number << " after " << d.positions << " positions";
    }
}

TEST(Decide, DealElevenThousandNineHundredEightyTwoIsProvenLost)
{
    const solver::Decision d = solver::decide(model::deal(11982), BUDGET);
    EXPECT_EQ(d.verdict, solver::UNWINNABLE) << d.positions << " positions";
    EXPECT_GT(d.positions, 1000) << "a proof looks at every position it can reach";
}

model::Table position(const std::vector<const char *> &cols, const char *cells, const char *home)
{
    Layout l;
    for (size_t c = 0; c < cols.size(); c++) l.cols[c + 1] = cards(cols[c]);
    std::vector<int> v = cards(cells);
    for (size_t i = 0; i < v.size(); i++) l.cells[i] = v[i];
    v = cards(home);
    for (size_t i = 0; i < v.size(); i++) l.home[i] = v[i];
    return model::make_table(l.cols, l.cells, l.home);
}

TEST(Decide, SmallBuiltPositions)
{
    struct Case {
        const char *name;
        model::Table table;
        solver::Verdict verdict;
    } cases[] = {
        // Jacks to kings left, every card free to move: won.
        {"open end game", position({"KC QD", "KD QC", "KH QS", "KS QH", "JC", "JD", "JH", "JS"}, "", "10C 10D 10H 10S"),
         solver::WINNABLE},
        // Clubs and diamonds only, but the ten of clubs is gone: the clubs
        // can never go home, however the other cards are played.
        {"a missing ten of clubs", position({"KC QD", "KD QC", "JC", "JD", "", "", "", ""}, "", "9C 10D"),
         solver::UNWINNABLE},
        {"the same with the ten", position({"KC QD", "KD QC", "JC", "JD", "", "", "", ""}, "", "10C 10D"),
         solver::WINNABLE},
        // Full free cells, every uncovered card stuck, the nines buried.
        {"locked",
         position({"9C 10D", "9D 10C", "9H 10S", "9S 10H", "JC QD", "JD QC", "JH QS", "JS QH"}, "KC KD KH KS",
                  "8C 8D 8H 8S"),
         solver::UNWINNABLE},
        // One free cell unlocks it.
        {"one free cell",
         position({"9C 10D", "9D 10C", "9H 10S", "9S 10H", "JC QD", "JD QC", "JH QS", "JS QH KS"}, "KC KD KH",
                  "8C 8D 8H 8S"),
         solver::WINNABLE},
    };
    for (const Case &k : cases) {
        const solver::Decision d = solver::decide(k.table, BUDGET);
        EXPECT_EQ(d.verdict, k.verdict) << k.name << " after " << d.positions << " positions";
        if (k.verdict == solver::UNWINNABLE) {
            // A lost table never has a winning line.
            std::vector<model::Move> plan;
            EXPECT_FALSE(solver::solve(k.table, plan)) << k.name;
        }
    }
}

TEST(Decide, TheBudgetAndTheCancelFlagLeaveItUndecided)
{
    // Deal 1 without its two of clubs: lost, with a vast space to prove it.
    model::Table t = model::deal(1);
    Layout l;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < t.len[c]; r++)
            if (t.card[c][r] != cv("2C")) l.cols[c].push_back(t.card[c][r]);
    t = model::make_table(l.cols, l.cells, l.home);

    const solver::Decision small = solver::decide(t, 5000);
    EXPECT_EQ(small.verdict, solver::UNDECIDED);
    EXPECT_LE(small.positions, 5000);

    std::atomic<bool> cancel{true};
    EXPECT_EQ(solver::decide(model::deal(11982), BUDGET, &cancel).verdict, solver::UNDECIDED);

    // Cancelled from another thread while it runs: it comes back undecided
    // well before the budget (the test's timeout catches a call that does not).
    cancel = false;
    solver::Decision late{solver::WINNABLE, 0};
    std::thread worker([&] { late = solver::decide(t, 1L << 40, &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
    worker.join();
    EXPECT_EQ(late.verdict, solver::UNDECIDED);
    EXPECT_GT(late.positions, 0);
}

TEST(Decide, ThreadsDecideSideBySide)
{
    // No shared state: the same answers from four threads at once.
    const int deals[] = {11982, 1, 617, 31999};
    solver::Verdict got[4];
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; i++)
        threads.emplace_back([&, i] { got[i] = solver::decide(model::deal(deals[i]), BUDGET).verdict; });
    for (auto &th : threads) th.join();
    EXPECT_EQ(got[0], solver::UNWINNABLE);
    for (int i = 1; i < 4; i++) EXPECT_EQ(got[i], solver::WINNABLE) << "deal " << deals[i];
}

// The columns as a sorted list and the free cells as a set: the table with
// the columns' and cells' places forgotten.
std::string layout_of(const model::Table &t)
{
    std::vector<std::string> cols;
    for (int c = 1; c <= 8; c++) cols.emplace_back(reinterpret_cast<const char *>(t.card[c]), size_t(t.len[c]));
    std::sort(cols.begin(), cols.end());
    std::string cells(reinterpret_cast<const char *>(t.cell), 4);
    std::sort(cells.begin(), cells.end());
    std::string out = cells + std::string(reinterpret_cast<const char *>(t.fillcell), 4);
    for (const std::string &c : cols) out += c + "|";
    return out;
}

// Tables met in random play: some still winnable, many lost.
std::vector<model::Table> random_positions(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<model::Table> out;
    while (int(out.size()) < count) {
        model::Table t = model::deal(int(rng() % 32000) + 1);
        const int depth = 5 + int(rng() % 60);
        for (int turn = 0; turn < depth && !model::is_won(t); turn++) {
            const std::vector<model::Move> legal = model::legal_moves(t);
            if (legal.empty()) break;
            t = model::play(t, legal[rng() % legal.size()]);
        }
        out.push_back(t);
    }
    return out;
}

TEST(Decide, TheListOrderChangesADropOnlyByWhereItsCardsLie)
{
    // What the proof of a loss leans on: only the automatic moves depend
    // on the click list's order; a drop's cards end up the same.
    std::mt19937 rng(99);
    // Positions along winning lines: late in a game, with empty columns.
    std::vector<model::Table> tables = random_positions(1000, 5);
    for (int number = 1; number <= 40; number++) {
        model::Table t = model::deal(number);
        std::vector<model::Move> plan;
        ASSERT_TRUE(solver::solve(t, plan));
        for (const model::Move &m : plan) tables.push_back(t = model::play(t, m));
    }
    int parked_in_columns = 0;
    for (const model::Table &t : tables) {
        for (const model::Move &m : model::legal_moves(t)) {
            std::vector<model::Step> steps;
            model::Table a = t;
            model::drop(a, m, &steps);
            for (const model::Step &st : steps)
                if (st.to.kind == model::COLUMN && st.to.index != m.to.index) {
                    parked_in_columns++;
                    break;
                }
            model::Table shuffled = t;
            std::shuffle(shuffled.order, shuffled.order + shuffled.order_n, rng);
            model::Table b = shuffled;
            model::drop(b, m, nullptr);
            ASSERT_EQ(layout_of(a), layout_of(b)) << model::describe(m) << "\n" << describe(t);
        }
    }
    EXPECT_GT(parked_in_columns, 100);
}

TEST(Decide, NoLostVerdictWhereTheOtherSearchFindsAWin)
{
    int lost = 0, won = 0;
    solver::Limits quick;
    quick.max_nodes = 20000;
    for (const model::Table &t : random_positions(150, 11)) {
        const solver::Decision d = solver::decide(t, 300000);
        std::vector<model::Move> plan;
        const bool found = solver::solve(t, plan, quick);
        if (d.verdict == solver::UNWINNABLE) {
            lost++;
            EXPECT_FALSE(found) << "a winning line of " << plan.size() << " moves\n" << describe(t);
        }
        if (found) {
            EXPECT_NE(d.verdict, solver::UNWINNABLE);
        }
        won += d.verdict == solver::WINNABLE;
    }
    // Random play loses most games, but not all.
    EXPECT_GT(lost, 20);
    EXPECT_GT(won, 5);
}

}  // namespace
