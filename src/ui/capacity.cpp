/*
 * Works out where the selected card, or the cards held by a drag, may go. calc_free_spaces empties
 * both target lists and stores the capacity counts in global; a drag then gets exact fits from
 * held_targets, while a plain selection gets cells and a walk up its run. Both lists fill from
 * entry 1, with home cells numbered 4 to 7 after the free cells. Without a drag,
 * global.selected_widget must name a valid record.
 */
#include "ui/capacity.h"

#include <optional>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/play.h"
#include "game/rules.h"
#include "render/geometry.h"
#include "render/widget_query.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/card_drag.h"

DropTargets drop_targets;

static void add_target(int widget)
{
    for (int i = 1; i <= drop_targets.target_column_count; i++)
        if (drop_targets.target_columns[i] == widget) return;
    // Entry 0 is unused, so the list holds TARGET_COLUMN_CAPACITY - 1 targets.
    if (drop_targets.target_column_count + 1 >= TARGET_COLUMN_CAPACITY) return;
    drop_targets.target_columns[++drop_targets.target_column_count] = widget;
    flag.drop_cursor_armed = 1;
}

// Cards held by a drag go only where exactly they fit.
static void held_targets(const model::Table &t, int head)
{
    // Columns count from 1, so col 0 marks a widget that is no column target, such as a card in a
    // free cell.
    for (int p = 1; p < active_number; p++) {
        const int w = activeform[p];
        const Widget &f = form[w];
        int col = 0;
        if (f.kind == KIND_PLACEHOLDER) col = f.col;
        if (f.kind == KIND_CARD && model::where(t, f.value).kind == model::COLUMN) col = model::where(t, f.value).index;
        if (col > 0 && model::run_fits(t, head, {model::COLUMN, col})) add_target(w);
    }
    for (int i = 0; i < 4; i++)
        if (model::run_fits(t, head, {model::FREE_CELL, i}))
            drop_targets.target_cells[++drop_targets.target_cell_count] = i;
    for (int i = 0; i < 4; i++)
        if (model::run_fits(t, head, {model::HOME_CELL, i}))
            drop_targets.target_cells[++drop_targets.target_cell_count] = 4 + i;
}

void calc_free_spaces()
{
    flag.cell_cursor_armed = 1;
    flag.recalc_targets = 0;
    drop_targets.target_column_count = 0;
    drop_targets.target_cell_count = 0;

    const model::Table &t = current_table();
    const int F = model::empty_free_cells(t);
    global.free_cells_empty = F;
    global.empty_columns = model::empty_columns(t);
    global.extra_capacity = model::extra_capacity(t);
    int head = 0, count = 0;
    // The head of a drag may lie above the selected card, so the selection is not consulted here.
    if (held_cards(&head, &count)) {
        held_targets(t, head);
        return;
    }

    for (int c = 0; c < 4; c++)
        if (t.cell[c] == NO_CARD) drop_targets.target_cells[++drop_targets.target_cell_count] = c;
    const Widget &sel = form[global.selected_widget];
    const int v = sel.value;
    for (int i = 0; i < 4; i++) {
        if (t.fillcell[i] == NO_CARD && v < 4) {
            // An ace may start any empty home cell.
            drop_targets.target_cells[++drop_targets.target_cell_count] = 4 + i;
            continue;
        }
        // Values step by 4 within a suit: on a home cell showing 1, card 5 fits because 5 - 1 = 4.
        if (v - t.fillcell[i] == 4) {
            drop_targets.target_cells[++drop_targets.target_cell_count] = 4 + i;
            break;
        }
    }

    int own_position = -1;
    for (int p = 1; p < active_number; p++)
        if (form[activeform[p]].value == v) own_position = p;

    // Walk up the ordered run ending in the selected card: every widget that
    // takes one of its cards, within the capacity, is a target.
    const bool in_cell = sel.top == 0;
    // A card in a free cell keeps row 0, so the walk below tests it alone.
    int col = 0, row = 0;
    if (!in_cell) {
        const std::optional<CardSpot> spot = find_card(v);
        col = spot ? spot->col : 0;
        row = spot ? spot->row : 0;
    }
    int left = global.extra_capacity;
    for (int i = row; i >= 0; i--) {
        int run_head = v;
        if (!in_cell) {
            run_head = t.card[col][i];
            // The i < row test keeps the selected card from being compared with one below it.
            if (i < row && !model::check_comptable(t.card[col][i], t.card[col][i + 1])) break;
        }
        for (int p = 1; p < active_number; p++) {
            if (p == own_position) continue;
            const int w = activeform[p];
            if (model::check_comptable(form[w].value, run_head)) add_target(w);
        }
        // Checked after the targets are added, so capacity 0 still tries the selected card; from
        // row 6 with capacity 2, rows 6, 5 and 4 are tried.
        if (left == 0 || in_cell) break;
        left--;
    }
}

void clear_target_cells() { drop_targets.target_cell_count = 0; }
