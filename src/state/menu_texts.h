// The texts of the menu bar's titles and their entries.
#pragma once

// Where each title's text is, its entries following it; Help's sits past
// room kept for Game entries.
const int MENU_TEXT_GAME = 0;
const int MENU_TEXT_HELP = 20;
extern const char *menus[50];

// Fills `menus` with the entry texts.
void init_menu_texts();
