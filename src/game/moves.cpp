#include "game/moves.h"

#include "commands/dead_end.h"
#include "game/capacity.h"
#include "game/cards.h"
#include "game/results.h"
#include "game/geometry.h"
#include "game/transfer.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/winpic.h"
#include "render/resources.h"
#include "state/settings.h"
#include "state/state.h"
#include "ui/menus.h"
#include "state/widgets.h"

int effects[13];
int replace[12];
int replace2[10][14];
int store_rn2[10];
int tmp_topcard;
int do_animation;

static const int ARROW_HEIGHT = 20;

int check_comptable(int a, int b)
{
    if (a == EMPTY_COLUMN) return 1;
    if (a / 4 - b / 4 != 1) return 0;
    // Suits 0-3 are clubs, diamonds, hearts, spades: these differences are
    // exactly the pairs of opposite colour.
    const int d = a - b;
    if (d == 2 || d == 6) return 1;
    if (d == 5 && a % 2 == 1) return 1;
    if (d == 3 && a % 2 == 0) return 1;
    return 0;
}

int check_cell_cards(int v)
{
    for (int i = 0; i < 4; i++) {
        if (fillcell[i] == NO_CARD && v <= 3) return 4 + i;
        if (v - fillcell[i] != 4) continue;
        if (v >= 4 && v <= 7) return 4 + i;
        // A higher card waits until no started home cell lags more than a
        // rank behind it, so it stays available to build on.
        for (int j = 0; j < 4; j++)
            if (fillcell[j] != NO_CARD && v - fillcell[j] > 4) return 0;
        return 4 + i;
    }
    return 0;
}

// Card value at a row of a column; above row 0 there is nothing.
static int card_at(int col, int row)
{
    if (row < 0 || row >= CARD_ROWS) return NO_CARD;
    return card[col][row];
}

static int widget_of(int value)
{
    card_position(value);
    return Curr_card;
}

// The counts F and E are read after every single transfer.
static void move_onto(DATAFILE *dat, int target, int widget)
{
    global.selected_widget = widget;
    shift_card(dat, SHIFT_TO_COLUMN, target, widget);
    calc_free_spaces();
}

static void park_in_cell(DATAFILE *dat, int widget)
{
    global.selected_widget = widget;
    shift_card(dat, SHIFT_TO_CELL, free_cell[1], widget);
    calc_free_spaces();
}

// The empty column a parked card goes to: the last listed placeholder.
static int empty_column_widget()
{
    for (int p = active_number - 1; p >= 1; p--)
        if (form[activeform[p]].value == EMPTY_COLUMN) return activeform[p];
    return -1;
}

static void move_to_empty_column(DATAFILE *dat, int widget)
{
    const int q = empty_column_widget();
    if (q >= 0) move_onto(dat, q, widget);
}

// Moves effects[1..n] onto dest, parking the upper cards in free cells and
// empty columns on the way and bringing them back on top afterwards.
static void group_move(DATAFILE *dat, int dest, int n)
{
    global.selected_widget = effects[1];
    calc_free_spaces();
    const bool empty_dest = form[dest].value == EMPTY_COLUMN;
    int k = 0;      // entries in replace
    int rows = 0;   // rows of replace2
    int head = n;

    for (int j = 1; j < n; j++) {
        bool placed = false;
        const int F = global.free_cells_empty;
        const int E = global.empty_columns;
        if (empty_dest && F == 0) {
            // Into an empty column only the free cells help.
            head = j;
            break;
        }
        if (F == 0 && E == 1) {
            // The last empty column takes a sub-stack: this card with the
            // parked ones on it, which frees their cells again.
            move_to_empty_column(dat, effects[j]);
            int last = effects[j];
            replace2[rows][1] = effects[j];
            int t = 1;
            for (int m = k; m >= 1; m--) {
                move_onto(dat, last, replace[m]);
                last = replace[m];
                replace2[rows][++t] = replace[m];
            }
            store_rn2[rows++] = t;
            k = 0;
            placed = true;
        }
        if (global.free_cells_empty == 0 && global.empty_columns == 0) {
            head = placed ? j + 1 : j;
            break;
        }
        if (!placed && global.free_cells_empty == 0 && global.empty_columns >= 2) {
            move_to_empty_column(dat, effects[j]);
            replace[++k] = effects[j];
            placed = true;
        }
        if (!placed && global.free_cells_empty >= 1) {
            park_in_cell(dat, effects[j]);
            replace[++k] = effects[j];
        }
    }

    int p = dest;
    move_onto(dat, p, effects[head]);
    p = effects[head];
    global.target_widget = p;
    for (int m = k; m >= 1; m--) {
        move_onto(dat, p, replace[m]);
        p = replace[m];
        global.target_widget = p;
    }

    for (int row = rows - 1; row >= 0; row--) {
        int back[14];
        int nb = 0;
        for (int h = store_rn2[row]; h >= 1; h--) {
            const int b = replace2[row][h];
            if (h == 1) {
                move_onto(dat, p, b);
                p = b;
                for (int m = nb; m >= 1; m--) {
                    move_onto(dat, p, back[m]);
                    p = back[m];
                }
                global.target_widget = p;
            } else if (global.free_cells_empty == 0 && global.empty_columns >= 1) {
                move_to_empty_column(dat, b);
                back[++nb] = b;
            } else if (global.free_cells_empty >= 1) {
                park_in_cell(dat, b);
                back[++nb] = b;
            }
        }
    }
}

