// The Select Game dialog.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

// Its controls, in record order.
enum SelectGameControl { SELECT_GAME_OK, SELECT_GAME_CANCEL, SELECT_GAME_NUMBER };
extern const DialogTable SELECT_GAME_CONTROLS;

extern int typed_game_number;  // typed so far; 0 = empty box
void open_select_game(DATAFILE *dat);
void select_game_ok(DATAFILE *dat);
// After each digit typed or wiped: "won in N moves" or "not won yet" for the
// number in the box, drawn under the buttons; nothing for an empty box.
void show_typed_deal_record(DATAFILE *dat);
