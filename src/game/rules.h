// The stacking rule and the automatic home rule, free of any table state.
#pragma once
#include "game/card_codes.h"

namespace model {

inline int rank_of(int v) { return v / 4; }
inline int suit_of(int v) { return v % 4; }

// 1 if card value b may be put on value a in a column (a = 98: an empty
// column takes anything).
inline int check_comptable(int a, int b)
{
    if (a == EMPTY_COLUMN) return 1;
    if (a / 4 - b / 4 != 1) return 0;
    // Suits 0-3 are clubs, diamonds, hearts, spades: these differences are
    // exactly the pairs of opposite colour.
    const int d = a - b;
    if (d == 2 || d == 6) return 1;
    if (d == 5 && a % 2 == 1) return 1;
    if (d == 3 && a % 2 == 0) return 1;
    return 0;
}

// The home cell record (4-7) card value v goes to by itself, or 0. fillcell
// holds the top card of home cells 0-3 (99 = empty); any int type will do, so
// the game's globals and the model's table share this one rule.
template <class T> int check_cell_cards(const T fillcell[4], int v)
{
    for (int i = 0; i < 4; i++) {
        if (fillcell[i] == NO_CARD && v <= 3) return 4 + i;
        if (v - fillcell[i] != 4) continue;
        if (v >= 4 && v <= 7) return 4 + i;
        // A higher card waits until no started home cell lags more than a
        // rank behind it, so it stays available to build on.
        for (int j = 0; j < 4; j++)
            if (fillcell[j] != NO_CARD && v - fillcell[j] > 4) return 0;
        return 4 + i;
    }
    return 0;
}

}  // namespace model
