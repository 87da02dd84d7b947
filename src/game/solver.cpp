#include "game/solver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <malloc.h>
#include <queue>
#include <string>
#include <unordered_set>

#include "game/rules.h"

namespace solver {

using model::Move;
using model::Table;

namespace {

// Cards still out, plus the cards that lie on a lower card of their column
// and so must be moved away before it can go home.
int estimate(const Table &t)
{
    int h = t.cards_left;
    for (int c = 1; c <= 8; c++) {
        int lowest = 99;
        for (int r = 0; r < t.len[c]; r++) {
            const int rank = model::rank_of(t.card[c][r]);
            if (rank > lowest) h++;
            lowest = std::min(lowest, rank);
        }
    }
    for (int v : t.cell) h += v != NO_CARD;
    return h;
}

// The moves worth trying: a card goes into the first empty free cell only,
// and an ace to the first empty home cell only, since the cells of one kind
// are alike (the others give the same game with the cells renamed).
std::vector<Move> distinct_moves(const Table &t)
{
    std::vector<Move> out = model::legal_moves(t);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Move &m) {
                                 if (m.to.kind == model::FREE_CELL) {
                                     for (int i = 0; i < m.to.index; i++)
                                         if (t.cell[i] == NO_CARD) return true;
                                 } else if (m.to.kind == model::HOME_CELL && t.fillcell[m.to.index] == NO_CARD) {
                                     for (int i = 0; i < m.to.index; i++)
                                         if (t.fillcell[i] == NO_CARD) return true;
                                 }
                                 return false;
                             }),
              out.end());
    return out;
}

// --- Best-first search for a winning line ------------------------------------

// Columns and free cells as sets, home cells by suit; the list order is left
// out, which only makes the search skip some positions.
uint64_t rough_key(const Table &t)
{
    std::string cols[8];
    for (int c = 1; c <= 8; c++) cols[c - 1].assign(reinterpret_cast<const char *>(t.card[c]), size_t(t.len[c]));
    std::sort(cols, cols + 8);
    int8_t cells[4];
    std::memcpy(cells, t.cell, 4);
    std::sort(cells, cells + 4);
    int suits[4] = {-1, -1, -1, -1};
    for (int v : t.fillcell)
        if (v != NO_CARD) suits[model::suit_of(v)] = model::rank_of(v);
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](int x) { h = (h ^ uint64_t(x & 0xFF)) * 1099511628211ULL; };
    for (const auto &s : cols) {
        for (char ch : s) mix(ch);
        mix(0x7F);
    }
    for (int v : cells) mix(v);
    for (int s : suits) mix(s);
    return h;
}

struct Node {
    Table table;
    int parent;
    Move move;
    int depth;
};

bool search(const Table &start, std::vector<Move> &out, const Limits &limits, const std::atomic<bool> *cancel = nullptr,
            long *looked = nullptr)
{
    std::vector<Node> nodes;
    nodes.reserve(size_t(limits.max_nodes) + 64);
    std::unordered_set<uint64_t> seen;
    using Entry = std::pair<int, int>;  // priority, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;

    nodes.push_back({start, -1, {0, {model::COLUMN, 0}}, 0});
    seen.insert(rough_key(start));
    open.push({0, 0});
    while (!open.empty() && int(nodes.size()) < limits.max_nodes) {
        const int at = open.top().second;
        open.pop();
        if (looked && ((*looked)++ & 255) == 0 && cancel && cancel->load(std::memory_order_relaxed)) return false;
        if (model::is_won(nodes[at].table)) {
            out.clear();
            for (int n = at; nodes[n].parent >= 0; n = nodes[n].parent) out.push_back(nodes[n].move);
            std::reverse(out.begin(), out.end());
            return true;
        }
        if (nodes[at].depth >= limits.max_moves) continue;
        const Table here = nodes[at].table;
        for (const Move &m : distinct_moves(here)) {
            const Table next = model::play(here, m);
            if (!seen.insert(rough_key(next)).second) continue;
            const int depth = nodes[at].depth + 1;
            nodes.push_back({next, at, m, depth});
            // Greedy towards home, with the path length as a tie-break.
            open.push({estimate(next) * limits.greed + depth, int(nodes.size()) - 1});
        }
    }
    return false;
}

