/*
 * Asks for a deal number and deals that game. text_entry in keyboard.cpp writes the digits
 * straight into typed_game_number and then calls show_typed_deal_record to update the line under
 * the buttons. OK closes the dialog and hands over to select_game_ok, which reads the same number.
 */
#include "commands/select_game.h"

#include <cstdio>

#include "commands/commands.h"
#include "commands/keyboard.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/deal_record.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/dialog_controls.h"

int typed_game_number = 0;

namespace {

const int BLACK = 0;
const int DIALOG_X = 285, DIALOG_Y = 215, DIALOG_W = 230, DIALOG_H = 190;
// The line under the buttons that tells whether the typed deal was won.
const int RECORD_Y = 160, RECORD_X1 = 6, RECORD_X2 = 223;

// The dialog closes before the chosen game is dealt.
void ok(DATAFILE *dat, const DialogControl &)
{
    remove_dialog(dat);
    select_game_ok(dat);
}
// The same way out as Esc takes in keyboard.cpp.
void cancel(DATAFILE *dat, const DialogControl &) { close_dialog_as_no(dat); }

// text_entry refuses a digit that would pass the box's limit or make the value 0, so the number
// stays at 0 or within 1 to 32000.
const DialogControl CONTROLS[] = {
    push_button(SELECT_GAME_OK, 40, 125, 70, 25, "OK", 67, 130, ok),
    push_button(SELECT_GAME_CANCEL, 120, 125, 70, 25, "Cancel", 132, 130, cancel),
    number_box(SELECT_GAME_NUMBER, 86, 87, 54, 23, &GAME_NUMBER_BOX, &typed_game_number),
};

}  // namespace

const DialogTable SELECT_GAME_CONTROLS = {CONTROLS, static_cast<int>(sizeof CONTROLS / sizeof CONTROLS[0])};

void open_select_game(DATAFILE *dat)
{
    create_a_form(dat, DIALOG_X, DIALOG_Y, DIALOG_W, DIALOG_H);
    if (dialog_record < 1 || !form1) return;
    draw_dialog_title(dat, "Select Game");

    FONT *f = game_font(dat);
    textout_ex(form1, f, "Select a game number", 40, 40, BLACK, -1);
    textout_ex(form1, f, "from 1 to 32000", 65, 56, BLACK, -1);
    add_dialog_controls(f, SELECT_GAME_CONTROLS);
    draw_caret(GAME_NUMBER_BOX, 0, BLACK);  // the empty box
    show_dialog();

    // Set even when no cards are on the table; select_game_ok puts GAME_NONE back if no number was
    // typed in that case.
    global.game_state = GAME_PLAYING;
    global.dialog_kind = DIALOG_SELECT_GAME;
    // The caret and the number are reset together, since typing relies on the caret standing just
    // after the digits.
    caret_position = 0;
    typed_game_number = 0;
}

void show_typed_deal_record(DATAFILE *dat)
{
    if (dialog_record < 1 || !form1 || global.dialog_kind != DIALOG_SELECT_GAME) return;
    FONT *f = game_font(dat);
    const int face = getpixel(form1, RECORD_X1, RECORD_Y);
    // Wiped before the number is tested, so emptying the box also removes the old line.
    rectfill(form1, RECORD_X1, RECORD_Y, RECORD_X2, RECORD_Y + text_height(f), face);
    if (typed_game_number > 0) {
        const DealEntry e = deal_entry(typed_game_number);
        char text[48];
        if (e.won > 0)
            std::snprintf(text, sizeof text, "won in %d moves", e.fewest_moves);
        else
            std::snprintf(text, sizeof text, "not won yet");
        textout_centre_ex(form1, f, text, DIALOG_W / 2, RECORD_Y, BLACK, -1);
    }
    const Widget &d = form[dialog_record];
    // rectfill includes both its end points, hence the + 1: 223 - 6 + 1 = 218 pixels wide.
    const int w = RECORD_X2 - RECORD_X1 + 1, h = text_height(f) + 1;
    const int x = d.x + RECORD_X1, y = d.y + RECORD_Y;
    blit(form1, dblbuffer, RECORD_X1, RECORD_Y, x, y, w, h);
    // The pointer is added in the buffer, so the screen gets the text and the pointer in one copy.
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
}

void select_game_ok(DATAFILE *dat)
{
    remove_dialog(dat);  // nothing to do when the release handler closed it already
    // An empty box deals nothing: a game with cards left simply goes on.
    if (typed_game_number > 0) {
        deal_new_table(dat, typed_game_number);
    } else if (current_table().cards_left == 0) {
        global.game_state = GAME_NONE;
    }
}
