// How fast the solver decides every deal 1-32000, on all cores: the time per
// deal (median and worst), and how many deals it finds won, proves lost, or
// gives up on within the budget the dead-end warning would use.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "game/solver.h"

namespace {

const int FIRST_DEAL = 1, LAST_DEAL = 32000;
const long BUDGET = 2000000;  // positions per deal

// Slot k holds the outcome of deal FIRST_DEAL + k, so a deal's number is worked out from its index
// and not stored.
struct Result {
    double ms;
    solver::Verdict verdict;
    long positions;
};

}  // namespace

int main(int argc, char **argv)
{
    // An optional last deal, for a shorter run by hand.
    const int last = argc > 1 ? std::max(FIRST_DEAL, std::atoi(argv[1])) : LAST_DEAL;
    // Both ends count: 1 to 32000 gives 32000 deals. An argument of 0 or one that is not a number
    // has been raised to 1 above, so n is at least 1 and the median and worst lookups below have
    // an element to read.
    const int n = last - FIRST_DEAL + 1;
    // Sized in full before the workers start: each writes only its own elements, so no lock is
    // needed, and the vector must not grow while they run.
    std::vector<Result> results(static_cast<size_t>(n));
    std::atomic<int> next{0};
    // hardware_concurrency may return 0 when the count is unknown; one worker still runs then.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; i++) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker, and a worker stuck on a slow
            // deal does not hold up the rest. Each worker stops at its first index of n or more.
            for (int k; (k = next++) < n;) {
                // Dealing the table falls inside the timed span too.
                const auto t0 = std::chrono::steady_clock::now();
                const solver::Decision d = solver::decide(model::deal(FIRST_DEAL + k), BUDGET);
                const auto t1 = std::chrono::steady_clock::now();
                results[size_t(k)] = {std::chrono::duration<double, std::milli>(t1 - t0).count(), d.verdict,
                                      d.positions};
            }
        });
    }
    // The results may be read only after every worker has finished.
    for (auto &t : pool) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<double> ms;
    int won = 0, lost = 0, undecided = 0, worst = 0;
    for (int k = 0; k < n; k++) {
        ms.push_back(results[size_t(k)].ms);
        won += results[size_t(k)].verdict == solver::WINNABLE;
        lost += results[size_t(k)].verdict == solver::UNWINNABLE;
        undecided += results[size_t(k)].verdict == solver::UNDECIDED;
        // On equal times the lowest deal number stays the worst.
        if (results[size_t(k)].ms > results[size_t(worst)].ms) worst = k;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: for 32000 deals, index 16000.
    const double median = sorted[sorted.size() / 2];
    char label[80], value[160];
    std::snprintf(label, sizeof label, "solver decides deals %d-%d: median / worst ms per deal", FIRST_DEAL, last);
    std::snprintf(value, sizeof value, "%.2f / %.0f (deal %d, %ld positions)", median, results[size_t(worst)].ms,
                  FIRST_DEAL + worst, results[size_t(worst)].positions);
    std::printf("%-58s %s\n", label, value);
    std::snprintf(label, sizeof label, "  won / proven lost / given up (budget %ld positions)", BUDGET);
    std::snprintf(value, sizeof value, "%d / %d / %d", won, lost, undecided);
    std::printf("%-58s %s\n", label, value);
    std::snprintf(value, sizeof value, "%.1f s on %u threads", wall, threads);
    std::printf("%-58s %s\n", "  all deals, wall clock", value);
    // Listed in deal order, whichever worker finished first, and on stderr, apart from the figures
    // on standard output.
    for (int k = 0; k < n; k++)
        if (results[size_t(k)].verdict != solver::WINNABLE)
            std::fprintf(stderr, "deal %d: %s after %ld positions, %.0f ms\n", FIRST_DEAL + k,
                         results[size_t(k)].verdict == solver::UNWINNABLE ? "lost" : "given up",
                         results[size_t(k)].positions, results[size_t(k)].ms);
    return 0;
}
