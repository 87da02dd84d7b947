#include "ui/transfer.h"

#include "game/cards.h"
#include "render/animation.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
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

// A card in a free cell has no slot in `card`: only the cell knows it.
void empty_free_cell_of(int value)
{
    for (CellRecord &c : freecell)
        if (c.value == value) c.value = NO_CARD;
}

// Writes the card of `widget` into the column of `target` (a card or the
// column's placeholder, which goes). target's list entry must be settled first.
void land_on_column(int target, int widget)
{
    Widget &t = form[target];
    Widget &m = form[widget];
    if (is_placeholder(t)) {
        card[t.col][0] = m.value;
        m.col = t.col;
        m.row = 0;
        delete_placeholder(target);
    } else {
        // The widget's own col/row may be stale; the table knows where it lies.
        card_position(t.value);
        card[Curr_pos[0]][Curr_pos[1] + 1] = m.value;
        m.col = Curr_pos[0];
        m.row = Curr_pos[1] + 1;
    }
}

// The column a target widget stands for: a placeholder knows it, a card is
// looked up in the table.
int target_column(const Widget &t)
{
    if (is_placeholder(t)) return t.col;
    card_position(t.value);
    return Curr_pos[0];
}

// A column that grew or shrank takes the step its new length asks for.
void settle_column(DATAFILE *dat, int col)
{
    if (col >= 1 && col <= 8) lay_out_column(dat, col, row_step(col));
}

void shift_to_column(DATAFILE *dat, int target, int widget)
{
    Widget &m = form[widget];
    Widget &t = form[target];
    int old_x = m.x, old_y = m.y;
    // The column squeezes before the card lands, so that it lands whole.
    const int dest = target_column(t);
    const int length = cards_in_column(dest);
    lay_out_column(dat, dest, column_row_step(length + 1));
    Curr_pos[0] = old_x;
    Curr_pos[1] = old_y;
    int tx = t.x, ty = is_placeholder(t) ? t.y : FOCUS_Y + column_row_step(length + 1) * length;
    show_card_movement_on_screen(dat, widget, tx, ty);

    bool from_cell = m.top == 0;
    int col = 0, row = 0, above = -1;
    if (!from_cell) {
        previous_card(widget);
        col = Prev_pos[0];
        row = Prev_pos[1] + 1;
        above = Prev_card;
    }
    m.x = tx;
    m.y = ty;
    m.state = 0;
    m.top = 1;
    m.focus_y = FOCUS_Y;
    t.top = 0;

    if (from_cell) {
        // m's own entry now stands for the destination column.
        unlist(target);
        land_on_column(target, widget);
        empty_free_cell_of(m.value);
        return;
    }
    // m's entry moves with it; target's entry goes to the column m left.
    int p = list_position(target);
    if (above != -1) {
        activeform[p] = above;
        form[above].top = 1;
        card[col][row] = NO_CARD;
    } else {
        card[col][0] = EMPTY_COLUMN;
        add_placeholder(col, old_x, old_y);
        unlist_at(p);
    }
    land_on_column(target, widget);
    settle_column(dat, col);
}

void shift_to_cell(DATAFILE *dat, int cell, int widget)
{
    Widget &m = form[widget];
    const CellRect &c = cell_rect[cell];
    int old_x = m.x, old_y = m.y;
    Curr_pos[0] = old_x;
    Curr_pos[1] = old_y;
    show_card_movement_on_screen(dat, widget, c.x + 1, c.y + 1);

    bool from_column = m.top == 1;
    if (!from_column) empty_free_cell_of(m.value);
    if (cell < 4) {
        m.x = c.x + 1;
        m.y = c.y + 1;
        m.focus_y = c.y + 1;
    } else {
        for (int p = 1; p < active_number; p++) {
            if (form[activeform[p]].value == m.value) {
                unlist_at(p);
                break;
            }
        }
        fillcell[cell - 4] = m.value;
        cards_left--;
        m.kind = KIND_HOME_CARD;
    }
    m.state = 0;
    freecell[cell].value = m.value;

    if (from_column) {
        previous_card(widget);
        int col = Prev_pos[0], row = Prev_pos[1] + 1;
        if (Prev_card != -1) {
            card[col][row] = NO_CARD;
            form[Prev_card].top = 1;
            activeform[active_number++] = Prev_card;
        } else {
            card[col][0] = EMPTY_COLUMN;
            add_placeholder(col, old_x, old_y);
        }
        m.top = 0;
        settle_column(dat, col);
    }
}

}  // namespace

void delete_placeholder(int record)
{
    unlist(record);
    for (int k = record; k < fn - 1; k++) form[k] = form[k + 1];
    fn--;
    for (int p = 1; p < active_number; p++)
        if (activeform[p] > record) activeform[p]--;
}

void shift_card(DATAFILE *dat, int type, int target, int widget)
{
    if (type == SHIFT_TO_COLUMN)
        shift_to_column(dat, target, widget);
    else if (type == SHIFT_TO_CELL)
        shift_to_cell(dat, target, widget);
}
