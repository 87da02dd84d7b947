/*
 * Shows the win and loss figures of this session and in total, the streaks and the progress
 * through the numbered deals. open_statistics reads the counters once and draws them into the
 * dialog picture before showing it, so the figures do not follow later changes while it is open.
 * Nothing here alters a counter; the OK button closes the dialog and resumes a game that still has
 * cards.
 */
#include "commands/statistics.h"

#include <cstdio>

#include "game/cards.h"
#include "game/current_game.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/resources.h"
#include "state/deal_record.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/dialog_controls.h"

namespace {

const int BLACK = 0;
const int DIALOG_X = 260, DIALOG_Y = 145, DIALOG_W = 280, DIALOG_H = 340;
const int LABEL_X = 77, VALUE_X = 170;
const int PERCENT_X = 220;

void label_and_value(FONT *f, int y, const char *label, int value)
{
    textout_ex(form1, f, label, LABEL_X, y, BLACK, -1);
    textprintf_ex(form1, f, VALUE_X, y, BLACK, -1, "%d", value);
}

// The sign follows the number one space on, however many digits it has.
void percentage(FONT *f, int y, int won, int lost)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", win_percentage(won, lost));
    textout_ex(form1, f, number, PERCENT_X, y, BLACK, -1);
    // Measured from the drawn number: for 50 the sign starts after two digits and one space, for
    // 100 after three digits and one space.
    int sign_x = PERCENT_X + text_length(f, number) + text_length(f, " ");
    textout_ex(form1, f, "%", sign_x, y, BLACK, -1);
}

void ok(DATAFILE *dat, const DialogControl &)
{
    remove_dialog(dat);
    // With an empty table there is no game to resume, so game_state is left as it is.
    if (current_table().cards_left != 0) global.game_state = GAME_PLAYING;
}

const DialogControl CONTROLS[] = {
    // Above the status bar of the 520-pixel window.
    push_button(STATISTICS_OK, 100, 303, 80, 25, "OK", 130, 308, ok),
};

}  // namespace

const DialogTable STATISTICS_CONTROLS = {CONTROLS, static_cast<int>(sizeof CONTROLS / sizeof CONTROLS[0])};

// Rounds down: 2 won and 1 lost give 200 / 3 = 66. The sum and the product are taken in long long,
// so large totals cannot overflow an int, and no games at all gives 0 instead of a division by
// zero.
int win_percentage(int won, int lost)
{
    long long games = static_cast<long long>(won) + lost;
    if (games == 0) return 0;
    return static_cast<int>(static_cast<long long>(won) * 100 / games);
}

void open_statistics(DATAFILE *dat)
{
    create_a_form(dat, DIALOG_X, DIALOG_Y, DIALOG_W, DIALOG_H);
    // form1 is the drawing target of the helpers above, so nothing may be drawn without it.
    if (dialog_record < 1 || !form1) return;
    draw_dialog_title(dat, "Statistics");

    FONT *f = game_font(dat);
    textout_ex(form1, f, "This session", 20, 36, BLACK, -1);
    percentage(f, 36, curr_win, curr_loss);
    label_and_value(f, 53, "won:", curr_win);
    label_and_value(f, 71, "lost:", curr_loss);

    textout_ex(form1, f, "Total", 20, 110, BLACK, -1);
    percentage(f, 110, setastat.total_won, setastat.total_lost);
    label_and_value(f, 128, "won:", setastat.total_won);
    label_and_value(f, 146, "lost:", setastat.total_lost);

    textout_ex(form1, f, "Streaks", 20, 185, BLACK, -1);
    label_and_value(f, 203, "wins:", setastat.best_win_streak);
    label_and_value(f, 221, "losses:", setastat.best_loss_streak);
    label_and_value(f, 239, "current:", setastat.current_streak);

    textprintf_ex(form1, f, 20, 263, BLACK, -1, "Deals won: %d of %d", deals_won(), DEAL_COUNT);
    // A result of 0 or less stands for no such deal and is shown as "none".
    const int lowest = lowest_deal_not_won();
    if (lowest > 0)
        textprintf_ex(form1, f, 20, 280, BLACK, -1, "Lowest deal not won: %d", lowest);
    else
        textout_ex(form1, f, "Lowest deal not won: none", 20, 280, BLACK, -1);

    add_dialog_controls(f, STATISTICS_CONTROLS);
    show_dialog();
    // Set last, so a dialog that could not be created leaves the previous kind in place.
    global.dialog_kind = DIALOG_STATISTICS;
}
