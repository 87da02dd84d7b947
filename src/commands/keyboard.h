// The keyboard: shortcuts, menu walking, Esc and typing into the number boxes.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

extern int caret_position;  // caret position in characters

// The one key the main loop takes per pass, (scancode << 8) | character;
// commands it raises run in the next pass.
void hotkeys(DATAFILE *dat, int k);

// Allegro's key code leaves Shift out; the input layer files Shift+F10 as
// this code instead of F10's, as it arrives.
const int SHIFT_F10 = (KEY_F10 << 8) | 0x01;

extern const NumberBox SPEED_BOX;        // Options
extern const NumberBox GAME_NUMBER_BOX;  // Select Game

// The caret after `digits` digits, drawn into the dialog picture.
void draw_caret(const NumberBox &box, int digits, int colour);
// Number of digits of a box value; 0 for the empty box.
int digit_count(int value);
