#include "ui/table_input.h"

#include <optional>

#include "game/current_game.h"
#include "game/finish.h"
#include "game/move_log.h"
#include "game/results.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "state/options_file.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"
#include "ui/card_drag.h"
#include "ui/menus.h"
#include "ui/transfer.h"
#include "ui/undo.h"
#include "ui/win.h"

void (*step_hook)() = nullptr;
void (*after_player_move)() = nullptr;

namespace {

// The column a drop target widget stands for.
int column_of_target(int widget)
{
    const Widget &t = form[widget];
    if (t.kind == KIND_PLACEHOLDER) return t.col;
    const std::optional<CardSpot> spot = find_card(t.value);
    return spot ? spot->col : 0;
}

void column_drop(DATAFILE *dat)
{
    const model::Table &t = current_table();
    const int S = global.selected_widget;
    const int D = global.target_widget;
    if (mouse1.cursor_h != ARROW_H) change_mouse_cursor(dat);
    const model::Move m{form[S].value, {model::COLUMN, column_of_target(D)}};
    std::vector<model::Step> steps;
    const bool group = model::run_length(t, m) > 1;
    model::Table after = t;
    model::drop(after, m, &steps);
    if (!steps.empty()) log_player_move(model::noted(t, m));
    if (group) calc_free_spaces();
    play_steps(dat, steps, group, m.to.index);
    flag.click_selects = 0;
}

void cell_drop(DATAFILE *dat)
{
    const model::Table &t = current_table();
    if (mouse1.cursor_h != ARROW_H) change_mouse_cursor(dat);
    const int cell = global.target_cell;
    const model::Place to = cell < 4 ? model::Place{model::FREE_CELL, cell} : model::Place{model::HOME_CELL, cell - 4};
    std::vector<model::Step> steps;
    model::Table after = t;
    const model::Move m{form[global.selected_widget].value, to};
    model::drop(after, m, &steps);
    // Written down before the steps change the table t refers to.
    if (!steps.empty()) log_player_move(model::noted(t, m));
    play_steps(dat, steps, false);
    flag.click_selects = 0;
}

// Sends home every card the home rule allows, in the order the model finds
// them.
void automatic_moves(DATAFILE *dat)
{
    std::vector<model::Step> steps;
    model::Table after = current_table();
    model::automatic_moves(after, &steps);
    play_steps(dat, steps, true);
}

// The cards left fly home one by one when nothing can stop them any more,
// in the move's undo entry like the automatic moves.
void finish_by_itself(DATAFILE *dat)
{
    if (option_value(OPTION_FINISH_BY_ITSELF) != 1) return;
    model::Table after = current_table();
    play_steps(dat, model::finish(after), true);
}

void draw_normal_card(DATAFILE *dat, int widget)
{
    const Widget &w = form[widget];
    draw_card_keeping_pointer(dat_bitmap(dat, w.value), w.x, w.y);
}

// A click on card widget wi: selects it (letting any other go), or lets it
// go when it was selected.
void click_on_card(DATAFILE *dat, int wi)
{
    Widget &w = form[wi];
    if (w.state == 0) {
        draw_selected_card(dat, wi);
        for (int q = 1; q < active_number; q++) {
            const int o = activeform[q];
            if (o == wi || form[o].kind != KIND_CARD || form[o].state != 1) continue;
            draw_normal_card(dat, o);
            form[o].state = 0;
        }
        w.state = 1;
        global.card_selected = 1;
        global.selected_widget = wi;
        flag.recalc_targets = 1;
    } else {
        w.state = 0;
        draw_normal_card(dat, wi);
        global.card_selected = 0;
    }
}

// What follows every player's move: the automatic moves, the finish by
// itself, the win, one undo entry.
void after_drop(DATAFILE *dat)
{
    // The pointer change clears the selection; a drop made with the plain
    // arrow still ends it.
    global.card_selected = 0;
    automatic_moves(dat);
    finish_by_itself(dat);
    check_for_win(dat);
    undo_close_move();
    if (after_player_move) after_player_move();
}

void select_under_pointer(DATAFILE *dat)
{
    const int px = mouse1.x, py = mouse1.y;
    for (int p = active_number - 1; p >= 1; p--) {
        const int wi = activeform[p];
        const Widget &w = form[wi];
        if (w.kind != KIND_CARD) continue;
        if (!(px > w.x && px < w.x + w.w && py > w.focus_y && py < w.y + w.h)) continue;
        click_on_card(dat, wi);
        return;
    }
}

}  // namespace

