// Suit signs: exact outlines for pips, hand-set pixels for the corner index.
#ifndef TARNIVELO_TOOLS_SUITS_H
#define TARNIVELO_TOOLS_SUITS_H

#include "pixels.h"

namespace suits {

enum { CLUBS = 0, DIAMONDS = 1, HEARTS = 2, SPADES = 3 };

// A suit sign of any size, w x h, pointing up.
px::Mask shape(int suit, int w, int h);
// The small sign beside the rank in the corner index.
px::Mask index_sign(int suit);
// The rank of the corner index (rank 0 = ace .. 12 = king), 10 rows high.
px::Mask index_rank(int rank);

}  // namespace suits

#endif
