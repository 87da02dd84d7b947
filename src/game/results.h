// Games booked in the all-time statistics as won or lost.
#pragma once

// Books a game left unfinished by the previous run as lost.
void startup_accounting();

// Counts the current game as won (cards_left == 0) or lost, and saves;
// nothing when its result is already booked (game_closed).
void do_statistics();