void select_card_widget(DATAFILE *dat, int wi)
{
    if (form[wi].state == 0) click_on_card(dat, wi);
}

void deselect_card_widget(DATAFILE *dat, int wi)
{
    if (form[wi].state != 0) click_on_card(dat, wi);
}

void play_steps(DATAFILE *dat, const std::vector<model::Step> &steps, bool group, int dest)
{
    for (const model::Step &s : steps) {
        const int widget = card_widget(s.card);
        if (widget < 0 || s.from.index < 0) continue;
        // Within a group move and the automatic moves the moving card counts
        // as selected, and the targets follow every transfer.
        if (group) global.selected_widget = widget;
        if (s.to.kind == model::COLUMN && column_widget(s.to.index) < 0) continue;
        show_transfer(dat, s);
        undo_note_step(s);
        if (step_hook) step_hook();
        if (group) {
            // The drop target follows the run as it lands.
            if (s.to.kind == model::COLUMN && s.to.index == dest) global.target_widget = widget;
            calc_free_spaces();
        }
    }
}

bool select_card(DATAFILE *dat, int v)
{
    for (int p = 1; p < active_number; p++) {
        const int wi = activeform[p];
        if (form[wi].kind != KIND_CARD || form[wi].value != v) continue;
        if (form[wi].state == 0) click_on_card(dat, wi);
        return true;
    }
    return false;
}

void deselect_card(DATAFILE *dat)
{
    const int wi = global.selected_widget;
    if (global.card_selected != 1 || wi < 0 || wi >= widget_count || form[wi].state != 1) return;
    if (mouse1.cursor_h != ARROW_H) change_mouse_cursor(dat);
    click_on_card(dat, wi);
    global.card_selected = 0;
}

void drop_selected_on(DATAFILE *dat, model::Place to)
{
    if (global.card_selected != 1) return;
    const int shape = flag.cursor_shape;
    if (to.kind == model::COLUMN) {
        global.target_widget = column_widget(to.index);
        if (global.target_widget < 0) return;
        flag.drop_target = DROP_COLUMN;
    } else {
        global.target_cell = to.kind == model::FREE_CELL ? to.index : 4 + to.index;
        flag.drop_target = DROP_CELL;
    }
    const int selects = flag.click_selects;
    flag.click_selects = 0;  // a drop alone: nothing under the pointer is clicked
    table_click_events(dat);
    flag.click_selects = selects;
    if (flag.cursor_shape == shape) flag.drop_target = DROP_NONE;
}

void table_click_events(DATAFILE *dat)
{
    if (global.modal_open == 1 || menu_state.drop_down_open != 0) return;
    const int drop = flag.drop_target;
    if (drop == DROP_COLUMN || drop == DROP_CELL) {
        if (drop == DROP_COLUMN)
            column_drop(dat);
        else
            cell_drop(dat);
        after_drop(dat);
    }
    if (flag.click_selects == 1 && !double_click_move(dat)) select_under_pointer(dat);
    flag.click_selects = 1;
    note_card_press();
}

void play_exact_move(DATAFILE *dat, int v, model::Place to)
{
    std::vector<model::Step> steps;
    model::Table after = current_table();
    if (!model::drop_run(after, v, to, &steps)) return;
    log_player_move(model::noted(current_table(), model::Move{v, to}));
    if (mouse1.cursor_h != ARROW_H) change_mouse_cursor(dat);
    const bool group = steps.size() > 1;
    if (group) {
        global.selected_widget = card_widget(steps.front().card);
        calc_free_spaces();
    }
    play_steps(dat, steps, group, to.kind == model::COLUMN ? to.index : 0);
    after_drop(dat);
}
