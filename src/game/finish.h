// The end of a game that needs no decision any more: the cards left can go
// home one after another, each free (uncovered or in a free cell) when its
// turn comes, so the game may finish it by itself.
#pragma once
#include <vector>

#include "game/play.h"

namespace model {

// True when sending home, over and over, any free card that may go there
// (the next card of its suit, an ace to an empty home cell) empties the
// table: no column holds a card above a lower one of its suit, and nothing
// else blocks. False for a won table.
bool finishes_by_itself(const Table &t);

// Plays that finish on t, the lowest free card first (the click list
// breaking ties), and returns its steps; nothing when the table does not
// finish by itself.
std::vector<Step> finish(Table &t);

}  // namespace model
