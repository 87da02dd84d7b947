// The solver on the rules model: a winning line for a table, and whether a
// table can still be won at all. No shared state: each call may run in a
// thread of its own on its own copy of a table.
#pragma once
#include <atomic>
#include <vector>

#include "game/play.h"

namespace solver {

struct Limits {
    int max_nodes = 200000;
    int max_moves = 400;
    int greed = 4;  // weight of the estimate against the path length
};
// A winning list of moves (each one offered by the game at its turn), or
// false when the search gave up.
bool solve(const model::Table &start, std::vector<model::Move> &out, const Limits &limits = Limits());

enum Verdict {
    WINNABLE,    // a winning line was found
    UNWINNABLE,  // every position the player can reach was seen: no win
    UNDECIDED,   // the budget ran out or the caller cancelled
};

struct Decision {
    Verdict verdict;
    long positions;  // distinct positions looked at
};

// Decides whether the table can still be won, looking at no more than
// `budget` positions. cancel (if given) is polled often: setting it makes
// the call return UNDECIDED promptly.
Decision decide(const model::Table &start, long budget, const std::atomic<bool> *cancel = nullptr);

// decide, and a winning line when the table can be won: line receives the
// moves (empty when the search proved the win but found no line within
// what was left of the budget). The hint plays it move by move.
Decision decide_with_line(const model::Table &start, long budget, std::vector<model::Move> &line,
                          const std::atomic<bool> *cancel = nullptr);

}  // namespace solver
