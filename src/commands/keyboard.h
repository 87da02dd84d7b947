// The keyboard: shortcuts, menu walking, Esc and typing into the number boxes.
#pragma once
#include <allegro.h>

extern int cursor_pos_textbox;  // caret position in characters

// The one key the main loop takes per pass, (scancode << 8) | character;
// commands it raises run in the next pass.
void hotkeys(DATAFILE *dat, int k);

// Allegro's key code leaves Shift out; the input layer files Shift+F10 as
// this code instead of F10's, as it arrives.
const int SHIFT_F10 = (KEY_F10 << 8) | 0x01;

// A number box of a dialog; positions relative to the dialog.
struct NumberBox {
    int record;                       // offset from dialog_fn
    int text_x, text_y;               // where the value is printed
    int caret_x, caret_y1, caret_y2;  // caret left edge for an empty box
    int caret_w;
    int fill_x1, fill_y1, fill_x2, fill_y2;  // the inside, wiped by Backspace
    int limit;                               // largest value that can be typed
};
extern const NumberBox SPEED_BOX;        // Options
extern const NumberBox GAME_NUMBER_BOX;  // Select Game

// The caret after `digits` digits, drawn into the dialog picture.
void draw_caret(const NumberBox &box, int digits, int colour);
// Number of digits of a box value; 0 for the empty box.
int digit_count(int value);
