#include "game/play.h"

#include "game/rules.h"

namespace model {

namespace {

void list_remove_at(Table &t, int p)
{
    if (p < 0 || p >= t.order_n) return;
    for (int q = p; q + 1 < t.order_n; q++) t.order[q] = t.order[q + 1];
    t.order_n--;
}

void list_insert_at(Table &t, int p, int entry)
{
    if (p < 0 || p > t.order_n || t.order_n >= MAX_ENTRIES) return;
    for (int q = t.order_n; q > p; q--) t.order[q] = t.order[q - 1];
    t.order[p] = int8_t(entry);
    t.order_n++;
}

void list_append(Table &t, int entry)
{
    if (t.order_n < MAX_ENTRIES) t.order[t.order_n++] = int8_t(entry);
}

// The column's last card goes; an emptied column shows its empty place.
void pop(Table &t, int c)
{
    t.len[c]--;
    t.card[c][int(t.len[c])] = int8_t(t.len[c] ? NO_CARD : EMPTY_COLUMN);
}

void push(Table &t, int c, int v)
{
    if (t.len[c] >= CARD_ROWS) return;
    t.card[c][int(t.len[c])] = int8_t(v);
    t.len[c]++;
}

// Card value at a row of a column; above row 0 there is nothing.
int card_at(const Table &t, int c, int row)
{
    if (row < 0 || row >= CARD_ROWS) return NO_CARD;
    return t.card[c][row];
}

// A move carried out transfer by transfer, the way the click handling of
// the game makes it, each transfer written down.
struct Mover {
    Table &t;
    std::vector<Step> *steps;

    void send(int v, Place to)
    {
        const Step s = transfer(t, v, to);
        if (steps) steps->push_back(s);
    }
    void onto_column(int v, int col) { send(v, {COLUMN, col}); }
    // The leftmost empty free cell.
    void park_in_cell(int v)
    {
        for (int i = 0; i < 4; i++)
            if (t.cell[i] == NO_CARD) {
                send(v, {FREE_CELL, i});
                return;
            }
    }
    // The empty column listed last.
    void to_empty_column(int v)
    {
        for (int p = t.order_n - 1; p >= 0; p--)
            if (is_empty_entry(t.order[p])) {
                onto_column(v, entry_column(t.order[p]));
                return;
            }
    }
    int F() const { return empty_free_cells(t); }
    int E() const { return empty_columns(t); }

