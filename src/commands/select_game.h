// The Select Game dialog.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

// Its controls, in record order.
enum SelectGameControl { SELECT_GAME_OK, SELECT_GAME_CANCEL, SELECT_GAME_NUMBER };
extern const DialogTable SELECT_GAME_CONTROLS;

extern int get_game_number;  // typed so far; 0 = empty box
void open_select_game(DATAFILE *dat);
void select_game_ok(DATAFILE *dat);
