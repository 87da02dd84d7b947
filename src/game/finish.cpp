#include "game/finish.h"

#include "game/rules.h"

namespace model {

namespace {

// The home cell (0-3) that takes v now, or -1.
int home_for(const Table &t, int v)
{
    if (rank_of(v) == 0) {
        for (int i = 0; i < 4; i++)
            if (t.fillcell[i] == NO_CARD) return i;
        return -1;
    }
    for (int i = 0; i < 4; i++)
        if (t.fillcell[i] == v - 4) return i;
    return -1;
}

// The lowest free card that may go home, in click-list order among equals;
// -1 when there is none.
int next_home(const Table &t)
{
    int best = -1;
    for (int p = 0; p < t.order_n; p++) {
        const int e = t.order[p];
        if (is_empty_entry(e) || home_for(t, e) < 0) continue;
        if (best < 0 || rank_of(e) < rank_of(best)) best = e;
    }
    return best;
}

std::vector<Step> play_finish(Table &t)
{
    std::vector<Step> steps;
    for (int v = next_home(t); v >= 0; v = next_home(t)) steps.push_back(transfer(t, v, {HOME_CELL, home_for(t, v)}));
    return steps;
}

}  // namespace

bool finishes_by_itself(const Table &t)
{
    if (is_won(t)) return false;
    Table u = t;
    play_finish(u);
    return is_won(u);
}

std::vector<Step> finish(Table &t)
{
    if (!finishes_by_itself(t)) return {};
    return play_finish(t);
}

}  // namespace model
