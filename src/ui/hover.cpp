#include "ui/hover.h"

#include "game/cards.h"
#include "render/animation.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/king.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"
#include "ui/menus.h"

int hovered_widget = -1;
int do_mouse_over = 0;

void reset_hover()
{
    hovered_widget = -1;
    do_mouse_over = 0;
}

void titles_take_hover_again()
{
    form[0].hover = 1;
    form[1].hover = 1;
    hovered_widget = 0;
}

// Only the menu-bar titles can take the hover frame, and they lie above this.
static const int TITLE_ZONE_BOTTOM = 49;

// A point on the outline is neither inside nor outside, so the frame is
// neither gained nor lost there.
static bool outside_widget(const Widget &w, int px, int py)
{
    return px < w.x || px > w.x + w.w || py < w.y || py > w.y + w.h;
}

static void paint_widget(const Widget &w, BevelStyle style)
{
    paint_face_to_screen(w.x, w.y, w.x + w.w, w.y + w.h, style);
}

static void leave_hovered(DATAFILE *dat)
{
    if (hovered_widget < 0) return;
    Widget &w = form[hovered_widget];
    if (!outside_widget(w, mouse1.saved_x, mouse1.saved_y)) return;
    if (w.state == 0) {
        paint_widget(w, BEVEL_FLAT);
        w.hover = 1;
        hovered_widget = -1;
    } else if (w.state == 1) {
        menu_hover_events(dat);
    }
}

static void enter_title()
{
    if (mouse1.saved_y > TITLE_ZONE_BOTTOM || hovered_widget >= 0 || global.table_input_enabled != 1) return;
    for (int p = 1; p < active_number; p++) {
        const int r = activeform[p];
        Widget &w = form[r];
        if (w.hover != 1 || !inside_widget(w, mouse1.saved_x, mouse1.saved_y)) continue;
        paint_widget(w, BEVEL_THIN_RAISED);
        menu_state.menu_replacing = -7;
        w.hover = 0;
        hovered_widget = r;
        return;
    }
}

static void drop_target_pointers(DATAFILE *dat)
{
    if (global.card_selected != 1 || menu_state.drop_down_open != 0 || global.modal_open != 0) return;
    if (flag.recalc_targets == 1) calc_free_spaces();
    const int px = mouse1.x, py = mouse1.y;

    if (drop_targets.target_column_count >= 1 && flag.drop_cursor_armed == 1) {
        for (int i = 1; i <= drop_targets.target_column_count && flag.drop_cursor_armed == 1; i++) {
            const int r = drop_targets.target_columns[i];
            const Widget &w = form[r];
            if (w.kind != KIND_CARD && w.kind != KIND_PLACEHOLDER) continue;
            // The whole column counts, from its top down to the target's lower edge.
            if (px > w.x && px < w.x + w.w && py > screen_layout.FOCUS_Y && py < w.y + w.h)
                switch_to_drop_arrow(dat, r);
        }
    }

    if (drop_targets.target_cell_count >= 1 && flag.cell_cursor_armed == 1) {
        for (int i = 1; i <= drop_targets.target_cell_count && flag.cell_cursor_armed == 1; i++) {
            const int c = drop_targets.target_cells[i];
            const CellRect &cell = cell_rect[c];
            // The cell's left edge counts, unlike a column's.
            if (px >= cell.x && px < cell.x + cell.w && py > cell.y && py < cell.y + cell.h)
                switch_to_cell_arrow(dat, c);
        }
    }
}

// The last of the selected card's cells under (x, y).
static int cell_target_under(int x, int y)
{
    int found = -1;
    for (int i = 1; i <= drop_targets.target_cell_count; i++) {
        const CellRect &c = cell_rect[drop_targets.target_cells[i]];
        if (c.x <= x && x < c.x + c.w && c.y < y && y < c.y + c.h) found = drop_targets.target_cells[i];
    }
    return found;
}

void install_pointer_targets() { cell_target_at = cell_target_under; }

void mouse_over_events(DATAFILE *dat)
{
    // Nothing repaints under a card held by a drag.
    const bool held = lifted_card_widget() >= 0;
    if (global.king_tracking == 1 && !held) king_move(dat);
    leave_hovered(dat);
    if (!held) enter_title();
    drop_target_pointers(dat);
}
