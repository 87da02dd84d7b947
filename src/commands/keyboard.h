// The keyboard: shortcuts, menu walking, Esc and typing into the number boxes.
#pragma once
#include <allegro.h>

extern int cursor_pos_textbox;   // caret position in characters
void hotkeys(DATAFILE *dat);
