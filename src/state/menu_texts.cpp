#include "state/menu_texts.h"

const char *menus[50];

void init_menu_texts()
{
    static const char *const game_entries[] = {"Game",         "New Game",   "Select Game", "Next Unwon Deal",
                                               "Restart Game", "Statistics", "Options",     "Undo",
                                               "Copy Moves",   "Exit"};
    static const char *const help_entries[] = {"Help", "Help", "Credits", "About Tarnivelo", "About Author"};
    for (auto &m : menus) m = nullptr;
    for (int i = 0; i < 10; i++) menus[i] = game_entries[i];
    for (int i = 0; i < 5; i++) menus[10 + i] = help_entries[i];
}
