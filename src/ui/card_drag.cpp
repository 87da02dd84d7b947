#include "ui/card_drag.h"

#include <chrono>
#include <cstdlib>

#include "game/current_game.h"
#include "game/play.h"
#include "render/animation.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"
#include "ui/hover.h"
#include "ui/menus.h"
#include "ui/table_input.h"

namespace {

long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool outside_allegro_window()
{
    if (mouse1.x < 0 || mouse1.y < 0 || mouse1.x >= screen->w || mouse1.y >= screen->h) return true;
    // Without a mouse driver (the headless harness) nothing tells.
    return mouse_driver != nullptr && !mouse_on_screen();
}

enum DragPhase { DRAG_NONE, DRAG_ARMED, DRAG_LIFTED };

struct Press {
    DragPhase phase = DRAG_NONE;
    int widget = -1;             // the card the press left selected
    int held[14] = {};           // the cards a drag takes, the head first
    int held_n = 0;              // 0: a drag takes nothing
    int x = 0, y = 0;            // where the press was
    int grab_x = 0, grab_y = 0;  // the pointer's offset inside the head card
    long long at = 0;            // when
    bool may_double = false;     // a second press may make it a double-click
};
Press press;

const int ESC_KEY = (KEY_ESC << 8) | 27;

bool beyond_threshold(int x, int y)
{
    return std::abs(x - press.x) > DRAG_THRESHOLD || std::abs(y - press.y) > DRAG_THRESHOLD;
}

int card_widget(int v)
{
    for (int i = 0; i < widget_count; i++)
        if (form[i].value == v && form[i].kind == KIND_CARD) return i;
    return -1;
}

// The cards a press at (px, py) takes: the card under the pointer and all
// below it, when they are an ordered run the capacity lets move at once; a
// card in a free cell alone. Their widgets go into held, the head first;
// how many (0: none).
int cards_under_press(int selected, int px, int py, int *held)
{
    const model::Table &t = current_table();
    const model::Place at = model::where(t, form[selected].value);
    if (at.kind == model::FREE_CELL) {
        held[0] = selected;
        return 1;
    }
    if (at.kind != model::COLUMN) return 0;
    const int c = at.index;
    // Lower cards lie on top of upper ones.
    int row = -1;
    for (int r = t.len[c] - 1; r >= 0 && row < 0; r--) {
        const int w = card_widget(t.card[c][r]);
        if (w < 0) return 0;
        const Widget &m = form[w];
        if (px > m.x && px < m.x + m.w && py >= m.y && py < m.y + m.h) row = r;
    }
    if (row < 0) return 0;
    const int n = model::run_from(t, t.card[c][row]);
    if (n == 0 || n > model::move_capacity(t)) return 0;
    for (int k = 0; k < n; k++) held[k] = card_widget(t.card[c][row + k]);
    return n;
}

// Back to their place, no longer selected.
void slide_back(DATAFILE *dat)
{
    const int w = press.widget;
    const int head = press.held[0];
    press.phase = DRAG_NONE;
    press.may_double = false;
    if (lifted_card_widget() != head) return;
    show_card_movement_on_screen(dat, head, form[head].x, form[head].y);
    form[w].state = 0;
    change_mouse_cursor(dat);
}

// The place the pointer's drop or cell arrow stands for.
bool arrow_place(model::Place *to)
{
    if (flag.drop_target == DROP_CELL) {
        const int cell = global.target_cell;
        *to = cell < 4 ? model::Place{model::FREE_CELL, cell} : model::Place{model::HOME_CELL, cell - 4};
        return cell >= 0 && cell < 8;
    }
    if (flag.drop_target != DROP_COLUMN) return false;
    const int tw = global.target_widget;
    if (tw < 0 || tw >= widget_count) return false;
    if (form[tw].kind == KIND_PLACEHOLDER) {
        *to = {model::COLUMN, form[tw].col};
        return true;
    }
    const model::Place p = model::where(current_table(), form[tw].value);
    *to = p;
    return p.kind == model::COLUMN;
}

void release_lifted(DATAFILE *dat)
{
    // The arrows follow the pointer to where the button went up.
    if (mouse1.moved_x != 0 || mouse1.moved_y != 0) mouse_over_events(dat);
    press.phase = DRAG_NONE;
    press.may_double = false;
    model::Place to{};
    const int head_value = form[press.held[0]].value;
    if (arrow_place(&to) && model::run_fits(current_table(), head_value, to)) {
        // A lone card flies from the hand; a run is put down and travels
        // card by card through the cells, as a clicked run does.
        if (press.held_n > 1) put_back_lifted_cards();
        play_exact_move(dat, head_value, to);
    }
    if (lifted_card_widget() >= 0) {
        press.phase = DRAG_LIFTED;
        slide_back(dat);
    }
}

}  // namespace

