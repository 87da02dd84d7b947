// The texts of the menu bar's titles and their entries.
#pragma once

// 0 "Game" and 1-7 its entries; 10 "Help" and 11-14 its entries.
extern const char *menus[50];

// Fills `menus` with the entry texts.
void init_menu_texts();
