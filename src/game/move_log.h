// The player's moves of the game on the table, in the players' notation: what
// Copy Moves puts out and what a win's move count counts. A move taken back
// leaves it; a won game keeps its moves until the next deal.
#pragma once
#include <vector>

#include "game/notation.h"

extern std::vector<model::NotedMove> move_log;
// The deal the moves belong to; -1 before the first deal.
extern int move_log_deal;

// The table input made this player's move (its automatic moves are not
// moves of their own).
void log_player_move(const model::NotedMove &m);
// Undo took the last move back.
void unlog_player_move();
// Redo played the last move taken back again.
void relog_player_move();
// A new deal: no moves yet.
void start_move_log(int deal);
