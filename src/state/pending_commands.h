// The pending menu commands: raised by the menus, the keys and the dialogs,
// run by the main loop; and which of them the Game menu offers.
#pragma once

// The menu commands, in the order of the menu items: Game, then Help.
enum Command {
    NO_COMMAND = -1,
    CMD_NEW_GAME,
    CMD_SELECT_GAME,
    CMD_NEXT_UNWON,  // the lowest deal never won
    CMD_RESTART,
    CMD_STATISTICS,
    CMD_OPTIONS,
    CMD_UNDO,
    CMD_COPY_MOVES,  // the game so far onto the clipboard
    CMD_EXIT,
    CMD_HELP,
    CMD_CREDITS,
    CMD_ABOUT,
    CMD_ABOUT_AUTHOR,
    COMMAND_COUNT
};

extern int menus_flag[COMMAND_COUNT];  // 1 = the command is pending
extern int menu_select_F;              // 1 = at least one command is pending
extern int show_restart;               // 1 = Restart Game is enabled
extern int show_undo;                  // 1 = there is a move to take back: Undo is enabled

// Marks a command pending: menu items, keys and buttons never run one
// themselves; do_submenu_options runs it later in the pass.
void raise_command(Command c);
