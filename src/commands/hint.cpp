#include "commands/hint.h"

#include "commands/dead_end.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "render/cells.h"
#include "render/marker.h"
#include "render/objects.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/menus.h"
#include "ui/table_input.h"

const char *const NO_HINT_TEXT = "No hint found";

namespace {

bool asked = false;    // H or the menu item, not yet acted on
bool pending = false;  // waiting for the worker's answer
bool shown = false;
model::Move move{};

bool table_idle() { return dialog_record < 1 && global.modal_open == 0 && menu_state.drop_down_open == 0; }

bool hinted_card_selected()
{
    const int w = global.selected_widget;
    return global.card_selected == 1 && w >= 0 && w < widget_count && form[w].kind == KIND_CARD && form[w].state == 1 &&
           form[w].value == move.card;
}

// The arrow the pointer would turn into over the target, standing where the
// pointer's hotspot would be at the middle of the target.
void mark_target(DATAFILE *dat)
{
    if (move.to.kind == model::COLUMN) {
        const int t = column_widget(move.to.index);
        if (t < 0) return;
        const Widget &w = form[t];
        // The drop arrow's hotspot is its tip, at the middle of its lower edge.
        show_target_marker(dat, OBJ_POINTER_DROP, DROP_W, DROP_H, w.x + w.w / 2 - DROP_W / 2,
                           w.y + w.h / 2 - DROP_H / 2);
    } else {
        const CellRect &c = cell_rect[move.to.kind == model::FREE_CELL ? move.to.index : 4 + move.to.index];
        show_target_marker(dat, OBJ_POINTER_CELL, CELL_ARROW_W, CELL_ARROW_H, c.x + c.w / 2 - CELL_ARROW_W / 2,
                           c.y + c.h / 2 - CELL_ARROW_H / 2);
    }
}

void show(DATAFILE *dat, const model::Move &m)
{
    move = m;
    if (!select_card(dat, m.card)) {
        dead_end_note(NO_HINT_TEXT, NO_HINT_MS);
        return;
    }
    mark_target(dat);
    shown = true;
}

}  // namespace

void hint_command(DATAFILE *dat)
{
    if (current_table().cards_left <= 0 || global.game_state != GAME_PLAYING) return;
    asked = true;
    hint_poll(dat);
}

void hint_poll(DATAFILE *dat)
{
    // A menu item's command runs while its menu is still closing: the hint
    // waits for the bare table.
    if (!table_idle()) return;
    if (asked) {
        asked = false;
        if (shown && hinted_card_selected()) {
            const model::Move m = move;
            hint_let_go(dat, false);
            drop_selected_on(dat, m.to);
            return;
        }
        hint_let_go(dat, false);
        pending = true;
    }
    if (!pending) return;
    const int verdict = dead_end_verdict();
    if (verdict < 0) return;
    pending = false;
    if (verdict == solver::UNWINNABLE) {
        dead_end_force_warning();
        return;
    }
    const std::vector<model::Move> *line = dead_end_line();
    if (verdict == solver::WINNABLE && line) {
        show(dat, line->front());
        return;
    }
    dead_end_note(NO_HINT_TEXT, NO_HINT_MS);
}

void hint_let_go(DATAFILE *dat, bool deselect)
{
    if (!shown) return;
    shown = false;
    hide_target_marker();
    if (deselect && hinted_card_selected()) deselect_card(dat);
}

void hint_forget()
{
    asked = false;
    pending = false;
    shown = false;
    forget_target_marker();
}

bool hint_shown() { return shown; }
model::Move hint_move() { return move; }
bool hint_pending() { return asked || pending; }
