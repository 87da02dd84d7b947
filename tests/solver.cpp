#include "solver.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <unordered_set>

namespace solver {

namespace {

int rank_of(int v) { return v / 4; }
int suit_of(int v) { return v % 4; }
bool red(int v) { return suit_of(v) == 1 || suit_of(v) == 2; }
// b may lie on a: one rank lower, the other colour.
bool fits(int a, int b) { return rank_of(a) == rank_of(b) + 1 && red(a) != red(b); }

const int EMPTY_ENTRY = 100;   // + column: an empty column in the list

int top_of(const Table &t, int c) { return t.col[c][t.len[c] - 1]; }

int empty_cells(const Table &t)
{
    int n = 0;
    for (int v : t.cell) n += v == NONE;
    return n;
}

int empty_columns(const Table &t)
{
    int n = 0;
    for (int c = 0; c < 8; c++) n += t.len[c] == 0;
    return n;
}

// Ordered cards at the uncovered end of a column.
int run_length(const Table &t, int c)
{
    int n = t.len[c];
    if (n == 0) return 0;
    int k = 1;
    while (k < n && fits(t.col[c][n - k - 1], t.col[c][n - k])) k++;
    return k;
}

// The home cell the player may drop v on (an ace: the first empty one).
int offered_home(const Table &t, int v)
{
    for (int i = 0; i < 4; i++) {
        if (t.home[i] == NONE && rank_of(v) == 0) return i;
        if (t.home[i] != NONE && suit_of(t.home[i]) == suit_of(v) && rank_of(v) == rank_of(t.home[i]) + 1) return i;
    }
    return -1;
}

// The automatic home rule: aces and twos go at once; a higher card only while
// no started home cell lies more than four card values below it.
int automatic_home(const Table &t, int v)
{
    for (int i = 0; i < 4; i++) {
        if (t.home[i] == NONE) {
            if (v <= 3) return i;
            continue;
        }
        if (v - t.home[i] != 4) continue;
        if (rank_of(v) == 1) return i;
        for (int j = 0; j < 4; j++)
            if (t.home[j] != NONE && v - t.home[j] > 4) return -1;
        return i;
    }
    return -1;
}

int list_find(const Table &t, int entry)
{
    for (int p = 0; p < t.order_n; p++)
        if (t.order[p] == entry) return p;
    return -1;
}

void list_remove_at(Table &t, int p)
{
    if (p < 0) return;
    for (int q = p; q + 1 < t.order_n; q++) t.order[q] = t.order[q + 1];
    t.order_n--;
}

void list_append(Table &t, int entry) { t.order[t.order_n++] = int8_t(entry); }

int column_entry(const Table &t, int c) { return t.len[c] ? top_of(t, c) : EMPTY_ENTRY + c; }

// Where v lies: column 0-7, or 10 + free cell.
int source_of(const Table &t, int v)
{
    for (int c = 0; c < 8; c++)
        if (t.len[c] && top_of(t, c) == v) return c;
    for (int i = 0; i < 4; i++)
        if (t.cell[i] == v) return 10 + i;
    return -1;
}

// How many cards of column c's run go onto column d (0: none fits).
int cards_moving(const Table &t, int c, int d)
{
    const int F = empty_cells(t), E = empty_columns(t);
    const int run = std::min(run_length(t, c), (F + 1) * (E + 1));
    if (t.len[d] == 0) return std::min(run, F + 1);
    for (int k = 1; k <= run; k++)
        if (fits(top_of(t, d), t.col[c][t.len[c] - k])) return k;
    return 0;
}

void send_home(Table &t, int v, int h, int from)
{
    list_remove_at(t, list_find(t, v));
    if (from >= 10) {
        t.cell[from - 10] = NONE;
    } else {
        t.len[from]--;
        t.col[from][t.len[from]] = NONE;
        list_append(t, column_entry(t, from));
    }
    t.home[h] = int8_t(v);
}

void automatic_moves(Table &t)
{
    bool moved = true;
    while (moved) {
        moved = false;
        // A card leaving the list lets the next entry slip past this pass;
        // the next pass finds it, as in the game.
        for (int p = 0; p < t.order_n; p++) {
            const int e = t.order[p];
            if (e >= EMPTY_ENTRY) continue;
            const int h = automatic_home(t, e);
            if (h < 0) continue;
            send_home(t, e, h, source_of(t, e));
            moved = true;
        }
    }
}

}  // namespace

Table deal(int number)
{
    Table t;
    std::memset(t.col, NONE, sizeof t.col);
    int deck[52];
    for (int i = 0; i < 52; i++) deck[i] = i;
    uint32_t seed = uint32_t(number);
    int left = 52;
    for (int i = 0; i < 52; i++) {
        seed = seed * 214013u + 2531011u;
        int j = int((seed >> 16) & 0x7FFF) % left;
        t.col[i % 8][i / 8] = int8_t(deck[j]);
        deck[j] = deck[--left];
    }
    for (int c = 0; c < 8; c++) t.len[c] = c < 4 ? 7 : 6;
    for (int i = 0; i < 4; i++) t.cell[i] = t.home[i] = NONE;
    t.order_n = 0;
    for (int c = 0; c < 8; c++) list_append(t, top_of(t, c));
    return t;
}

int cards_home(const Table &t)
{
    int n = 0;
    for (int v : t.home)
        if (v != NONE) n += rank_of(v) + 1;
    return n;
}

std::vector<Move> legal_moves(const Table &t)
{
    std::vector<Move> out;
    int first_empty_cell = -1, first_empty_column = -1;
    for (int i = 3; i >= 0; i--)
        if (t.cell[i] == NONE) first_empty_cell = i;
    for (int c = 7; c >= 0; c--)
        if (t.len[c] == 0) first_empty_column = c;

    for (int c = 0; c < 8; c++) {
        if (t.len[c] == 0) continue;
        const int v = top_of(t, c);
        const int h = offered_home(t, v);
        if (h >= 0) out.push_back({v, TO_HOME, h});
        for (int d = 0; d < 8; d++) {
            if (d == c) continue;
            if (t.len[d] == 0) {
                // One empty column stands for all; moving a whole column is no move.
                if (d != first_empty_column) continue;
                if (cards_moving(t, c, d) >= t.len[c]) continue;
            } else if (cards_moving(t, c, d) == 0) {
                continue;
            }
            out.push_back({v, TO_COLUMN, d + 1});
        }
        if (first_empty_cell >= 0) out.push_back({v, TO_FREE_CELL, first_empty_cell});
    }
    for (int i = 0; i < 4; i++) {
        const int v = t.cell[i];
        if (v == NONE) continue;
        const int h = offered_home(t, v);
        if (h >= 0) out.push_back({v, TO_HOME, h});
        for (int d = 0; d < 8; d++) {
            if (t.len[d] == 0 ? d == first_empty_column : fits(top_of(t, d), v))
                out.push_back({v, TO_COLUMN, d + 1});
        }
    }
    return out;
}

Table play(const Table &start, const Move &m)
{
    Table t = start;
    const int from = source_of(t, m.card);
    if (from < 0) return t;
    if (m.where == TO_HOME) {
        send_home(t, m.card, m.index, from);
    } else if (m.where == TO_FREE_CELL) {
        t.len[from]--;
        t.col[from][t.len[from]] = NONE;
        t.cell[m.index] = int8_t(m.card);
        list_append(t, column_entry(t, from));
    } else {
        const int d = m.index - 1;
        const int target_entry = list_find(t, column_entry(t, d));
        if (from >= 10) {
            t.cell[from - 10] = NONE;
            t.col[d][t.len[d]++] = int8_t(m.card);
            list_remove_at(t, target_entry);
        } else {
            const int k = cards_moving(t, from, d);
            for (int i = 0; i < k; i++) t.col[d][t.len[d]++] = t.col[from][t.len[from] - k + i];
            t.len[from] -= k;
            for (int i = 0; i < k; i++) t.col[from][t.len[from] + i] = NONE;
            // The moved card keeps its entry; the target's entry goes to the
            // column the run left, or away when that column is now empty.
            if (t.len[from] > 0) {
                t.order[target_entry] = int8_t(top_of(t, from));
            } else {
                list_remove_at(t, target_entry);
                list_append(t, EMPTY_ENTRY + from);
            }
        }
    }
    automatic_moves(t);
    return t;
}

namespace {

uint64_t position_key(const Table &t)
{
    // Columns and free cells as sets: their places do not change the game.
    std::string cols[8];
    for (int c = 0; c < 8; c++) cols[c].assign(reinterpret_cast<const char *>(t.col[c]), t.len[c]);
    std::sort(cols, cols + 8);
    int8_t cells[4];
    std::memcpy(cells, t.cell, 4);
    std::sort(cells, cells + 4);
    int suits[4] = {-1, -1, -1, -1};
    for (int v : t.home)
        if (v != NONE) suits[suit_of(v)] = rank_of(v);
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int x) { h = (h ^ uint64_t(x & 0xFF)) * 1099511628211ull; };
    for (auto &s : cols) {
        for (char ch : s) mix(ch);
        mix(0x7F);
    }
    for (int v : cells) mix(v);
    for (int s : suits) mix(s);
    return h;
}

// Cards still out, plus the cards that lie on a lower card of their column
// and so must be moved away before it can go home.
int estimate(const Table &t)
{
    int h = 52 - cards_home(t);
    for (int c = 0; c < 8; c++) {
        int lowest = 99;
        for (int r = 0; r < t.len[c]; r++) {
            const int v = t.col[c][r];
            if (rank_of(v) > lowest) h++;
            lowest = std::min(lowest, rank_of(v));
        }
    }
    for (int v : t.cell) h += v != NONE;
    return h;
}

struct Node {
    Table table;
    int parent;
    Move move;
    int depth;
};

}  // namespace