// --- Exhaustive search over exact positions ------------------------------------
//
// A position is kept up to renaming of columns, free cells and home cells:
// every rule treats the columns alike (which empty column a parked card
// takes is decided by the click list, not by the column's number), and the
// cells of one kind alike (the leftmost empty one is taken, but any empty
// one would give the same game with the cells renamed). The click list is
// kept whole, since it decides the order of the automatic moves.

const int KEY_BYTES = 72;
const int KEY_HOME = 0, KEY_CELLS = 4, KEY_ORDER = 8, KEY_COLUMNS = 20;
const uint8_t KEY_NONE = 0xFF;
const uint8_t KEY_EMPTY_COLUMN = 52;  // an empty column's list entry
const uint8_t KEY_COLUMN_START = 0x80;

using Key = std::array<uint8_t, KEY_BYTES>;

// with_order false leaves the click list out: the position as a layout.
Key encode(const Table &t, bool with_order = true)
{
    Key k;
    k.fill(KEY_NONE);
    for (int s = 0; s < 4; s++) k[KEY_HOME + s] = 0;
    for (int v : t.fillcell)
        if (v != NO_CARD) k[KEY_HOME + model::suit_of(v)] = uint8_t(model::rank_of(v) + 1);
    int8_t cells[4];
    std::memcpy(cells, t.cell, 4);
    std::sort(cells, cells + 4);
    for (int i = 0; i < 4; i++) k[KEY_CELLS + i] = uint8_t(cells[i] == NO_CARD ? KEY_NONE : cells[i]);
    for (int p = 0; with_order && p < t.order_n; p++) {
        const int e = t.order[p];
        k[KEY_ORDER + p] = model::is_empty_entry(e) ? KEY_EMPTY_COLUMN : uint8_t(e);
    }
    // Non-empty columns by their deepest card, which no two share.
    int cols[8], n = 0;
    for (int c = 1; c <= 8; c++)
        if (t.len[c]) cols[n++] = c;
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && t.card[cols[j]][0] < t.card[cols[j - 1]][0]; j--) std::swap(cols[j], cols[j - 1]);
    int at = KEY_COLUMNS;
    for (int i = 0; i < n; i++)
        for (int r = 0; r < t.len[cols[i]]; r++)
            k[at++] = uint8_t(t.card[cols[i]][r] | (r == 0 ? KEY_COLUMN_START : 0));
    return k;
}

// A table the key stands for: suit s in home cell s, cells filled from the
// left, the columns in key order, the empty ones after them in list order.
Table decode(const Key &k)
{
    Table t = model::empty_table();
    t.cards_left = 0;
    for (int s = 0; s < 4; s++) t.fillcell[s] = int8_t(k[KEY_HOME + s] ? (k[KEY_HOME + s] - 1) * 4 + s : NO_CARD);
    for (int i = 0; i < 4; i++) {
        t.cell[i] = int8_t(k[KEY_CELLS + i] == KEY_NONE ? NO_CARD : k[KEY_CELLS + i]);
        if (t.cell[i] != NO_CARD) t.cards_left++;
    }
    int c = 0;
    for (int at = KEY_COLUMNS; at < KEY_BYTES && k[at] != KEY_NONE; at++) {
        if (k[at] & KEY_COLUMN_START) c++;
        t.card[c][int(t.len[c])] = int8_t(k[at] & ~KEY_COLUMN_START);
        t.len[c]++;
        t.cards_left++;
    }
    for (int p = 0; p < model::MAX_ENTRIES && k[KEY_ORDER + p] != KEY_NONE; p++) {
        const int e = k[KEY_ORDER + p];
        t.order[t.order_n++] = int8_t(e == KEY_EMPTY_COLUMN ? model::empty_entry(++c) : e);
    }
    if (t.order_n == 0) {
        // A layout alone: any list order will do for its moves.
        for (int col = 1; col <= 8; col++) t.order[t.order_n++] = int8_t(t.column_entry(col));
        for (int v : t.cell)
            if (v != NO_CARD) t.order[t.order_n++] = int8_t(v);
    }
    return t;
}

