// Menu commands: the pending-command table, the deal sequence and the quit confirmation.
#pragma once
#include <allegro.h>

// The menu commands, in the order of the menu items: Game, then Help.
enum Command {
    NO_COMMAND = -1,
    CMD_NEW_GAME,
    CMD_SELECT_GAME,
    CMD_RESTART,
    CMD_STATISTICS,
    CMD_OPTIONS,
    CMD_UNDO,
    CMD_EXIT,
    CMD_HELP,
    CMD_CREDITS,
    CMD_ABOUT,
    CMD_ABOUT_AUTHOR,
    COMMAND_COUNT
};

extern int menus_flag[COMMAND_COUNT];   // 1 = the command is pending
extern int menu_select_F;   // 1 = at least one command is pending
extern int show_restart;    // 1 = Restart Game is enabled
extern int show_undo;       // never 1: there is no undo

// Marks a command pending: menu items, keys and buttons never run one
// themselves; do_submenu_options runs it later in the pass.
void raise_command(Command c);
// Runs every raised command in the fixed order.
void do_submenu_options(DATAFILE *dat);
// The one sequence that lays out a new table for this game number.
void deal_new_table(DATAFILE *dat, int number);
// The Yes and No answers of the quit confirmation.
void quit_confirmation_yes(DATAFILE *dat);
void close_dialog_as_no(DATAFILE *dat);
