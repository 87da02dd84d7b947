// Moves typed as players write them: a column's digit (1-8) or a free cell's
// letter (a-d) selects the source, a second key (digit, letter, or h for
// home) the target; the move is then the click-click one.
#pragma once
#include <allegro.h>

// A key over the bare table. True when it was taken as a source or target
// (the caller then does nothing more with it). Esc deselects and is left to
// the caller too. h means home only after a source chosen by a typed key;
// otherwise it is left to the caller.
bool typed_move_key(DATAFILE *dat, int k);

// Plays one move from its two keys as typed: false when the source is empty
// or the target takes nothing (the source then stays selected).
bool play_typed_move(DATAFILE *dat, char source, char target);