    void group_move(int dest, const int *effects, int n);
    void column_drop(int v, int dest);
};

// Moves effects[1..n] (the selected card first, the run's head last) onto
// column dest: the upper cards are parked in free cells and empty columns on
// the way and brought back on top afterwards.
void Mover::group_move(int dest, const int *effects, int n)
{
    const bool empty_dest = t.len[dest] == 0;
    int replace[13];
    int k = 0;             // entries in replace, from 1
    int replace2[13][14];  // parked sub-stacks, bottom card first
    int store_rn2[13];
    int rows = 0;
    int head = n;

    for (int j = 1; j < n; j++) {
        bool placed = false;
        const int f = F(), e = E();
        if (empty_dest && f == 0) {
            // Into an empty column only the free cells help.
            head = j;
            break;
        }
        if (f == 0 && e == 1) {
            // The last empty column takes a sub-stack: this card with the
            // parked ones on it, which frees their cells again.
            to_empty_column(effects[j]);
            const int col = where(t, effects[j]).index;
            replace2[rows][1] = effects[j];
            int h = 1;
            for (int m = k; m >= 1; m--) {
                onto_column(replace[m], col);
                replace2[rows][++h] = replace[m];
            }
            store_rn2[rows++] = h;
            k = 0;
            placed = true;
        }
        if (F() == 0 && E() == 0) {
            head = placed ? j + 1 : j;
            break;
        }
        if (!placed && F() == 0 && E() >= 2) {
            to_empty_column(effects[j]);
            replace[++k] = effects[j];
            placed = true;
        }
        if (!placed && F() >= 1) {
            park_in_cell(effects[j]);
            replace[++k] = effects[j];
        }
    }

    onto_column(effects[head], dest);
    for (int m = k; m >= 1; m--) onto_column(replace[m], dest);

    for (int row = rows - 1; row >= 0; row--) {
        int back[14];
        int nb = 0;
        for (int h = store_rn2[row]; h >= 1; h--) {
            const int b = replace2[row][h];
            if (h == 1) {
                onto_column(b, dest);
                for (int m = nb; m >= 1; m--) onto_column(back[m], dest);
            } else if (F() == 0 && E() >= 1) {
                to_empty_column(b);
                back[++nb] = b;
            } else if (F() >= 1) {
                park_in_cell(b);
                back[++nb] = b;
            }
        }
    }
}

// The cards a drop of v onto column dest carries, into effects[1..n]: v
// first, the run's head last; n = 1 for a card alone.
int collect_run(const Table &t, int v, int dest, int *effects)
{
    effects[1] = v;
    const Place from = where(t, v);
    if (from.kind != COLUMN || dest < 1 || dest > 8) return 1;
    const int c = from.index;
    const int row = t.len[c] - 1;
    if (row == 0 || !check_comptable(card_at(t, c, row - 1), v)) return 1;

    // The run: from v up the column while the cards stay in order, no longer
    // than the capacity allows, and ending at the card that fits dest.
    const int dest_rank = t.top(dest) / 4;
    int left = extra_capacity(t);
    int n = 1;
    for (int i = row; i >= 1 && n < 12; i--) {
        if (--left < 0) break;
        if (card_at(t, c, i - 1) / 4 == dest_rank) break;
        effects[++n] = card_at(t, c, i - 1);
        if (!check_comptable(card_at(t, c, i - 2), card_at(t, c, i - 1))) break;
    }
    return n;
}

void Mover::column_drop(int v, int dest)
{
    int effects[14];
    const int n = collect_run(t, v, dest, effects);
    if (n == 1)
        onto_column(v, dest);
    else
        group_move(dest, effects, n);
}

void add_once(std::vector<Move> &out, int v, Place to)
{
    for (const Move &m : out)
        if (m.card == v && m.to == to) return;
    out.push_back({v, to});
}

}  // namespace

Place where(const Table &t, int v)
{
    for (int c = 1; c <= 8; c++)
        if (t.len[c] && t.top(c) == v) return {COLUMN, c};
    for (int i = 0; i < 4; i++)
        if (t.cell[i] == v) return {FREE_CELL, i};
    return {HOME_CELL, -1};
}

int run_length(const Table &t, const Move &m)
{
    if (m.to.kind != COLUMN) return 1;
    int effects[14];
    return collect_run(t, m.card, m.to.index, effects);
}

int extra_capacity(const Table &t)
{
    const int f = empty_free_cells(t);
    return f + (f + 1) * empty_columns(t);
}

Step transfer(Table &t, int v, Place to)
{
    Step s{v, where(t, v), to, -1};
    const Place from = s.from;
    if (from.index < 0) return s;
    if (to.kind == COLUMN) {
        const int d = to.index;
        const int p = list_find(t, t.column_entry(d));
        s.slot = p;
        if (from.kind == FREE_CELL) {
            // The card's own entry now stands for the destination column.
            list_remove_at(t, p);
            t.cell[from.index] = NO_CARD;
        } else {
            // The card's entry moves with it; the target's entry goes to the
            // column it left, or away when that column is now empty.
            const int c = from.index;
            pop(t, c);
            if (t.len[c]) {
                t.order[p] = int8_t(t.top(c));
            } else {
                list_remove_at(t, p);
                list_append(t, empty_entry(c));
            }
        }
        push(t, d, v);
        return s;
    }
    if (from.kind == FREE_CELL) t.cell[from.index] = NO_CARD;
    if (to.kind == FREE_CELL) {
        t.cell[to.index] = int8_t(v);
    } else {
        s.slot = list_find(t, v);
        list_remove_at(t, s.slot);
        t.fillcell[to.index] = int8_t(v);
        t.cards_left--;
    }
    if (from.kind == COLUMN) {
        pop(t, from.index);
        list_append(t, t.column_entry(from.index));
    }
    return s;
}

void take_back(Table &t, const Step &s)
{
    const int v = s.card;
    if (s.from.index < 0) return;
    if (s.to.kind == COLUMN) {
        const int d = s.to.index;
        pop(t, d);
        const int target = t.column_entry(d);
        if (s.from.kind == FREE_CELL) {
            list_insert_at(t, s.slot, target);
            t.cell[s.from.index] = int8_t(v);
            return;
        }
        const int c = s.from.index;
        if (t.len[c]) {
            t.order[s.slot] = int8_t(target);
        } else {
            t.order_n--;  // the empty place the card left, listed last
            list_insert_at(t, s.slot, target);
        }
        push(t, c, v);
        return;
    }
    if (s.from.kind == COLUMN) {
        t.order_n--;  // the entry the uncovered column got, listed last
        push(t, s.from.index, v);
    }
    if (s.to.kind == FREE_CELL) {
        t.cell[s.to.index] = NO_CARD;
    } else {
        t.fillcell[s.to.index] = int8_t(rank_of(v) == 0 ? NO_CARD : v - 4);
        t.cards_left++;
        list_insert_at(t, s.slot, v);
    }
    if (s.from.kind == FREE_CELL) t.cell[s.from.index] = int8_t(v);
}

Table undo(const Table &t, const std::vector<Step> &steps)
{
    Table u = t;
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) take_back(u, *s);
    return u;
}

