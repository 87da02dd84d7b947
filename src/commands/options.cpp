/*
 * Builds the Options dialog and applies a choice as soon as its control is pressed; there is no OK
 * button. CONTROLS ties a click area and a label to a function that reads the setting and a
 * handler that changes it, and the handlers store the new value before they repaint the boxes it
 * affects. The speed is typed instead: its row points straight at setastat.anim_speed, which
 * text_entry in keyboard.cpp edits. open_options draws the dialog and leaves dialog_kind and
 * caret_position ready for that typing.
 */
#include "commands/options.h"

#include "commands/keyboard.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/dialog_controls.h"

namespace {

const int BLACK = 0;
const int DIALOG_X = 300, DIALOG_Y = 200, DIALOG_W = 300, DIALOG_H = 280;
const int BOX_X = 15;  // radio buttons and check boxes, 13 x 13
// The zoom row: its heading, then two rows of four radio buttons.
const int ZOOM_LABEL_X = 15, ZOOM_LABEL_Y = 194;
// Columns are 60 pixels apart and rows 20, while a click area is 58 by 18, so neighbours keep 2
// pixels between them and do not overlap.
const int ZOOM_X = 62, ZOOM_STEP = 60, ZOOM_Y1 = 196, ZOOM_Y2 = 216;
const int ZOOM_W = 58, ZOOM_H = 18;
// The footnotes of * and ** sit under the last row.
const int FOOTNOTE_Y = 237;

// The id doubles as the index into the table, so CONTROLS must list its rows in the order of the
// OptionsControl enum.
const DialogControl &row(int id) { return OPTIONS_CONTROLS.controls[id]; }

// A box repainted both on the screen and in the dialog picture, so a later
// redraw of the dialog agrees.
void repaint(int id) { paint_control_box(row(id), control_style(row(id)), true); }

// The table stores these functions, not values, so a setting is read afresh when a control's state
// is asked for.
int ms_deals() { return setastat.opt_ms_deals; }
int alrand_deals() { return setastat.opt_alrand_deals; }
int animation() { return setastat.opt_animation; }
int full_screen() { return setastat.opt_full_screen; }
int bars() { return setastat.opt_title_status_bar; }
bool bars_locked() { return setastat.opt_full_screen != 0; }  // the bar can only be chosen in a window
int warn() { return option_value(OPTION_WARN_UNWINNABLE); }

// Already chosen radio buttons cannot be pressed: nothing changes, nothing is written.
void choose_deal(DATAFILE *, const DialogControl &c)
{
    if (radio_chosen(c)) return;
    // The two flags are kept opposite: choosing Alrand Deals gives ms = 0, so opt_ms_deals becomes
    // 0 and opt_alrand_deals 1.
    int ms = c.id == OPTIONS_MS_DEALS ? 1 : 0;
    setastat.opt_ms_deals = ms;
    setastat.opt_alrand_deals = 1 - ms;
    // The button that loses its mark goes first, then the pressed one; both flags must be stored
    // by now for the boxes to show the new state.
    repaint(ms ? OPTIONS_ALRAND_DEALS : OPTIONS_MS_DEALS);
    repaint(c.id);
    save_settings();
}

void toggle_animation(DATAFILE *, const DialogControl &c)
{
    setastat.opt_animation = setastat.opt_animation ? 0 : 1;
    repaint(c.id);
    save_settings();
}

void toggle_full_screen(DATAFILE *dat, const DialogControl &c)
{
    setastat.opt_full_screen = setastat.opt_full_screen ? 0 : 1;
    repaint(c.id);
    // The lock on the title/status bar row follows full screen, so its box and label are redrawn
    // too. opt_title_status_bar itself is left alone and keeps its value for when the row unlocks.
    repaint(OPTIONS_BARS);
    FONT *f = game_font(dat);
    draw_control_label(f, row(OPTIONS_BARS), bars_locked());
    refresh_control_label(f, row(OPTIONS_BARS));
    save_settings();
}

void toggle_bars(DATAFILE *, const DialogControl &c)
{
    if (bars_locked()) return;
    setastat.opt_title_status_bar = setastat.opt_title_status_bar ? 0 : 1;
    repaint(c.id);
    save_settings();
}

void toggle_warn(DATAFILE *, const DialogControl &c)
{
    set_option(OPTION_WARN_UNWINNABLE, option_value(OPTION_WARN_UNWINNABLE) ? 0 : 1);
    repaint(c.id);
}

int finish() { return option_value(OPTION_FINISH_BY_ITSELF); }

void toggle_finish(DATAFILE *, const DialogControl &c)
{
    set_option(OPTION_FINISH_BY_ITSELF, option_value(OPTION_FINISH_BY_ITSELF) ? 0 : 1);
    repaint(c.id);
}

// In half steps: 0 auto, 2 = 1x, 3 = 1.5x ... 8 = 4x.
int zoom() { return option_value(OPTION_ZOOM); }

void choose_zoom(DATAFILE *, const DialogControl &c)
{
    if (radio_chosen(c)) return;
    set_option(OPTION_ZOOM, c.arg);
    // Repaints all eight buttons, which clears the old mark without having to remember where it
    // was. The loop needs the zoom ids to stay consecutive in the enum.
    for (int id = OPTIONS_ZOOM_AUTO; id <= OPTIONS_ZOOM_4; id++) repaint(id);
}

// Column 1 puts the box at x = 62 + 60 = 122 and starts its click area 7 pixels further left, at
// 115. half_steps is the value that marks the button as chosen and the one choose_zoom stores from
// c.arg.
DialogControl zoom_radio(int id, int column, int row_y, const char *label, int half_steps)
{
    int x = ZOOM_X + ZOOM_STEP * column;
    return radio_button(id, x - 7, row_y - 3, ZOOM_W, ZOOM_H, x, row_y, label, zoom, half_steps, choose_zoom);
}

// Each row spans its label, so a click on the text counts.
const DialogControl CONTROLS[] = {
    radio_button(OPTIONS_MS_DEALS, 8, 32, 205, 24, BOX_X, 38, "MS Freecell Deals", ms_deals, 1, choose_deal),
    radio_button(OPTIONS_ALRAND_DEALS, 8, 58, 120, 24, BOX_X, 64, "Alrand Deals", alrand_deals, 1, choose_deal),
    check_box(OPTIONS_ANIMATION, 8, 94, 205, 18, BOX_X, 96, "Animation(card movement)", animation, toggle_animation),
    number_box(OPTIONS_SPEED, 152, 75, 45, 18, &SPEED_BOX, &setastat.anim_speed),
    check_box(OPTIONS_FULL_SCREEN, 8, 112, 205, 18, BOX_X, 116, "Full screen mode*", full_screen, toggle_full_screen),
    check_box(OPTIONS_BARS, 8, 132, 205, 18, BOX_X, 136, "Show title/status bar**", bars, toggle_bars, bars_locked),
    check_box(OPTIONS_WARN, 8, 152, WIDTH_TO_LABEL, 18, BOX_X, 156, "Warn when the game cannot be won", warn,
              toggle_warn),
    check_box(OPTIONS_FINISH, 8, 172, WIDTH_TO_LABEL, 18, BOX_X, 176, "Finish the game by itself", finish,
              toggle_finish),
    zoom_radio(OPTIONS_ZOOM_AUTO, 0, ZOOM_Y1, "Auto", 0),
    zoom_radio(OPTIONS_ZOOM_1, 1, ZOOM_Y1, "1x", 2),
    zoom_radio(OPTIONS_ZOOM_1_5, 2, ZOOM_Y1, "1.5x", 3),
    zoom_radio(OPTIONS_ZOOM_2, 3, ZOOM_Y1, "2x", 4),
    zoom_radio(OPTIONS_ZOOM_2_5, 0, ZOOM_Y2, "2.5x", 5),
    zoom_radio(OPTIONS_ZOOM_3, 1, ZOOM_Y2, "3x", 6),
    zoom_radio(OPTIONS_ZOOM_3_5, 2, ZOOM_Y2, "3.5x", 7),
    zoom_radio(OPTIONS_ZOOM_4, 3, ZOOM_Y2, "4x", 8),
};

}  // namespace

