#include "ui/undo.h"

#include <cassert>

#include "game/cards.h"
#include "game/move_log.h"
#include "game/rules.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/pending_commands.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/game_table.h"
#include "ui/table_input.h"
#include "ui/transfer.h"

int undo_out_of_step = 0;

namespace {

std::vector<std::vector<model::Step>> history;
std::vector<model::Step> in_progress;
const std::vector<model::Step> no_steps;

void show_depth() { show_undo = history.empty() ? 0 : 1; }

bool is_entry(const Widget &w) { return w.kind == KIND_CARD || w.kind == KIND_PLACEHOLDER; }

// The card widget holding value v, on the table, in a cell or at home; -1.
int card_widget(int v)
{
    for (int i = 0; i < fn; i++)
        if (form[i].value == v && (form[i].kind == KIND_CARD || form[i].kind == KIND_HOME_CARD)) return i;
    return -1;
}

// The listed widget standing for column c: its uncovered card or its empty
// place.
int column_widget(int c)
{
    const int n = cards_in_column(c);
    if (n > 0) return card_widget(card[c][n - 1]);
    for (int p = 1; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        if (w.kind == KIND_PLACEHOLDER && w.col == c) return activeform[p];
    }
    return -1;
}

int list_position(int record)
{
    for (int p = 1; p < active_number; p++)
        if (activeform[p] == record) return p;
    return 0;
}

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

void list_insert(int p, int record)
{
    if (active_number >= ACTIVE_CAPACITY) return;
    for (int q = active_number; q > p; q--) activeform[q] = activeform[q - 1];
    activeform[p] = record;
    active_number++;
}

void list_remove(int p)
{
    if (p < 1) return;
    for (int q = p; q < active_number - 1; q++) activeform[q] = activeform[q + 1];
    active_number--;
}

// The transfer puts the column a card left back at the end of the list; the
// model had it at `slot`, where the move found it.
void move_column_entry_to(int c, int slot)
{
    const int record = column_widget(c);
    const int p = list_position(record);
    if (record < 0 || p == 0) return;
    list_remove(p);
    list_insert(position_of_index(slot), record);
}

// A home card becomes a card in play again, listed where the move found it;
// the home cell shows the card below it, if any.
void leave_home(const model::Step &s, int widget)
{
    fillcell[s.to.index] = model::rank_of(s.card) == 0 ? NO_CARD : s.card - 4;
    cards_left++;
    list_insert(position_of_index(s.slot), widget);
}

void take_back_on_table(DATAFILE *dat, const model::Step &s)
{
    int widget = card_widget(s.card);
    if (widget < 0 || s.from.index < 0) return;
    const bool from_home = s.to.kind == model::HOME_CELL;
    if (from_home) leave_home(s, widget);

    if (s.from.kind == model::COLUMN) {
        const int target = column_widget(s.from.index);
        if (target < 0) return;
        shift_card(dat, SHIFT_TO_COLUMN, target, widget);
    } else {
        shift_card(dat, SHIFT_TO_CELL, s.from.index, widget);
    }
    if (from_home) {
        // The transfer took the card for one in a free cell.
        freecell[4 + s.to.index].value = fillcell[s.to.index];
        widget = card_widget(s.card);
        if (widget >= 0) form[widget].kind = KIND_CARD;
    }
    if (s.to.kind == model::COLUMN && s.slot >= 0) move_column_entry_to(s.to.index, s.slot);
}

void deselect(DATAFILE *dat)
{
    end_peek(dat);
    if (global.card_selected != 1) return;
    change_mouse_cursor(dat);
    for (int p = 1; p < active_number; p++) {
        Widget &w = form[activeform[p]];
        if (w.kind != KIND_CARD || w.state != 1) continue;
        w.state = 0;
        draw_card_keeping_pointer(dat_bitmap(dat, w.value), w.x, w.y);
    }
    global.card_selected = 0;
}

}  // namespace

void undo_note_step(const model::Step &s) { in_progress.push_back(s); }

void undo_close_move()
{
    if (!in_progress.empty()) history.push_back(in_progress);
    in_progress.clear();
    if (cards_left == 0) history.clear();
    show_depth();
}

void undo_forget()
{
    history.clear();
    in_progress.clear();
    show_depth();
}

int undo_depth() { return int(history.size()); }

const std::vector<model::Step> &undo_last_entry() { return history.empty() ? no_steps : history.back(); }

void undo_last_move(DATAFILE *dat)
{
    if (history.empty() || dialog_fn >= 1 || global.modal_open != 0 || cards_left == 0) return;
    deselect(dat);
    const std::vector<model::Step> steps = history.back();
    history.pop_back();
    unlog_player_move();
    model::Table expected = table_from_game();
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        take_back_on_table(dat, *s);
        model::take_back(expected, *s);
        if (table_from_game() != expected) {
            undo_out_of_step++;
            assert(!"an undone step left the model's table");
        }
        if (step_hook) step_hook();
    }
    show_depth();
    if (after_player_move) after_player_move();
}
