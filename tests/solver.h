// A small solver for the tests: plays by this game's rules and finds the
// clicks that win a deal.
//
// The rules as the player meets them: a run of ordered cards moves onto a
// card if it has at most (F + 1) x (E + 1) cards (F empty free cells, E empty
// columns); into an empty column at most F + 1 cards of the run move, from
// its uncovered end; after every move the automatic home rule sends cards
// home, visiting the clickable cards in the order the table lists them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

const int8_t NONE = 99;   // empty cell, end of column

struct Table {
    int8_t col[8][21];   // columns 1-8 as 0-7, deepest card first
    int8_t len[8];
    int8_t cell[4];      // free cells
    int8_t home[4];      // top card of each home cell
    // The clickable entries in the game's list order: card values, or
    // 100 + column for an empty column.
    int8_t order[20];
    int8_t order_n;
};

enum Where { TO_COLUMN, TO_FREE_CELL, TO_HOME };

// One player move: select the card, then click the target (column 1-8,
// free cell 0-3, home cell 0-3).
struct Move {
    int card;
    Where where;
    int index;
};

Table deal(int number);   // the Microsoft deal, as the game deals it
int cards_home(const Table &t);

// The moves the player could make now (selected card, offered target).
std::vector<Move> legal_moves(const Table &t);
// Plays a move and then the automatic moves home.
Table play(const Table &t, const Move &m);

struct Limits {
    int max_nodes = 200000;
    int max_moves = 400;
    int greed = 4;   // weight of the estimate against the path length
};
// A winning list of moves, or false when the search gave up.
bool solve(const Table &start, std::vector<Move> &out, const Limits &limits = Limits());

std::string describe(const Move &m);

}  // namespace solver