const DialogTable OPTIONS_CONTROLS = {CONTROLS, static_cast<int>(sizeof CONTROLS / sizeof CONTROLS[0])};

void open_options(DATAFILE *dat)
{
    create_a_form(dat, DIALOG_X, DIALOG_Y, DIALOG_W, DIALOG_H);
    if (dialog_record < 1 || !form1) return;
    draw_dialog_title(dat, "Options");
    FONT *f = game_font(dat);

    // An engraved line between the deal choice, the speed and the check boxes.
    line(form1, 5, 85, 130, 85, colour[COLOUR_GREY]);
    line(form1, 130, 84, 130, 56, colour[COLOUR_GREY]);
    line(form1, 130, 55, DIALOG_W - 7, 55, colour[COLOUR_GREY]);
    // The white lines repeat the grey ones a pixel to the right and down, so the two sets must be
    // moved together.
    line(form1, 6, 86, 131, 86, colour[COLOUR_WHITE]);
    line(form1, 131, 85, 131, 55, colour[COLOUR_WHITE]);
    line(form1, 131, 56, DIALOG_W - 6, 56, colour[COLOUR_WHITE]);

    // White fades into the grey face; darkened to a grey that reads.
    textout_ex(form1, f, "speed(1-200):", 135, 57, readable_colour(255, 255, 255, colour[COLOUR_FACE]), -1);

    textout_ex(form1, f, "Zoom*", ZOOM_LABEL_X, ZOOM_LABEL_Y, BLACK, -1);
    add_dialog_controls(f, OPTIONS_CONTROLS);
    // A speed of 0 gives an empty box with the caret at its start. For 120 the count is 3 and the
    // caret stands 3 * 8 = 24 pixels further right.
    int digits = digit_count(setastat.anim_speed);
    if (digits > 0) textprintf_ex(form1, f, SPEED_BOX.text_x, SPEED_BOX.text_y, BLACK, -1, "%d", setastat.anim_speed);
    draw_caret(SPEED_BOX, digits, BLACK);

    textout_ex(form1, f, "*", 13, FOOTNOTE_Y + 3, BLACK, -1);
    textout_ex(form1, f, "restart program to see effect", 27, FOOTNOTE_Y, BLACK, -1);
    textout_ex(form1, f, "**", 10, FOOTNOTE_Y + 20, BLACK, -1);
    textout_ex(form1, f, "start new game to see effect", 27, FOOTNOTE_Y + 16, BLACK, -1);
    show_dialog();

    global.dialog_kind = DIALOG_OPTIONS;
    // text_entry wipes the old caret at this position before it draws the next, so it must match
    // the digits just drawn.
    caret_position = digits;
}
