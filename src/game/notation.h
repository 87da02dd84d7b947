// Moves as players write them: a column's digit (1-8), a free cell's letter
// (a-d, left to right) or h for home; "3a" moves column 3's card to free
// cell a. A game is its number and its moves: "1: 3a 3h 6b".
#pragma once
#include <string>
#include <vector>

#include "game/play.h"

namespace model {

// A player's move by its places: where the card (or run) comes from and
// where it goes; a home target names no cell of its own (index -1).
struct NotedMove {
    Place from;
    Place to;
};

// The move's two characters, "3a", "b4", "6h".
std::string notation(const NotedMove &m);
// The place a key names as a source or a target: '1'-'8', 'a'-'d', and 'h'
// only as a target. False for any other character.
bool place_of_key(char c, bool as_target, Place &p);

// The move on table t that the notation stands for: the source's uncovered
// card (or free-cell card) to the target, as a click there moves it. False
// when the source is empty or the game offers no such move.
bool move_of(const Table &t, const NotedMove &m, Move &out);
// The notation of a move the game offers on t.
NotedMove noted(const Table &t, const Move &m);

// "N: m1 m2 ..." for the game so far.
std::string game_text(int number, const std::vector<NotedMove> &moves);
// Reads a game text: a deal number (1 to 32000) and a colon, then moves
// separated by blanks or line ends. False, with a message in `error`, for
// anything else.
bool read_game_text(const std::string &text, int &number, std::vector<NotedMove> &moves, std::string &error);

}  // namespace model
