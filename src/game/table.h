// The card table as a value: columns, cells, home cells and the click list.
#pragma once
#include <cstdint>
#include <vector>

#include "game/card_codes.h"

namespace model {

// The click list holds one entry per column (its uncovered card, or the
// column's empty place) and one per card in a free cell: at most 12.
const int MAX_ENTRIES = 12;
// A list entry is a card value 0-51, or EMPTY_ENTRY + column (1-8) for an
// empty column.
const int EMPTY_ENTRY = 100;

inline bool is_empty_entry(int e) { return e >= EMPTY_ENTRY; }
inline int empty_entry(int col) { return EMPTY_ENTRY + col; }
inline int entry_column(int e) { return e - EMPTY_ENTRY; }

// Everything the rules look at, laid out as the game keeps it: card[col][row]
// with columns 1-8, row 0 the deepest card, NO_CARD below the last card and
// EMPTY_COLUMN in row 0 of a column that lost its last card; cell and
// fillcell as the freecell records 0-3 and 4-7 hold them. The click list is
// the game's `activeform` seen as cards: its order decides the order of the
// automatic moves and which empty column a parked card goes to, so it is part
// of the table. len caches each column's card count.
struct Table {
    int8_t card[CARD_COLUMNS][CARD_ROWS];
    int8_t len[CARD_COLUMNS];
    int8_t cell[4];      // free cells, NO_CARD = empty
    int8_t fillcell[4];  // top card of home cells 0-3, NO_CARD = empty
    int8_t cards_left;   // cards not yet home
    int8_t order[MAX_ENTRIES];
    int8_t order_n;

    int top(int col) const { return len[col] ? card[col][len[col] - 1] : EMPTY_COLUMN; }
    // The list entry that stands for a column.
    int column_entry(int col) const { return len[col] ? top(col) : empty_entry(col); }
};

bool operator==(const Table &a, const Table &b);
inline bool operator!=(const Table &a, const Table &b) { return !(a == b); }

// A table with no cards: all columns empty, cells and home cells empty.
Table empty_table();
// The Microsoft deal for a game number, listed as the game lists a new deal:
// the uncovered cards of columns 1 to 8.
Table deal(int number);
// A position from its parts (cols[1..8] deepest card first, cells, home
// tops), listed as a freshly laid out table: uncovered cards of columns 1-8,
// then free-cell cards, then empty columns. Cards named nowhere are home or
// out of play; cards_left counts the cards named.
Table make_table(const std::vector<int> (&cols)[CARD_COLUMNS], const int cells[4], const int home[4]);

inline bool is_won(const Table &t) { return t.cards_left == 0; }
int empty_free_cells(const Table &t);  // F
int empty_columns(const Table &t);     // E
int cards_home(const Table &t);

// Position in the click list, or -1.
int list_find(const Table &t, int entry);

// Short text for messages: "10H", "--" for no card.
const char *card_name(int v);

}  // namespace model