uint64_t key_hash(const Key &k)
{
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < KEY_BYTES; i += 8) {
        uint64_t w;
        std::memcpy(&w, k.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 29;
    }
    return h;
}

// Positions seen, each stored once: an open-addressing table of indices
// into the list of keys.
class KeySet {
public:
    KeySet() : slots_(1 << 16, 0) {}
    // Adds k; false if it was there already.
    bool insert(const Key &k)
    {
        if ((keys_.size() + 1) * 2 > slots_.size()) grow();
        size_t i = key_hash(k) & (slots_.size() - 1);
        while (slots_[i]) {
            if (keys_[slots_[i] - 1] == k) return false;
            i = (i + 1) & (slots_.size() - 1);
        }
        keys_.push_back(k);
        slots_[i] = uint32_t(keys_.size());
        return true;
    }
    const Key &operator[](size_t i) const { return keys_[i]; }
    size_t size() const { return keys_.size(); }

private:
    void grow()
    {
        std::vector<uint32_t> bigger(slots_.size() * 2, 0);
        for (size_t n = 0; n < keys_.size(); n++) {
            size_t i = key_hash(keys_[n]) & (bigger.size() - 1);
            while (bigger[i]) i = (i + 1) & (bigger.size() - 1);
            bigger[i] = uint32_t(n + 1);
        }
        slots_.swap(bigger);
    }
    std::vector<Key> keys_;
    std::vector<uint32_t> slots_;
};

// --- The same game with the list order forgotten ------------------------------
//
// Only the automatic moves depend on the list order (which empty column a
// parked card takes does not matter once columns are alike). So a layout
// is followed by every table the automatic moves could end in under any
// order: every game the player can play is among these games, and when none
// of them is won, no game from the layout is.

// The tables the automatic moves can end in from t: no listed card may go
// home by itself any more.
void automatic_endings(const Table &t, std::vector<Key> &tried, std::vector<Table> &out)
{
    bool any = false;
    auto consider = [&](int v) {
        const int home = model::check_cell_cards(t.fillcell, v);
        if (!home) return;
        any = true;
        Table u = t;
        model::transfer(u, v, {model::HOME_CELL, home - 4});
        const Key k = encode(u, false);
        if (std::find(tried.begin(), tried.end(), k) != tried.end()) return;
        tried.push_back(k);
        automatic_endings(u, tried, out);
    };
    for (int c = 1; c <= 8; c++)
        if (t.len[c]) consider(t.top(c));
    for (int v : t.cell)
        if (v != NO_CARD) consider(v);
    if (!any) out.push_back(t);
}

enum LayoutResult { LAYOUTS_EXHAUSTED, LAYOUT_WON, LAYOUTS_UNFINISHED };

LayoutResult search_layouts(const Table &start, long budget, const std::atomic<bool> *cancel, long &looked)
{
    KeySet seen;
    using Entry = std::pair<int, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    seen.insert(encode(start, false));
    open.push({estimate(start), 0});
    std::vector<Key> tried;
    std::vector<Table> endings;
    while (!open.empty()) {
        if (looked >= budget) return LAYOUTS_UNFINISHED;
        if ((looked & 255) == 0 && cancel && cancel->load(std::memory_order_relaxed)) return LAYOUTS_UNFINISHED;
        const Table here = decode(seen[open.top().second]);
        open.pop();
        looked++;
        if (model::is_won(here)) return LAYOUT_WON;
        for (const Move &m : distinct_moves(here)) {
            Table next = here;
            model::drop(next, m, nullptr);
            tried.clear();
            endings.clear();
            automatic_endings(next, tried, endings);
            for (const Table &e : endings) {
                if (model::is_won(e)) return LAYOUT_WON;
                if (seen.insert(encode(e, false))) open.push({estimate(e), uint32_t(seen.size() - 1)});
            }
        }
    }
    return LAYOUTS_EXHAUSTED;
}

