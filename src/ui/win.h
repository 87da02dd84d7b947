// The won game on the table: the win shown and booked, and the win taken
// back when an undo takes its last move back.
#pragma once
#include <allegro.h>

// After a move and the cards that then went home: when the table is won, the
// win picture, the king stops looking, and the win is booked (once a game:
// a win made again after an undo books nothing).
void check_for_win(DATAFILE *dat);
// Before an undo takes back the move that won: the table's picture in place
// of the win picture, the king looking again, the game in play. The
// statistics stay as booked.
void take_win_back(DATAFILE *dat);
