#include "ui/undo.h"

#include "game/current_game.h"
#include "game/move_log.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "state/pending_commands.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/table_input.h"
#include "ui/transfer.h"
#include "ui/win.h"

namespace {

std::vector<std::vector<model::Step>> history;
std::vector<std::vector<model::Step>> undone;  // the last undone last
std::vector<model::Step> in_progress;
const std::vector<model::Step> no_steps;
bool redoing = false;  // the entry closing is an undone one made again

void show_depth()
{
    show_undo = history.empty() ? 0 : 1;
    show_redo = undone.empty() ? 0 : 1;
}

// A step taken back on the game's table, the screen and the widgets.
void take_back_on_table(DATAFILE *dat, const model::Step &s)
{
    if (card_widget(s.card) < 0 || s.from.index < 0) return;
    if (s.from.kind == model::COLUMN && column_widget(s.from.index) < 0) return;
    show_transfer(dat, s, true);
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
    if (!in_progress.empty()) {
        history.push_back(in_progress);
        // A new move takes another way: what was undone cannot come back.
        if (!redoing) undone.clear();
    }
    in_progress.clear();
    show_depth();
}

void undo_forget()
{
    history.clear();
    undone.clear();
    in_progress.clear();
    show_depth();
}

int undo_depth() { return int(history.size()); }
int redo_depth() { return int(undone.size()); }

std::vector<model::Table> undo_positions()
{
    std::vector<model::Table> out{current_table()};
    for (auto e = history.rbegin(); e != history.rend(); ++e) out.push_back(model::undo(out.back(), *e));
    return out;
}

const std::vector<model::Step> &undo_last_entry() { return history.empty() ? no_steps : history.back(); }

void undo_last_move(DATAFILE *dat)
{
    if (history.empty() || dialog_record >= 1 || global.modal_open != 0) return;
    deselect(dat);
    // The move that won: the table comes back first, then its cards.
    take_win_back(dat);
    const std::vector<model::Step> steps = history.back();
    history.pop_back();
    unlog_player_move();
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        take_back_on_table(dat, *s);
        if (step_hook) step_hook();
    }
    undone.push_back(steps);
    show_depth();
    if (after_player_move) after_player_move();
}

void redo_next_move(DATAFILE *dat)
{
    if (undone.empty() || dialog_record >= 1 || global.modal_open != 0 || current_table().cards_left == 0) return;
    deselect(dat);
    const std::vector<model::Step> steps = undone.back();
    undone.pop_back();
    relog_player_move();
    // The very transfers the move made, in their order, through the table
    // input's own path: the history gets the entry back as it was.
    redoing = true;
    play_steps(dat, steps, true);
    check_for_win(dat);
    undo_close_move();
    redoing = false;
    if (after_player_move) after_player_move();
}
