/*
 * Lays the titles and entries out in one flat table, each menu starting at its own fixed offset
 * with its title first.
 */
#include "state/menu_texts.h"

#include <iterator>

const char *menus[50];

void init_menu_texts()
{
    static const char *const game_entries[] = {"Game",         "New Game",   "Select Game", "Next Unwon Deal",
                                               "Restart Game", "Statistics", "Options",     "Undo",
                                               "Redo",         "Hint",       "Copy Moves",  "Exit"};
    static const char *const help_entries[] = {"Help", "Help", "Credits", "About Tarnivelo", "About Author"};
    static_assert(std::size(game_entries) <= MENU_TEXT_HELP, "Game's texts run into Help's");
    // Slots without a text stay null: Game fills 0 to 11 and Help 20 to 24.
    for (auto &m : menus) m = nullptr;
    int i = 0;
    for (const char *t : game_entries) menus[MENU_TEXT_GAME + i++] = t;
    i = 0;
    for (const char *t : help_entries) menus[MENU_TEXT_HELP + i++] = t;
}