long long (*double_click_clock)() = steady_ms;
bool (*pointer_outside_window)() = outside_allegro_window;

void note_card_press()
{
    if (lifted_card_widget() >= 0) return;
    const int w = global.selected_widget;
    const bool selected =
        global.card_selected == 1 && w >= 0 && w < widget_count && form[w].state == 1 && form[w].kind == KIND_CARD;
    if (!selected || mouse1.left_down != 1) {
        press = Press{};
        return;
    }
    press.widget = w;
    press.x = mouse1.x;
    press.y = mouse1.y;
    press.at = double_click_clock();
    press.may_double = true;
    press.held_n = cards_under_press(w, mouse1.x, mouse1.y, press.held);
    // Nothing to take: the press stays a click.
    press.phase = press.held_n > 0 ? DRAG_ARMED : DRAG_NONE;
    if (press.held_n == 0) return;
    press.grab_x = mouse1.x - form[press.held[0]].x;
    press.grab_y = mouse1.y - form[press.held[0]].y;
}

bool double_click_move(DATAFILE *dat)
{
    if (!press.may_double) return false;
    press.may_double = false;
    const int w = press.widget;
    if (double_click_clock() - press.at > DOUBLE_CLICK_MS || beyond_threshold(mouse1.x, mouse1.y)) return false;
    if (global.card_selected != 1 || global.selected_widget != w || form[w].state != 1) return false;

    const model::Table &t = current_table();
    const int v = form[w].value;
    const bool in_column = model::where(t, v).kind == model::COLUMN;
    int cell = -1;
    for (const model::Move &m : model::legal_moves(t)) {
        if (m.card != v) continue;
        if (m.to.kind == model::HOME_CELL) cell = 4 + m.to.index;
        if (m.to.kind == model::FREE_CELL && in_column && cell < 0) cell = m.to.index;
        if (cell >= 4) break;
    }
    if (cell < 0) return false;

    // The drop a click on that cell makes.
    const int shape = flag.cursor_shape;
    flag.drop_target = DROP_CELL;
    global.target_cell = cell;
    table_click_events(dat);
    if (flag.cursor_shape == shape) flag.drop_target = DROP_NONE;
    press = Press{};
    return true;
}

void card_drag_pass(DATAFILE *dat)
{
    if (press.phase == DRAG_NONE) return;
    const int w = press.widget;
    if (press.phase == DRAG_ARMED) {
        // A key may have opened a dialog or a menu since the press; a peek
        // held with the right button repaints its column when let go.
        if (mouse1.left_down != 1 || mouse1.left_release == 1 || global.card_selected != 1 ||
            global.selected_widget != w || form[w].state != 1 || global.modal_open != 0 || dialog_record > 0 ||
            menu_state.drop_down_open != 0 || mouse1.right_down == 1) {
            press.phase = DRAG_NONE;
            return;
        }
        if (!beyond_threshold(mouse1.x, mouse1.y)) return;
        press.phase = DRAG_LIFTED;
        press.may_double = false;
        lift_cards(dat, press.held, press.held_n, mouse1.x - press.grab_x, mouse1.y - press.grab_y);
        // The arrows now show where exactly these cards may go.
        calc_free_spaces();
    }
    if (mouse1.left_release == 1 || mouse1.left_down != 1) {
        release_lifted(dat);
        return;
    }
    if (pointer_outside_window()) {
        slide_back(dat);
        return;
    }
    move_lifted_card(mouse1.x - press.grab_x, mouse1.y - press.grab_y);
    // No peek under a held card.
    mouse1.right_click = 0;
}

void card_drag_cancel(DATAFILE *dat)
{
    if (press.phase == DRAG_LIFTED) slide_back(dat);
    press.phase = DRAG_NONE;
}

void card_drag_reset()
{
    press = Press{};
    drop_lifted_card();
}

bool card_drag_key(DATAFILE *dat, int keycode)
{
    if (press.phase != DRAG_LIFTED) return false;
    if (keycode == ESC_KEY || (keycode >> 8) == KEY_ESC) slide_back(dat);
    return true;
}

bool held_cards(int *head, int *count)
{
    if (press.phase != DRAG_LIFTED || press.held_n < 1) return false;
    *head = form[press.held[0]].value;
    *count = press.held_n;
    return true;
}