static void column_drop(DATAFILE *dat)
{
    const int S = global.selected_widget;
    const int D = global.target_widget;
    if (mouse1.cursor_h != ARROW_HEIGHT) change_mouse_cursor(dat);

    tmp_topcard = form[S].top;
    if (tmp_topcard == 0) {
        shift_card(dat, SHIFT_TO_COLUMN, D, S);
        flag.click_selects = 0;
        return;
    }

    previous_card(S);
    const int c = Prev_pos[0];
    const int t = Prev_pos[1] + 1;
    if (t == 0 || !check_comptable(card_at(c, t - 1), form[S].value)) {
        shift_card(dat, SHIFT_TO_COLUMN, D, S);
        flag.click_selects = 0;
        return;
    }

    // The run: from S up the column while the cards stay in order, no longer
    // than the capacity allows, and ending at the card that fits D.
    const int dest_rank = form[D].value / 4;
    int left = global.extra_capacity;
    int n = 0;
    effects[++n] = S;
    for (int i = t; i >= 1 && n < 12; i--) {
        if (--left < 0) break;
        if (card_at(c, i - 1) / 4 == dest_rank) break;
        if (!check_comptable(card_at(c, i - 2), card_at(c, i - 1))) {
            effects[++n] = widget_of(card_at(c, i - 1));
            break;
        }
        effects[++n] = widget_of(card_at(c, i - 1));
    }

    if (n == 1) {
        shift_card(dat, SHIFT_TO_COLUMN, D, S);
    } else {
        do_animation = 1;
        group_move(dat, D, n);
    }
    flag.click_selects = 0;
}

static void cell_drop(DATAFILE *dat)
{
    if (mouse1.cursor_h != ARROW_HEIGHT) change_mouse_cursor(dat);
    shift_card(dat, SHIFT_TO_CELL, global.target_cell, global.selected_widget);
    flag.click_selects = 0;
}

// Sends home every card the home rule allows, pass after pass.
static void automatic_moves(DATAFILE *dat)
{
    bool moved = true;
    while (moved) {
        moved = false;
        for (int p = 1; p < active_number; p++) {
            const int w = activeform[p];
            if (form[w].kind != KIND_CARD) continue;
            const int home = check_cell_cards(form[w].value);
            if (home == 0) continue;
            global.selected_widget = w;
            shift_card(dat, SHIFT_TO_CELL, home, w);
            calc_free_spaces();
            moved = true;
        }
    }
}

static void check_for_win(DATAFILE *dat)
{
    if (cards_left != 0) return;
    show_win_picture(dat);
    global.king_tracking = 0;
    global.game_state = GAME_NONE;
    do_statistics();   // books the win, unless this game was booked already
}

static void draw_normal_card(DATAFILE *dat, int widget)
{
    const Widget &w = form[widget];
    draw_card_keeping_pointer(dat_bitmap(dat, w.value), w.x, w.y);
}

static void select_under_pointer(DATAFILE *dat)
{
    const int px = mouse1.x, py = mouse1.y;
    for (int p = active_number - 1; p >= 1; p--) {
        const int wi = activeform[p];
        Widget &w = form[wi];
        if (w.kind != KIND_CARD) continue;
        if (!(px > w.x && px < w.x + w.w && py > w.focus_y && py < w.y + w.h)) continue;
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
        return;
    }
}

void table_click_events(DATAFILE *dat)
{
    if (global.modal_open == 1 || main_menu_sel_f != 0) return;
    do_animation = 0;
    const int drop = flag.drop_target;
    if (drop == DROP_COLUMN) column_drop(dat);
    else if (drop == DROP_CELL) cell_drop(dat);
    if (drop == DROP_COLUMN || drop == DROP_CELL) {
        // The pointer change clears the selection; a drop made with the plain
        // arrow still ends it.
        global.card_selected = 0;
        automatic_moves(dat);
        check_for_win(dat);
        dead_end_table_changed();
    }
    if (flag.click_selects == 1) select_under_pointer(dat);
    flag.click_selects = 1;
}
