// The hint's costs through real passes: the time from the H key to the hint
// on the screen (the card selected and its target marked, or the warning,
// or "No hint found"), pressed at once after each move along the solver's
// winning lines and after random moves; and the main loop's pass time while
// a hint is being searched, against passes with no search.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "commands/dead_end.h"
#include "commands/hint.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "ui/table_input.h"

namespace {

using Clock = std::chrono::steady_clock;

const int LINE_DEALS = 12;    // deals won by H pressed on and on
const int RANDOM_DEALS = 30;  // deals played at random
const int RANDOM_MOVES = 12;  // random moves per such deal, at most
const int DEAL_STEP = 797;    // spread the deals over 1-32000
const double GIVE_UP_MS = 20000;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void print_row(const char *label, const char *value) { std::printf("%-58s %s\n", label, value); }

void print_times(const char *what, const std::vector<double> &ms)
{
    char label[80], value[160];
    std::snprintf(label, sizeof label, "hint, %s: median / p99 / max ms", what);
    std::snprintf(value, sizeof value, "%.2f / %.1f / %.1f (%zu presses)", percentile(ms, 0.5), percentile(ms, 0.99),
                  percentile(ms, 1.0), ms.size());
    print_row(label, value);
}

// H, then passes back to back (as the game's loop runs them while input is
// under way) until the hint has answered; the passes' own times go to
// `passes` (microseconds). Milliseconds from the key to the answer.
double press_h(std::vector<double> *passes = nullptr)
{
    const auto t0 = Clock::now();
    press_key(KEY_H, 'h');
    // The key is read in one pass, its command runs in the next.
    run_passes(2);
    while (hint_pending() && ms_since(t0) < GIVE_UP_MS) {
        const auto p0 = Clock::now();
        run_passes(1);
        if (passes) passes->push_back(1000 * ms_since(p0));
        // The real loop sleeps at most a millisecond here; so do we.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ms_since(t0);
}

}  // namespace

int main()
{
    harness_boot('W', 24, 648, 520);
    animation_pacing = 0;

    // Along winning lines: H shows, H plays, and H again at once.
    std::vector<double> line;
    int won = 0;
    for (int k = 0; k < LINE_DEALS; k++) {
        deal_game(1 + k * DEAL_STEP);
        for (int moves = 0; current_table().cards_left > 0 && moves < 400; moves++) {
            line.push_back(press_h());
            if (!hint_shown()) break;
            press_key(KEY_H, 'h');
            run_passes(2);
        }
        won += current_table().cards_left == 0;
    }
    print_times("along winning lines", line);
    char value[160];
    std::snprintf(value, sizeof value, "%d of %d", won, LINE_DEALS);
    print_row("  deals won by H alone", value);

    // After random moves, made through the click's drop path.
    std::vector<double> random, searching;
    std::mt19937 rng(20041125);
    for (int k = 0; k < RANDOM_DEALS; k++) {
        deal_game(400 + k * DEAL_STEP);
        for (int i = 0; i < RANDOM_MOVES; i++) {
            const std::vector<model::Move> moves = model::legal_moves(current_table());
            if (moves.empty() || model::is_won(current_table())) break;
            const model::Move m = moves[rng() % moves.size()];
            if (!select_card(harness_data(), m.card)) break;
            drop_selected_on(harness_data(), m.to);
            run_passes(1);
            random.push_back(press_h(&searching));
            press_key(KEY_ESC, 27);
            run_passes(1);
        }
    }
    print_times("after random moves", random);

    // Passes with no search, as many as were timed during the searches.
    std::vector<double> idle;
    deal_game(1);
    while (dead_end_verdict() < 0) run_passes(1);
    for (size_t i = 0; i < std::max<size_t>(searching.size(), 2000); i++) {
        set_pointer(560 + int(i % 8), 440 + int((i / 8) % 8));
        const auto p0 = Clock::now();
        run_passes(1);
        idle.push_back(1000 * ms_since(p0));
    }
    dead_end_shutdown();
    std::snprintf(value, sizeof value, "%.1f / %.1f us (%zu passes)", percentile(idle, 0.5), percentile(idle, 0.99),
                  idle.size());
    print_row("main-loop pass, no hint searched: median / p99", value);
    std::snprintf(value, sizeof value, "%.1f / %.1f us (%zu passes)", percentile(searching, 0.5),
                  percentile(searching, 0.99), searching.size());
    print_row("main-loop pass, a hint searched: median / p99", value);
    return 0;
}