static bool search(const Table &start, std::vector<Move> &out, const Limits &limits)
{
    std::vector<Node> nodes;
    nodes.reserve(limits.max_nodes + 64);
    std::unordered_set<uint64_t> seen;
    using Entry = std::pair<int, int>;   // priority, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;

    nodes.push_back({start, -1, {0, TO_COLUMN, 0}, 0});
    seen.insert(position_key(start));
    open.push({0, 0});
    while (!open.empty() && int(nodes.size()) < limits.max_nodes) {
        const int at = open.top().second;
        open.pop();
        if (cards_home(nodes[at].table) == 52) {
            out.clear();
            for (int n = at; nodes[n].parent >= 0; n = nodes[n].parent) out.push_back(nodes[n].move);
            std::reverse(out.begin(), out.end());
            return true;
        }
        if (nodes[at].depth >= limits.max_moves) continue;
        const Table here = nodes[at].table;
        for (const Move &m : legal_moves(here)) {
            Table next = play(here, m);
            if (!seen.insert(position_key(next)).second) continue;
            const int depth = nodes[at].depth + 1;
            nodes.push_back({next, at, m, depth});
            // Greedy towards home, with the path length as a tie-break.
            open.push({estimate(next) * limits.greed + depth, int(nodes.size()) - 1});
        }
    }
    return false;
}

bool solve(const Table &start, std::vector<Move> &out, const Limits &limits)
{
    // A greedy search is fast but can run into a dead end; a calmer one
    // looks wider.
    for (int greed : {limits.greed, 2, 1}) {
        if (greed > limits.greed) continue;
        Limits l = limits;
        l.greed = greed;
        if (search(start, out, l)) return true;
        if (greed == 1) break;
    }
    return false;
}

std::string describe(const Move &m)
{
    static const char *const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = "CDHS";
    std::string s = std::string(ranks[m.card / 4]) + suits[m.card % 4] + " to ";
    if (m.where == TO_COLUMN) return s + "column " + std::to_string(m.index);
    if (m.where == TO_FREE_CELL) return s + "free cell " + std::to_string(m.index);
    return s + "home cell " + std::to_string(m.index);
}

}  // namespace solver
