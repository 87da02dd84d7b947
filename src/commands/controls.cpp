#include "commands/controls.h"

#include "commands/commands.h"
#include "commands/options.h"
#include "commands/select_game.h"
#include "game/cards.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/drag.h"

namespace {

// The Options rows: record offset from dialog_fn and the top of their box.
struct OptionRow {
    int offset;
    int box_y;
    bool radio;
};
const OptionRow MS_DEALS_ROW = {2, 38, true};
const OptionRow ALRAND_ROW = {3, 64, true};
const OptionRow ANIMATION_ROW = {4, 96, false};
const OptionRow FULL_SCREEN_ROW = {6, 116, false};
const OptionRow BARS_ROW = {7, 136, false};
const OptionRow WARN_ROW = {8, 156, false};

bool dialog_open() { return dialog_fn >= 1; }
Widget &control(int offset) { return form[dialog_fn + offset]; }

// Push buttons and close boxes repaint in place, under the live pointer.
void paint_button(const Widget &b, BevelStyle style) { paint_face_to_screen(b.x, b.y, b.x + b.w, b.y + b.h, style); }

// Radio buttons and check boxes: 13 x 13 at (15, box_y) of the dialog.
void paint_box(const OptionRow &row, BevelStyle style)
{
    const Widget &d = form[dialog_fn];
    int x = d.x + 15, y = d.y + row.box_y;
    paint_face_to_screen(x, y, x + 12, y + 12, style);
}

int box_value(const OptionRow &row)
{
    if (row.offset == ANIMATION_ROW.offset) return setastat.opt_animation;
    if (row.offset == FULL_SCREEN_ROW.offset) return setastat.opt_full_screen;
    if (row.offset == WARN_ROW.offset) return option_value(OPTION_WARN_UNWINNABLE);
    return setastat.opt_title_status_bar;
}

void press_option_row(const OptionRow &row, int px, int py)
{
    Widget &c = control(row.offset);
    if (!inside_widget(c, px, py)) return;
    c.state = 1;
    if (row.radio)
        paint_box(row, BEVEL_RADIO_PRESSED);
    else
        paint_box(row, box_value(row) != 0 ? BEVEL_CHECK_TICKED_PRESSED : BEVEL_CHECK_PRESSED);
}

void press_button(int offset, int px, int py)
{
    Widget &b = control(offset);
    if (!inside_widget(b, px, py)) return;
    b.state = 1;
    paint_button(b, BEVEL_PRESSED);
}

void release_option_row(DATAFILE *dat, const OptionRow &row, int px, int py)
{
    Widget &c = control(row.offset);
    if (c.state != 1) return;
    c.state = 0;
    if (inside_widget(c, px, py)) {
        options_action(dat, row.offset);
        return;
    }
    if (row.radio) {
        paint_box(row, BEVEL_RADIO_OFF);
    } else {
        int ticked = box_value(row) != 0;
        paint_box(row, ticked ? BEVEL_CHECK_TICKED : BEVEL_WHITE_FIELD);
        buttons_related(form1, 15, row.box_y, 27, row.box_y + 12, ticked ? BEVEL_CHECK_TICKED : BEVEL_WHITE_FIELD,
                        BEVEL_COMPOSE);
    }
}

// Raises a pressed button again; true when the release fell inside it.
bool release_button(int offset, int px, int py)
{
    Widget &b = control(offset);
    if (b.state != 1) return false;
    paint_button(b, BEVEL_RELEASED);
    b.state = 0;
    return inside_widget(b, px, py);
}

// The quit confirmation while a game runs, else the end of the program.
void close_box_action()
{
    if (cards_left == 0) {
        EXIT_PROGRAM = 1;
    } else {
        raise_command(CMD_NEW_GAME);
        global.exit_pending = 1;
    }
}

void release_main_close_box(int px, int py)
{
    Widget &box = form[2];
    if (fn < 3 || box.state != 1) return;
    int w = screen_width();
    paint_face_to_screen(w - 27, 6, w - 7, 24, BEVEL_RELEASED);
    box.state = 0;
    // Here the outline counts, unlike every dialog control.
    if (px < box.x || px > box.x + box.w || py < box.y || py > box.y + box.h) return;
    close_box_action();
}

}  // namespace

void dialog_press_events(DATAFILE *)
{
    if (!dialog_open()) return;
    int px = mouse1.x, py = mouse1.y;
    int kind = global.dialog_kind;

    if (kind == DIALOG_OPTIONS) {
        if (setastat.opt_ms_deals == 0) press_option_row(MS_DEALS_ROW, px, py);
        if (setastat.opt_alrand_deals == 0) press_option_row(ALRAND_ROW, px, py);
        press_option_row(ANIMATION_ROW, px, py);
        press_option_row(FULL_SCREEN_ROW, px, py);
        if (setastat.opt_full_screen == 0) press_option_row(BARS_ROW, px, py);
        press_option_row(WARN_ROW, px, py);
    }
    if (kind == DIALOG_STATISTICS) press_button(2, px, py);
    if (kind == DIALOG_QUIT || kind == DIALOG_SELECT_GAME) {
        press_button(2, px, py);
        press_button(3, px, py);
    }

    const Widget &window = form[dialog_fn];
    if (!inside_widget(window, px, py)) return;
    Widget &close_box = control(1);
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

    switch (global.dialog_kind) {
    case DIALOG_OPTIONS: {
        const OptionRow order[] = {WARN_ROW, BARS_ROW, FULL_SCREEN_ROW, ANIMATION_ROW, MS_DEALS_ROW, ALRAND_ROW};
        for (const OptionRow &row : order) release_option_row(dat, row, px, py);
        break;
    }
    case DIALOG_STATISTICS:
        if (release_button(2, px, py)) {
            remove_dialog(dat);
            if (cards_left != 0) global.game_state = GAME_PLAYING;
            return;
        }
        break;
    case DIALOG_SELECT_GAME:
        if (release_button(2, px, py)) {
            // The dialog closes before the chosen game is dealt.
            remove_dialog(dat);
            select_game_ok(dat);
            return;
        }
        if (release_button(3, px, py)) {
            close_dialog_as_no(dat);
            return;
        }
        break;
    case DIALOG_QUIT:
        if (release_button(2, px, py)) {
            quit_confirmation_yes(dat);
            return;
        }
        if (release_button(3, px, py)) {
            close_dialog_as_no(dat);
            return;
        }
        break;
    default: break;
    }
    if (!dialog_open()) return;

    Widget &close_box = control(1);
    if (close_box.state == 1) {
        paint_button(close_box, BEVEL_CLOSE_RELEASED);
        close_box.state = 0;
        if (inside_widget(close_box, px, py)) {
            close_dialog_as_no(dat);
            return;
        }
    }
    if (form[dialog_fn].state == 1) end_drag();
}
