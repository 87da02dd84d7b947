#include "commands/keyboard.h"

int cursor_pos_textbox = 0;
void hotkeys(DATAFILE *) {}
