#include "ui/menus.h"

const char *menus[50];
int menuselected = 0;
int main_menu_sel_f = 0;
int P_menu = 0;
int P_submenu = 0;

void init_menu_texts()
{
    static const char *const game_entries[] = {"Game", "New Game", "Select Game", "Restart Game",
                                               "Statistics", "Options", "Undo", "Exit"};
    static const char *const help_entries[] = {"Help", "Help", "Credits", "About Tarnivelo", "About Author"};
    for (auto &m : menus) m = nullptr;
    for (int i = 0; i < 8; i++) menus[i] = game_entries[i];
    for (int i = 0; i < 5; i++) menus[10 + i] = help_entries[i];
}
void main_menu_selection(DATAFILE *) {}
void draw_submenu(DATAFILE *, int) {}
void draw_submenu_pictures(DATAFILE *, int, int, int) {}
void close_menu(DATAFILE *, int) {}
void menu_hover_events(DATAFILE *) {}
void menu_click_events(DATAFILE *) {}
