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

namespace {

const int BLACK = 0;
const int DIALOG_X = 300, DIALOG_Y = 200, DIALOG_W = 276, DIALOG_H = 220;
const int BOX_X = 15;  // radio buttons and check boxes, 13 x 13
const int LABEL_X = 37;

// Tops of the boxes, by control record offset.
const int MS_BOX_Y = 38, ALRAND_BOX_Y = 64, ANIMATION_BOX_Y = 96;
const int FULL_SCREEN_BOX_Y = 116, BARS_BOX_Y = 136, WARN_BOX_Y = 156;
const int BARS_LABEL_Y = 134;
const char *const BARS_LABEL = "Show title/status bar**";
const char *const WARN_LABEL = "Warn when the game cannot be won";
// The footnotes of * and ** sit under the last row.
const int FOOTNOTE_Y = 177;

// Check boxes at rest; a greyed box wears the pressed look.
BevelStyle check_style(int ticked, bool greyed)
{
    if (greyed) return ticked ? BEVEL_CHECK_TICKED_PRESSED : BEVEL_CHECK_PRESSED;
    return ticked ? BEVEL_CHECK_TICKED : BEVEL_WHITE_FIELD;
}
BevelStyle radio_style(int chosen) { return chosen ? BEVEL_RADIO_ON : BEVEL_RADIO_OFF; }

// A box repainted both on the back buffer (under the live pointer, then the
// screen) and in the dialog picture, so a later redraw of the dialog agrees.
void paint_box(int box_y, BevelStyle style)
{
    const Widget &d = form[dialog_fn];
    int x = d.x + BOX_X, y = d.y + box_y;
    paint_face_to_screen(x, y, x + 12, y + 12, style);
    buttons_related(form1, BOX_X, box_y, BOX_X + 12, box_y + 12, style, BEVEL_COMPOSE);
}

void draw_bars_label(FONT *f, bool greyed)
{
    if (greyed) {
        textout_ex(form1, f, BARS_LABEL, LABEL_X, BARS_LABEL_Y, colour[COLOUR_GREY], -1);
        textout_ex(form1, f, BARS_LABEL, LABEL_X + 1, BARS_LABEL_Y + 1, colour[COLOUR_WHITE], -1);
    } else {
        // The white half of the engraving goes first, under the black text.
        textout_ex(form1, f, BARS_LABEL, LABEL_X + 1, BARS_LABEL_Y + 1, colour[COLOUR_FACE], -1);
        textout_ex(form1, f, BARS_LABEL, LABEL_X, BARS_LABEL_Y, BLACK, -1);
    }
}

// The label's whole rectangle from the dialog picture to the screen, the
// pointer merged in wherever it stands over it.
void refresh_bars_label(FONT *f)
{
    const Widget &d = form[dialog_fn];
    int w = text_length(f, BARS_LABEL) + 2, h = text_height(f) + 2;
    if (LABEL_X + w > d.w) w = d.w - LABEL_X;
    int x = d.x + LABEL_X, y = d.y + BARS_LABEL_Y;
    blit(form1, dblbuffer, LABEL_X, BARS_LABEL_Y, x, y, w, h);
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
}

void choose_deal(int ms)
{
    int &chosen = ms ? setastat.opt_ms_deals : setastat.opt_alrand_deals;
    if (chosen == 1) return;  // already chosen: nothing changes, nothing is written
    paint_box(ms ? ALRAND_BOX_Y : MS_BOX_Y, radio_style(0));
    paint_box(ms ? MS_BOX_Y : ALRAND_BOX_Y, radio_style(1));
    setastat.opt_ms_deals = ms;
    setastat.opt_alrand_deals = 1 - ms;
    save_settings();
}

void toggle_full_screen(DATAFILE *dat)
{
    setastat.opt_full_screen = setastat.opt_full_screen ? 0 : 1;
    bool on = setastat.opt_full_screen == 1;
    paint_box(FULL_SCREEN_BOX_Y, check_style(setastat.opt_full_screen, false));
    // The bar can only be chosen in a window.
    paint_box(BARS_BOX_Y, check_style(setastat.opt_title_status_bar, on));
    FONT *f = game_font(dat);
    draw_bars_label(f, on);
    refresh_bars_label(f);
    save_settings();
}

}  // namespace