// Nodes of the first, short search for a winning line.
const long QUICK_NODES = 20000;

// A search's tables and sets are large and short-lived. The allocator
// keeps freed pages for the thread that used them, so a long session with
// a search at every move grew by the largest searches; they are handed
// back to the system when a search ends.
struct GiveBackMemory {
    ~GiveBackMemory() { malloc_trim(0); }
};

}  // namespace

bool solve(const Table &start, std::vector<Move> &out, const Limits &limits)
{
    const GiveBackMemory give_back;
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

Decision decide(const Table &start, long budget, const std::atomic<bool> *cancel)
{
    // Declared first, so it runs after every set below is freed.
    const GiveBackMemory give_back;
    long looked = 0;
    // A short search for a winning line settles most deals at once. Then the
    // layouts, which prove most lost games quickly; a won layout proves
    // nothing, so a longer search for a winning line follows, and last the
    // exact positions, which can also prove a loss, with what is left.
    std::vector<Move> line;
    Limits quick;
    quick.max_nodes = int(std::min<long>(budget / 20, QUICK_NODES));
    if (quick.max_nodes > 0 && search(start, line, quick, cancel, &looked)) return {WINNABLE, looked};
    if (search_layouts(start, looked + budget / 2, cancel, looked) == LAYOUTS_EXHAUSTED) return {UNWINNABLE, looked};
    for (int greed : {4, 2, 1}) {
        if (cancel && cancel->load()) return {UNDECIDED, looked};
        Limits wide;
        wide.greed = greed;
        wide.max_nodes = int(std::min<long>((budget - looked) / 3, 1L << 30));
        if (wide.max_nodes > 0 && search(start, line, wide, cancel, &looked)) return {WINNABLE, looked};
    }

    KeySet seen;
    // Best first, so that a won game is found early; the order does not
    // matter for the proof, which needs every position.
    using Entry = std::pair<int, uint32_t>;  // estimate, key
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    seen.insert(encode(start));
    open.push({estimate(start), 0});
    while (!open.empty()) {
        if (looked >= budget) return {UNDECIDED, looked};
        if ((looked & 255) == 0 && cancel && cancel->load(std::memory_order_relaxed)) return {UNDECIDED, looked};
        const Table here = decode(seen[open.top().second]);
        open.pop();
        looked++;
        if (model::is_won(here)) return {WINNABLE, looked};
        for (const Move &m : distinct_moves(here)) {
            const Table next = model::play(here, m);
            if (model::is_won(next)) return {WINNABLE, looked + 1};
            if (seen.insert(encode(next))) open.push({estimate(next), uint32_t(seen.size() - 1)});
        }
    }
    return {UNWINNABLE, looked};
}

Decision decide_with_line(const Table &start, long budget, std::vector<Move> &line, const std::atomic<bool> *cancel)
{
    // The quick search settles nearly every position with its line; only
    // what it leaves goes to the full decision, and a won one then gets a
    // wider search for its line.
    line.clear();
    long looked = 0;
    Limits quick;
    quick.max_nodes = int(std::min<long>(budget / 20, QUICK_NODES));
    if (quick.max_nodes > 0 && search(start, line, quick, cancel, &looked)) return {WINNABLE, looked};
    Decision d = decide(start, budget, cancel);
    d.positions += looked;
    line.clear();
    if (d.verdict != WINNABLE) return d;
    for (int greed : {4, 2, 1}) {
        if (cancel && cancel->load()) break;
        Limits wide;
        wide.greed = greed;
        wide.max_nodes = int(std::min<long>(budget / 3, 1L << 30));
        if (search(start, line, wide, cancel, &d.positions)) return d;
    }
    line.clear();
    return d;
}

}  // namespace solver
