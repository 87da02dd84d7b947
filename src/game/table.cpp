/*
 * Builds table values from a game number or from listed parts, and compares and queries them. Both
 * builders start from empty_table, which sets the markers for missing cards, then fill the columns
 * and the click list. Comparison and counts rely on the markers, len and cards_left agreeing, so
 * code that changes a table must keep them in step.
 */
#include "game/table.h"

#include <cstring>

#include "game/rules.h"

namespace model {

// Only the first order_n list entries count, so leftovers past them do not matter. Card rows are
// compared whole, so rows below a column's last card must hold NO_CARD.
bool operator==(const Table &a, const Table &b)
{
    return std::memcmp(a.card, b.card, sizeof a.card) == 0 && std::memcmp(a.len, b.len, sizeof a.len) == 0 &&
           std::memcmp(a.cell, b.cell, 4) == 0 && std::memcmp(a.fillcell, b.fillcell, 4) == 0 &&
           a.cards_left == b.cards_left && a.order_n == b.order_n &&
           std::memcmp(a.order, b.order, size_t(a.order_n)) == 0;
}

Table empty_table()
{
    Table t;
    std::memset(&t, 0, sizeof t);
    std::memset(t.card, NO_CARD, sizeof t.card);
    for (int c = 1; c < CARD_COLUMNS; c++) t.card[c][0] = EMPTY_COLUMN;
    std::memset(t.cell, NO_CARD, 4);
    std::memset(t.fillcell, NO_CARD, 4);
    return t;
}

Table deal(int number)
{
    Table t = empty_table();
    int deck[52];
    for (int i = 0; i < 52; i++) deck[i] = i;
    // The Microsoft C run-time generator, with 32-bit wrap-around.
    uint32_t seed = uint32_t(number);
    int left = 52;
    for (int i = 0; i < 52; i++) {
        // For game 1 the first seed is 2745024, its high bits give 41, and 41 % 52 picks deck[41],
        // the JD, for column 1.
        seed = seed * 214013U + 2531011U;
        const int j = int((seed >> 16) & 0x7FFF) % left;
        const int c = i % 8 + 1;
        t.card[c][i / 8] = int8_t(deck[j]);
        t.len[c]++;
        left--;
        // The last undealt card fills the gap, so deck[0..left-1] holds just the cards still to
        // deal.
        deck[j] = deck[left];
    }
    t.cards_left = 52;
    for (int c = 1; c <= 8; c++) t.order[t.order_n++] = int8_t(t.top(c));
    return t;
}

Table make_table(const std::vector<int> (&cols)[CARD_COLUMNS], const int cells[4], const int home[4])
{
    Table t = empty_table();
    for (int c = 1; c <= 8; c++) {
        const int n = int(cols[c].size());
        for (int r = 0; r < n && r < CARD_ROWS; r++) t.card[c][r] = int8_t(cols[c][r]);
        t.len[c] = int8_t(n);
        t.cards_left = int8_t(t.cards_left + n);
    }
    for (int i = 0; i < 4; i++) {
        t.cell[i] = int8_t(cells[i]);
        t.fillcell[i] = int8_t(home[i]);
        if (cells[i] != NO_CARD) t.cards_left++;
    }
    // Each column adds one entry, here or in the last loop, and each occupied cell one more: at
    // most 8 + 4 = MAX_ENTRIES.
    for (int c = 1; c <= 8; c++)
        if (t.len[c]) t.order[t.order_n++] = int8_t(t.top(c));
    for (int i = 0; i < 4; i++)
        if (t.cell[i] != NO_CARD) t.order[t.order_n++] = t.cell[i];
    for (int c = 1; c <= 8; c++)
        if (!t.len[c]) t.order[t.order_n++] = int8_t(empty_entry(c));
    return t;
}

int empty_free_cells(const Table &t)
{
    int n = 0;
    for (int v : t.cell) n += v == NO_CARD;
    return n;
}

int empty_columns(const Table &t)
{
    int n = 0;
    for (int c = 1; c <= 8; c++) n += t.len[c] == 0;
    return n;
}

// A home cell is built up from its ace, so the top card alone tells its count: an ace, rank 0,
// counts one.
int cards_home(const Table &t)
{
    int n = 0;
    for (int v : t.fillcell)
        if (v != NO_CARD) n += rank_of(v) + 1;
    return n;
}

int list_find(const Table &t, int entry)
{
    for (int p = 0; p < t.order_n; p++)
        if (t.order[p] == entry) return p;
    return -1;
}

// Values run by rank, then suit C, D, H, S: 38 is 9 * 4 + 2, "10H". List entries for empty columns
// also give "--".
const char *card_name(int v)
{
    static const char *const names[52] = {
        "AC",  "AD",  "AH",  "AS",  "2C", "2D", "2H", "2S", "3C", "3D", "3H", "3S", "4C", "4D", "4H", "4S", "5C", "5D",
        "5H",  "5S",  "6C",  "6D",  "6H", "6S", "7C", "7D", "7H", "7S", "8C", "8D", "8H", "8S", "9C", "9D", "9H", "9S",
        "10C", "10D", "10H", "10S", "JC", "JD", "JH", "JS", "QC", "QD", "QH", "QS", "KC", "KD", "KH", "KS"};
    return v >= 0 && v < 52 ? names[v] : "--";
}

}  // namespace model