void open_options(DATAFILE *dat)
{
    create_a_form(dat, DIALOG_X, DIALOG_Y, DIALOG_W, DIALOG_H);
    if (dialog_fn < 1 || !form1) return;
    draw_dialog_title(dat, "Options");
    FONT *f = game_font(dat);

    // An engraved line between the deal choice, the speed and the check boxes.
    line(form1, 5, 85, 130, 85, colour[COLOUR_GREY]);
    line(form1, 130, 84, 130, 56, colour[COLOUR_GREY]);
    line(form1, 130, 55, DIALOG_W - 7, 55, colour[COLOUR_GREY]);
    line(form1, 6, 86, 131, 86, colour[COLOUR_WHITE]);
    line(form1, 131, 85, 131, 55, colour[COLOUR_WHITE]);
    line(form1, 131, 56, DIALOG_W - 6, 56, colour[COLOUR_WHITE]);

    // White fades into the grey face; darkened to a grey that reads.
    textout_ex(form1, f, "speed(1-200):", 135, 57, readable_colour(255, 255, 255, colour[COLOUR_FACE]), -1);
    buttons_related(form1, 152, 75, 197, 93, BEVEL_WHITE_FIELD, BEVEL_COMPOSE);
    int digits = digit_count(setastat.anim_speed);
    if (digits > 0) textprintf_ex(form1, f, SPEED_BOX.text_x, SPEED_BOX.text_y, BLACK, -1, "%d", setastat.anim_speed);
    draw_caret(SPEED_BOX, digits, BLACK);

    buttons_related(form1, BOX_X, MS_BOX_Y, BOX_X + 12, MS_BOX_Y + 12, radio_style(setastat.opt_ms_deals == 1),
                    BEVEL_COMPOSE);
    buttons_related(form1, BOX_X, ALRAND_BOX_Y, BOX_X + 12, ALRAND_BOX_Y + 12,
                    radio_style(setastat.opt_alrand_deals == 1), BEVEL_COMPOSE);
    textout_ex(form1, f, "MS Freecell Deals", LABEL_X, 36, BLACK, -1);
    textout_ex(form1, f, "Alrand Deals", LABEL_X, 62, BLACK, -1);

    bool full_screen = setastat.opt_full_screen != 0;
    buttons_related(form1, BOX_X, ANIMATION_BOX_Y, BOX_X + 12, ANIMATION_BOX_Y + 12,
                    check_style(setastat.opt_animation != 0, false), BEVEL_COMPOSE);
    textout_ex(form1, f, "Animation(card movement)", LABEL_X, 94, BLACK, -1);
    buttons_related(form1, BOX_X, FULL_SCREEN_BOX_Y, BOX_X + 12, FULL_SCREEN_BOX_Y + 12,
                    check_style(full_screen, false), BEVEL_COMPOSE);
    textout_ex(form1, f, "Full screen mode*", LABEL_X, 114, BLACK, -1);
    buttons_related(form1, BOX_X, BARS_BOX_Y, BOX_X + 12, BARS_BOX_Y + 12,
                    check_style(setastat.opt_title_status_bar != 0, full_screen), BEVEL_COMPOSE);
    if (full_screen) {
        draw_bars_label(f, true);
    } else {
        textout_ex(form1, f, BARS_LABEL, LABEL_X, BARS_LABEL_Y, BLACK, -1);
    }

    buttons_related(form1, BOX_X, WARN_BOX_Y, BOX_X + 12, WARN_BOX_Y + 12,
                    check_style(option_value(OPTION_WARN_UNWINNABLE) != 0, false), BEVEL_COMPOSE);
    textout_ex(form1, f, WARN_LABEL, LABEL_X, WARN_BOX_Y - 2, BLACK, -1);

    textout_ex(form1, f, "*", 13, FOOTNOTE_Y + 3, BLACK, -1);
    textout_ex(form1, f, "restart program to see effect", 27, FOOTNOTE_Y, BLACK, -1);
    textout_ex(form1, f, "**", 10, FOOTNOTE_Y + 20, BLACK, -1);
    textout_ex(form1, f, "start new game to see effect", 27, FOOTNOTE_Y + 16, BLACK, -1);

    // Each row spans its label, so a click on the text counts.
    add_dialog_control(8, 32, 205, 24);
    add_dialog_control(8, 58, 120, 24);
    add_dialog_control(8, 94, 205, 18);
    add_dialog_control(152, 75, 45, 18);
    add_dialog_control(8, 112, 205, 18);
    add_dialog_control(8, 132, 205, 18);
    add_dialog_control(8, WARN_BOX_Y - 4, LABEL_X - 8 + text_length(f, WARN_LABEL) + 4, 18);
    show_dialog();

    global.dialog_kind = DIALOG_OPTIONS;
    cursor_pos_textbox = digits;
}

void options_action(DATAFILE *dat, int offset)
{
    if (dialog_fn < 1 || !form1) return;
    switch (offset) {
    case 2: choose_deal(1); break;
    case 3: choose_deal(0); break;
    case 4:
        setastat.opt_animation = setastat.opt_animation ? 0 : 1;
        paint_box(ANIMATION_BOX_Y, check_style(setastat.opt_animation, false));
        save_settings();
        break;
    case 6: toggle_full_screen(dat); break;
    case 7:
        if (setastat.opt_full_screen != 0) return;  // locked while full screen is ticked
        setastat.opt_title_status_bar = setastat.opt_title_status_bar ? 0 : 1;
        paint_box(BARS_BOX_Y, check_style(setastat.opt_title_status_bar, false));
        save_settings();
        break;
    case 8:
        set_option(OPTION_WARN_UNWINNABLE, option_value(OPTION_WARN_UNWINNABLE) ? 0 : 1);
        paint_box(WARN_BOX_Y, check_style(option_value(OPTION_WARN_UNWINNABLE), false));
        break;
    default: break;
    }
}
