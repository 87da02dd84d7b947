// The dead-end warning's costs: how long one decision takes on positions
// the player meets (along winning lines and after random moves), with the
// game's own budget, and what a search in the background does to the main
// loop's pass time (headless, with and without a search running).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "commands/dead_end.h"
#include "game/solver.h"
#include "harness.h"

namespace {

using Clock = std::chrono::steady_clock;

const int LINE_DEALS = 40;    // deals played along the solver's winning line
const int RANDOM_DEALS = 40;  // deals played at random
const int RANDOM_MOVES = 40;  // random moves per such deal, at most
const int DEAL_STEP = 797;    // spread the deals over 1-32000

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Tally {
    std::vector<double> ms;
    int won = 0, lost = 0, undecided = 0;
    void add(const model::Table &t)
    {
        const auto t0 = Clock::now();
        const solver::Decision d = solver::decide(t, DEAD_END_BUDGET);
        ms.push_back(ms_since(t0));
        won += d.verdict == solver::WINNABLE;
        lost += d.verdict == solver::UNWINNABLE;
        undecided += d.verdict == solver::UNDECIDED;
    }
};

void print_row(const char *label, const char *value) { std::printf("%-58s %s\n", label, value); }

void print_tally(const char *what, const Tally &t)
{
    char label[80], value[160];
    std::snprintf(label, sizeof label, "dead end, %s: median / p99 / max ms", what);
    std::snprintf(value, sizeof value, "%.2f / %.1f / %.1f (%zu positions)", percentile(t.ms, 0.5),
                  percentile(t.ms, 0.99), percentile(t.ms, 1.0), t.ms.size());
    print_row(label, value);
    std::snprintf(label, sizeof label, "  %s: won / lost / undecided (%%)", what);
    const double n = double(t.ms.size());
    std::snprintf(value, sizeof value, "%.1f / %.1f / %.1f (budget %ld)", 100 * t.won / n, 100 * t.lost / n,
                  100 * t.undecided / n, DEAD_END_BUDGET);
    print_row(label, value);
}

// Main-loop passes with the pointer on a small circle, so each one draws.
std::vector<double> pass_times(int passes, bool (*keep_going)())
{
    std::vector<double> us;
    static int step = 0;
    for (int i = 0; i < passes && keep_going(); i++) {
        step++;
        set_pointer(560 + (step % 8), 440 + ((step / 8) % 8));
        const auto t0 = Clock::now();
        run_passes(1);
        us.push_back(1000 * ms_since(t0));
    }
    return us;
}

bool always() { return true; }
bool searching() { return dead_end_verdict() < 0; }

}  // namespace

int main()
{
    // Positions along winning lines.
    Tally line;
    for (int k = 0; k < LINE_DEALS; k++) {
        const int number = 1 + k * DEAL_STEP;
        model::Table t = model::deal(number);
        std::vector<model::Move> moves;
        if (!solver::solve(t, moves)) continue;
        for (const model::Move &m : moves) {
            line.add(t);
            t = model::play(t, m);
        }
    }
    print_tally("along winning lines", line);

    // Positions after random moves: the mistakes a player makes.
    Tally random;
    std::mt19937 rng(20041125);
    for (int k = 0; k < RANDOM_DEALS; k++) {
        model::Table t = model::deal(400 + k * DEAL_STEP);
        for (int i = 0; i < RANDOM_MOVES; i++) {
            const std::vector<model::Move> moves = model::legal_moves(t);
            if (moves.empty() || model::is_won(t)) break;
            t = model::play(t, moves[rng() % moves.size()]);
            random.add(t);
        }
    }
    print_tally("after random moves", random);

    // The main loop while the worker searches, and while it does not.
    harness_boot('W', 24, 648, 520);
    std::vector<double> idle, busy;
    for (int round = 0; round < 20; round++) {
        deal_game(11982);  // lost: the search looks at every position, ~0.1 s
        std::vector<double> b = pass_times(1000000, searching);
        busy.insert(busy.end(), b.begin(), b.end());
        std::vector<double> q = pass_times(int(b.size()), always);
        idle.insert(idle.end(), q.begin(), q.end());
    }
    dead_end_shutdown();
    char value[160];
    std::snprintf(value, sizeof value, "%.1f / %.1f us (%zu passes)", percentile(idle, 0.5), percentile(idle, 0.99),
                  idle.size());
    print_row("main-loop pass, no search: median / p99", value);
    std::snprintf(value, sizeof value, "%.1f / %.1f us (%zu passes)", percentile(busy, 0.5), percentile(busy, 0.99),
                  busy.size());
    print_row("main-loop pass, a search running: median / p99", value);
    std::snprintf(value, sizeof value, "%.2f x", percentile(busy, 0.5) / std::max(0.001, percentile(idle, 0.5)));
    print_row("  pass time ratio, searching / not", value);
    return 0;
}
