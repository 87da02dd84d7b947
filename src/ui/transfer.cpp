#include "ui/transfer.h"

#include "game/current_game.h"
#include "render/animation.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/widget_query.h"
#include "state/widgets.h"

namespace {

int list_position(int record)
{
    for (int p = 1; p < active_number; p++)
        if (activeform[p] == record) return p;
    return 0;
}

void unlist_at(int p)
{
    if (p < 1) return;
    for (int q = p; q < active_number - 1; q++) activeform[q] = activeform[q + 1];
    active_number--;
}

void unlist(int record) { unlist_at(list_position(record)); }

void list_insert(int p, int record)
{
    if (active_number >= ACTIVE_CAPACITY) return;
    for (int q = active_number; q > p; q--) activeform[q] = activeform[q - 1];
    activeform[p] = record;
    active_number++;
}

bool is_entry(const Widget &w) { return w.kind == KIND_CARD || w.kind == KIND_PLACEHOLDER; }

// The click-list position of the model's entry `index` (its cards and empty
// places counted from 0); one past the last of them for index == count.
int position_of_index(int index)
{
    int k = 0, after = 1;
    for (int p = 1; p < active_number; p++) {
        if (!is_entry(form[activeform[p]])) continue;
        if (k++ == index) return p;
        after = p + 1;
    }
    return after;
}

bool is_placeholder(const Widget &w) { return w.value == EMPTY_COLUMN; }

void add_placeholder(int col, int x, int y)
{
    Widget p{};
    p.kind = KIND_PLACEHOLDER;
    p.value = EMPTY_COLUMN;
    p.top = 0;
    p.id = ID_CARD;
    p.w = CARD_W;
    p.h = CARD_H;
    p.x = x;
    p.y = y;
    p.col = col;
    p.row = 0;
    p.focus_y = y;
    p.state = 0;
    p.hover = 2;
    register_widget(p, true);
}

// The widget of the card lying above the last card of column c in table t
// (the card a transfer from that column uncovers); -1 when there is none.
int card_above_last(const model::Table &t, int c) { return t.len[c] >= 2 ? card_widget(t.card[c][t.len[c] - 2]) : -1; }

// The card of `widget` lands in column `dest`, where `length` cards lay:
// its row is the next one, and the column's placeholder goes. The target's
// list entry must be settled first. Records after a deleted placeholder
// close up, so nothing may hold on to a widget reference past this.
void land_on_column(int target, int widget, int dest, int length)
{
    form[widget].col = dest;
    form[widget].row = length;
    if (is_placeholder(form[target])) delete_placeholder(target);
}

// A column that grew or shrank takes the step its new length asks for.
void settle_column(DATAFILE *dat, int col)
{
    if (col >= 1 && col <= 8) lay_out_column(dat, col, row_step(col));
}

void change_table(const model::Step &s, bool back)
{
    if (back)
        take_back_step(s);
    else
        apply_step(s);
}

void to_column(DATAFILE *dat, const model::Step &s, bool back, model::Place from, int dest, int widget)
{
    const model::Table before = current_table();
    const int target = column_widget(dest);
    if (target < 0) return;
    Widget &m = form[widget];
    Widget &t = form[target];
    const int old_x = m.x, old_y = m.y;
    // The column squeezes before the card lands, so that it lands whole.
    const int length = before.len[dest];
    lay_out_column(dat, dest, column_row_step(length + 1));
    const int tx = t.x, ty = is_placeholder(t) ? t.y : screen_layout.FOCUS_Y + column_row_step(length + 1) * length;
    show_card_movement_on_screen(dat, widget, tx, ty);
    change_table(s, back);

    m.x = tx;
    m.y = ty;
    m.state = 0;
    m.top = 1;
    m.focus_y = screen_layout.FOCUS_Y;
    t.top = 0;

    if (from.kind != model::COLUMN) {
        // m's own entry now stands for the destination column.
        unlist(target);
        land_on_column(target, widget, dest, length);
        return;
    }
    // m's entry moves with it; target's entry goes to the column m left.
    const int col = from.index;
    const int above = card_above_last(before, col);
    const int p = list_position(target);
    if (above != -1) {
        activeform[p] = above;
        form[above].top = 1;
    } else {
        add_placeholder(col, old_x, old_y);
        unlist_at(p);
    }
    land_on_column(target, widget, dest, length);
    settle_column(dat, col);
}

void to_cell(DATAFILE *dat, const model::Step &s, bool back, model::Place from, int cell, int widget)
{
    const model::Table before = current_table();
    Widget &m = form[widget];
    const CellRect &c = cell_rect[cell];
    const int old_x = m.x, old_y = m.y;
    show_card_movement_on_screen(dat, widget, c.x + 1, c.y + 1);
    change_table(s, back);

    if (cell < 4) {
        m.x = c.x + 1;
        m.y = c.y + 1;
        m.focus_y = c.y + 1;
    } else {
        m.x = c.x + 1;
        m.y = c.y + 1;
        for (int p = 1; p < active_number; p++) {
            if (form[activeform[p]].value == m.value) {
                unlist_at(p);
                break;
            }
        }
        m.kind = KIND_HOME_CARD;
    }
    m.state = 0;

    if (from.kind == model::COLUMN) {
        const int col = from.index;
        const int above = card_above_last(before, col);
        if (above != -1) {
            form[above].top = 1;
            activeform[active_number++] = above;
        } else {
            add_placeholder(col, old_x, old_y);
        }
        m.top = 0;
        settle_column(dat, col);
    }
}

// A step taken back puts the column a card left back at the end of the
// list, as a transfer does; the model had it at `slot`, where the move found
// it.
void move_column_entry_to(int c, int slot)
{
    const int record = column_widget(c);
    const int p = list_position(record);
    if (record < 0 || p == 0) return;
    unlist_at(p);
    list_insert(position_of_index(slot), record);
}

}  // namespace