void automatic_moves(Table &t, std::vector<Step> *steps)
{
    Mover mv{t, steps};
    bool moved = true;
    while (moved) {
        moved = false;
        // A card leaving the list lets the next entry slip past this pass;
        // the next pass finds it.
        for (int p = 0; p < t.order_n; p++) {
            const int e = t.order[p];
            if (is_empty_entry(e)) continue;
            const int home = check_cell_cards(t.fillcell, e);
            if (home == 0) continue;
            mv.send(e, {HOME_CELL, home - 4});
            moved = true;
        }
    }
}

int run_from(const Table &t, int v)
{
    for (int i = 0; i < 4; i++)
        if (t.cell[i] == v) return 1;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < t.len[c]; r++) {
            if (t.card[c][r] != v) continue;
            for (int q = r + 1; q < t.len[c]; q++)
                if (!check_comptable(t.card[c][q - 1], t.card[c][q])) return 0;
            return t.len[c] - r;
        }
    return 0;
}

namespace {

// The column card v lies in, 0 when it lies in none.
int column_of(const Table &t, int v)
{
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < t.len[c]; r++)
            if (t.card[c][r] == v) return c;
    return 0;
}

bool home_takes(const Table &t, int i, int v)
{
    if (t.fillcell[i] == NO_CARD) return v < 4;
    return v - t.fillcell[i] == 4;
}

}  // namespace

bool run_fits(const Table &t, int v, Place to)
{
    const int n = run_from(t, v);
    if (n == 0 || to.index < 0) return false;
    switch (to.kind) {
    case COLUMN: {
        const int d = to.index;
        if (d < 1 || d > 8 || d == column_of(t, v)) return false;
        if (t.len[d] == 0) return n <= empty_free_cells(t) + 1;
        return check_comptable(t.top(d), v) && n <= move_capacity(t);
    }
    case FREE_CELL: return n == 1 && to.index < 4 && t.cell[to.index] == NO_CARD;
    case HOME_CELL: return n == 1 && to.index < 4 && home_takes(t, to.index, v);
    }
    return false;
}

bool drop_run(Table &t, int v, Place to, std::vector<Step> *steps)
{
    if (!run_fits(t, v, to)) return false;
    Mover mv{t, steps};
    const int n = run_from(t, v);
    if (n == 1) {
        mv.send(v, to);
        return true;
    }
    // The uncovered card first, v (the run's head) last.
    const int c = column_of(t, v);
    int effects[14];
    for (int k = 1; k <= n; k++) effects[k] = t.card[c][t.len[c] - k];
    mv.group_move(to.index, effects, n);
    return true;
}

void drop(Table &t, const Move &m, std::vector<Step> *steps)
{
    Mover mv{t, steps};
    if (m.to.kind == COLUMN)
        mv.column_drop(m.card, m.to.index);
    else
        mv.send(m.card, m.to);
}

Table play(const Table &start, const Move &m, std::vector<Step> *steps)
{
    Table t = start;
    drop(t, m, steps);
    automatic_moves(t, steps);
    return t;
}

std::vector<Move> legal_moves(const Table &t)
{
    std::vector<Move> out;
    auto cells_for = [&](int v) {
        for (int i = 0; i < 4; i++)
            if (t.cell[i] == NO_CARD) out.push_back({v, {FREE_CELL, i}});
        for (int i = 0; i < 4; i++) {
            if (t.fillcell[i] == NO_CARD && v < 4) {
                // An ace may start any empty home cell.
                out.push_back({v, {HOME_CELL, i}});
                continue;
            }
            if (v - t.fillcell[i] == 4) {
                out.push_back({v, {HOME_CELL, i}});
                break;
            }
        }
    };
    const int capacity = extra_capacity(t);
    for (int c = 1; c <= 8; c++) {
        if (!t.len[c]) continue;
        const int v = t.top(c);
        cells_for(v);
        // Every column that takes a card of the run ending in v, counting
        // from v upwards for at most capacity + 1 cards.
        const int row = t.len[c] - 1;
        int left = capacity;
        for (int i = row; i >= 0; i--) {
            if (i < row && !check_comptable(t.card[c][i], t.card[c][i + 1])) break;
            for (int d = 1; d <= 8; d++)
                if (d != c && check_comptable(t.top(d), t.card[c][i])) add_once(out, v, {COLUMN, d});
            if (left == 0) break;
            left--;
        }
    }
    for (int i = 0; i < 4; i++) {
        const int v = t.cell[i];
        if (v == NO_CARD) continue;
        cells_for(v);
        for (int d = 1; d <= 8; d++)
            if (check_comptable(t.top(d), v)) out.push_back({v, {COLUMN, d}});
    }
    return out;
}

namespace {

std::string place_text(const Place &p)
{
    const char *kind = p.kind == COLUMN ? "column " : p.kind == FREE_CELL ? "free cell " : "home cell ";
    return kind + std::to_string(p.index);
}

}  // namespace

std::string describe(const Move &m) { return std::string(card_name(m.card)) + " to " + place_text(m.to); }

std::string describe(const Step &s)
{
    return std::string(card_name(s.card)) + " from " + place_text(s.from) + " to " + place_text(s.to);
}

}  // namespace model
