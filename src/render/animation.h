// Card movement animation.
#pragma once
#include <allegro.h>

// Each animation step lasts at least this long, so the speed setting means
// the same on every machine.
const int ANIMATION_STEP_MS = 5;

// Slides the card of `widget` to (tx, ty), keeping the pointer live; on return
// the widget's x, y are the target.
void show_card_movement_on_screen(DATAFILE *dat, int widget, int tx, int ty);
