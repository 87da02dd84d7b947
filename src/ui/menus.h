// The menu bar and its two drop-down menus.
#pragma once
#include <allegro.h>

#include "state/menu_texts.h"
#include "state/pending_commands.h"

// The menu bar's state. Owner: ui/menus, the only writer (reset_menus,
// open_drop_down); others read it or ask any_menu_open().
struct MenuState {
    int menu_to_open = 0;          // which drop-down to build: 1 Game, 2 Help
    int drop_down_open = 0;        // 1 while a drop-down is open
    int menu_replacing = 0;        // 0 Game replaces Help, 1 Help replaces Game; negative otherwise
    int highlighted_position = 0;  // list position of the highlighted item; 0 none
    // 1 when this left click chose a menu item: the card logic must not see it,
    // the item may lie over a column.
    int click_taken_by_menu = 0;
};
extern MenuState menu_state;

// No drop-down open or asked for, no item highlighted: a fresh start.
void reset_menus();
// True while a drop-down is open; menu_open(t) while title t's is.
bool any_menu_open();
bool menu_open(int title);

// The command of item `id` in the drop-down of title record `title` (0 Game,
// 1 Help); NO_COMMAND when it holds no such item. Clicks and Enter choose
// items through it.
Command command_of_item(int title, int id);
// Opens the drop-down of title record t (0 Game, 1 Help), its title pressed
// and carrying the hover, no item highlighted; the other menu is closed
// already (the keyboard's Alt+G and Alt+H).
void open_drop_down(DATAFILE *dat, int t);
// Builds and shows the drop-down named by menu_state.menu_to_open (click, hover switch, keyboard).
void main_menu_selection(DATAFILE *dat);
// Moves the highlight to the item at list position `position` (its
// `highlighted` already set by the caller).
void draw_submenu(DATAFILE *dat, int position);
void draw_submenu_pictures(DATAFILE *dat, int bar, int text, int position);
// Closes the open drop-down of title record t (0 Game, 1 Help).
void close_menu(DATAFILE *dat, int t);
// Closes whichever drop-down is open; called before a dialog opens so the
// dialog's records stay the last ones.
void close_open_menu(DATAFILE *dat);
// Hover with a menu open and the pointer off its title: the item highlight
// and the switch between the two menus.
void menu_hover_events(DATAFILE *dat);
// The close-box press and the menu click of a left click.
void menu_click_events(DATAFILE *dat);
