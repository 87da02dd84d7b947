#include "game/move_log.h"

std::vector<model::NotedMove> move_log;
int move_log_deal = -1;

namespace {
// Moves taken back, last on top, for a redo to put back.
std::vector<model::NotedMove> unlogged;
}  // namespace

void log_player_move(const model::NotedMove &m)
{
    move_log.push_back(m);
    unlogged.clear();
}

void unlog_player_move()
{
    if (move_log.empty()) return;
    unlogged.push_back(move_log.back());
    move_log.pop_back();
}

void relog_player_move()
{
    if (unlogged.empty()) return;
    move_log.push_back(unlogged.back());
    unlogged.pop_back();
}

void start_move_log(int deal)
{
    move_log.clear();
    unlogged.clear();
    move_log_deal = deal;
}