void show_transfer(DATAFILE *dat, const model::Step &s, bool back)
{
    const model::Place from = back ? s.to : s.from;
    const model::Place to = back ? s.from : s.to;
    const int widget = card_widget(s.card);
    if (widget < 0 || s.from.index < 0) return;
    // A card taken back from home is a card in play again, listed where the
    // move found it.
    const bool from_home = from.kind == model::HOME_CELL;
    if (from_home) list_insert(position_of_index(s.slot), widget);

    if (to.kind == model::COLUMN)
        to_column(dat, s, back, from, to.index, widget);
    else
        to_cell(dat, s, back, from, to.kind == model::FREE_CELL ? to.index : 4 + to.index, widget);

    if (from_home) {
        // The landing may have closed up the records.
        const int w = card_widget(s.card);
        if (w >= 0) form[w].kind = KIND_CARD;
    }
    if (back && s.to.kind == model::COLUMN && s.slot >= 0) move_column_entry_to(s.to.index, s.slot);
}

void shift_card(DATAFILE *dat, int type, int target, int widget)
{
    model::Place to{};
    if (type == SHIFT_TO_COLUMN) {
        const Widget &t = form[target];
        if (is_placeholder(t)) {
            to = {model::COLUMN, t.col};
        } else {
            const std::optional<CardSpot> spot = find_card(t.value);
            if (!spot) return;
            to = {model::COLUMN, spot->col};
        }
    } else if (type == SHIFT_TO_CELL) {
        to = target < 4 ? model::Place{model::FREE_CELL, target} : model::Place{model::HOME_CELL, target - 4};
    } else {
        return;
    }
    model::Table t = current_table();
    show_transfer(dat, model::transfer(t, form[widget].value, to));
}

void delete_placeholder(int record)
{
    unlist(record);
    for (int k = record; k < widget_count - 1; k++) form[k] = form[k + 1];
    widget_count--;
    for (int p = 1; p < active_number; p++)
        if (activeform[p] > record) activeform[p]--;
}
