#include "commands/controls.h"

#include "commands/commands.h"
#include "commands/options.h"
#include "commands/select_game.h"
#include "commands/statistics.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/drag.h"

namespace {

bool dialog_open() { return dialog_record >= 1; }
Widget &control(int offset) { return form[dialog_record + offset]; }

// Push buttons and close boxes repaint in place, under the live pointer.
void paint_button(const Widget &b, BevelStyle style) { paint_face_to_screen(b.x, b.y, b.x + b.w, b.y + b.h, style); }

// The quit confirmation while a game runs, else the end of the program.
void close_box_action()
{
    if (current_table().cards_left == 0) {
        EXIT_PROGRAM = 1;
    } else {
        raise_quit_confirmation(QUIT_THEN_EXIT);
    }
}

void release_main_close_box(int px, int py)
{
    Widget &box = form[2];
    if (widget_count < 3 || box.state != 1) return;
    int w = screen_width();
    paint_face_to_screen(w - 27, 6, w - 7, 24, BEVEL_RELEASED);
    box.state = 0;
    // Here the outline counts, unlike every dialog control.
    if (px < box.x || px > box.x + box.w || py < box.y || py > box.y + box.h) return;
    close_box_action();
}

}  // namespace

const DialogTable *dialog_table(int dialog_kind)
{
    switch (dialog_kind) {
    case DIALOG_OPTIONS: return &OPTIONS_CONTROLS;
    case DIALOG_STATISTICS: return &STATISTICS_CONTROLS;
    case DIALOG_SELECT_GAME: return &SELECT_GAME_CONTROLS;
    case DIALOG_QUIT: return &QUIT_CONTROLS;
    default: return nullptr;
    }
}

void dialog_press_events(DATAFILE *)
{
    if (!dialog_open()) return;
    int px = mouse1.x, py = mouse1.y;
    if (const DialogTable *t = dialog_table(global.dialog_kind)) press_dialog_controls(*t, px, py);

    const Widget &window = form[dialog_record];
    if (!inside_widget(window, px, py)) return;
    Widget &close_box = control(CLOSE_BOX_RECORD);
    if (inside_widget(close_box, px, py)) {
        close_box.state = 1;
        paint_button(close_box, BEVEL_CLOSE_PRESSED);
    } else if (py - window.y <= 21) {
        start_drag(px, py);
    }
}

// The desktop's close button is the close box by other means. An open
// dialog first closes as its own close box closes it; the quit confirmation
// closing that way is the whole answer.
void desktop_close_events(DATAFILE *dat)
{
    if (dialog_open()) {
        const bool quit_question = global.dialog_kind == DIALOG_QUIT;
        close_dialog_as_no(dat);
        if (quit_question) return;
    }
    close_box_action();
}

void mouse_released_events(DATAFILE *dat)
{
    int px = mouse1.x, py = mouse1.y;
    release_main_close_box(px, py);
    if (!dialog_open()) return;

    if (const DialogTable *t = dialog_table(global.dialog_kind)) release_dialog_controls(dat, *t, px, py);
    if (!dialog_open()) return;

    Widget &close_box = control(CLOSE_BOX_RECORD);
    if (close_box.state == 1) {
        paint_button(close_box, BEVEL_CLOSE_RELEASED);
        close_box.state = 0;
        if (inside_widget(close_box, px, py)) {
            close_dialog_as_no(dat);
            return;
        }
    }
    if (form[dialog_record].state == 1) end_drag();
}

void drag_open_dialog()
{
    const DialogTable *t = dialog_table(global.dialog_kind);
    drag_dialog_step(t ? t->count : 0);
}
