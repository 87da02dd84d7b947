#include "ui/dialog.h"

#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog_controls.h"
#include "ui/menus.h"

namespace {

const int BLACK = 0;
const int CLOSE_BOX_GAP = 20;  // the close box stands this far left of the right edge

void register_dialog_record(int x, int y, int w, int h)
{
    Widget r{};
    r.kind = KIND_DIALOG;
    r.value = GUI_VALUE;
    r.id = ID_DIALOG;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    register_widget(r, true);
}

void destroy_dialog_bitmaps()
{
    BITMAP **all[] = {&form1, &form2, &form3};
    for (BITMAP **b : all) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
}

// A drop arrow or cell arrow becomes the arrow: a dialog always shows the arrow.
void pointer_back_to_arrow(DATAFILE *dat)
{
    if (mouse1.cursor_h == DROP_H)
        flag.drop_cursor_armed = 1;
    else if (mouse1.cursor_h == CELL_ARROW_H)
        flag.cell_cursor_armed = 1;
    else
        return;
    return_to_arrow(dat);
    flag.cursor_shape = CURSOR_ARROW;
    flag.drop_target = DROP_NONE;
}

}  // namespace

void create_a_form(DATAFILE *dat, int x, int y, int w, int h)
{
    // A peek goes first, or the dialog would keep the peeked card as the table.
    end_peek(dat);
    // An open drop-down goes first: the dialog's records must be the last ones.
    close_open_menu(dat);

    form1 = create_bitmap(w, h);
    form2 = create_bitmap(w, h);
    form3 = create_bitmap(w, h);
    if (!form1 || !form2 || !form3) {
        // No dialog then; the command sees dialog_record below 1 and draws nothing.
        destroy_dialog_bitmaps();
        return;
    }

    global.king_tracking = 0;
    global.table_input_enabled = 0;
    dialog_record = widget_count;
    register_dialog_record(x, y, w, h);
    register_dialog_record(x + w - CLOSE_BOX_GAP, y + 5, 16, 14);
    global.modal_open = 1;

    draw_dialog_outline(form1, w, h);

    blit(dblbuffer, form2, x, y, 0, 0, w, h);
    pointer_off(form2, x, y, w, h, x, y);

    pointer_back_to_arrow(dat);
    draw_mouse(dat);
}

void draw_dialog_outline(BITMAP *b, int w, int h)
{
    paint_bevel(b, 0, 0, w, h, BEVEL_RAISED_BUTTON, BEVEL_COMPOSE);
    rectfill(b, 3, 3, w - 3, 21, colour[COLOUR_NAVY]);
    paint_bevel(b, w - 20, 5, w - 4, 19, BEVEL_RAISED_BUTTON, BEVEL_COMPOSE);
    line(b, w - 16, 15, w - 9, 8, BLACK);
    line(b, w - 15, 15, w - 8, 8, BLACK);
    line(b, w - 16, 8, w - 9, 15, BLACK);
    line(b, w - 15, 8, w - 8, 15, BLACK);
}

void draw_dialog_title(DATAFILE *dat, const char *title)
{
    if (!form1) return;
    // Twice, a pixel apart: a bold title.
    textout_ex(form1, game_font(dat), title, 7, 3, colour[COLOUR_WHITE], -1);
    textout_ex(form1, game_font(dat), title, 8, 3, colour[COLOUR_WHITE], -1);
}

int add_dialog_control(int dx, int dy, int w, int h)
{
    if (dialog_record < 1) return -1;
    Widget r{};
    r.kind = KIND_DIALOG;
    r.value = GUI_VALUE;
    r.id = ID_DIALOG;
    r.x = form[dialog_record].x + dx;
    r.y = form[dialog_record].y + dy;
    r.w = w;
    r.h = h;
    return register_widget(r, true);
}

void show_dialog()
{
    if (dialog_record < 1 || !form1) return;
    const Widget &d = form[dialog_record];
    blit(form1, form3, 0, 0, 0, 0, d.w, d.h);
    pointer_on(form3, d.x, d.y, d.w, d.h, d.x, d.y);
    blit(form3, dblbuffer, 0, 0, d.x, d.y, d.w, d.h);
    blit(dblbuffer, screen, d.x, d.y, d.x, d.y, d.w, d.h);
}

void remove_dialog(DATAFILE *)
{
    if (dialog_record < 1) return;
    global.king_tracking = 1;
    global.table_input_enabled = 1;
    global.modal_open = 0;

    if (global.dialog_kind == DIALOG_OPTIONS) save_settings_of_options();

    Widget &d = form[dialog_record];
    // Closed in the middle of a drag (Esc): the pointer is put back below at
    // its own place, so tracking must resume from there.
    if (d.state == 1) pointer_tracks_from_picture();
    form[dialog_record + CLOSE_BOX_RECORD].state = 0;
    d.state = 0;

    if (form2) {
        pointer_on(form2, d.x, d.y, d.w, d.h, d.x, d.y);
        blit(form2, dblbuffer, 0, 0, d.x, d.y, d.w, d.h);
        blit(dblbuffer, screen, d.x, d.y, d.x, d.y, d.w, d.h);
    }
    destroy_dialog_bitmaps();

    for (int r = widget_count - 1; r >= dialog_record; r--) delete_form(-1, r);

    dialog_record = -1;
    global.dialog_kind = DIALOG_NONE;
    global.cursor_tracking = 1;
}
