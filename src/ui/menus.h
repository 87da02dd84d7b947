// The menu bar and its two drop-down menus.
#pragma once
#include <allegro.h>

extern const char *menus[50];
extern int menuselected;     // which drop-down to build: 1 Game, 2 Help
extern int main_menu_sel_f;  // 1 while a drop-down is open
extern int P_menu;
extern int P_submenu;        // list position of the highlighted item; 0 none

// Fills `menus` with the entry texts.
void init_menu_texts();
void main_menu_selection(DATAFILE *dat);
void draw_submenu(DATAFILE *dat, int position);
void draw_submenu_pictures(DATAFILE *dat, int bar, int text, int position);
// Closes the open drop-down of title record t (0 Game, 1 Help).
void close_menu(DATAFILE *dat, int t);
// Hover with a menu open and the pointer off its title: the item highlight
// and the switch between the two menus.
void menu_hover_events(DATAFILE *dat);
// The close-box press and the menu click of a left click.
void menu_click_events(DATAFILE *dat);
