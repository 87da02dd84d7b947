#include "game/move_log.h"

std::vector<model::NotedMove> move_log;
int move_log_deal = -1;

void log_player_move(const model::NotedMove &m) { move_log.push_back(m); }

void unlog_player_move()
{
    if (!move_log.empty()) move_log.pop_back();
}

void start_move_log(int deal)
{
    move_log.clear();
    move_log_deal = deal;
}
