// The pending menu commands: raised by the menus, the keys and the dialogs,
// run by the main loop; and which of them the Game menu offers.
#pragma once

// The menu commands, in the order of the menu items: Game, then Help; then
// the quit confirmation, which no menu item raises. The order in which one
// pass runs them is run_pending_commands's (commands/commands.cpp).
enum Command {
    NO_COMMAND = -1,
    CMD_NEW_GAME,
    CMD_SELECT_GAME,
    CMD_NEXT_UNWON,  // the lowest deal never won
    CMD_RESTART,
    CMD_STATISTICS,
    CMD_OPTIONS,
    CMD_UNDO,
    CMD_REDO,
    CMD_HINT,
    CMD_COPY_MOVES,  // the game so far onto the clipboard
    CMD_EXIT,
    CMD_HELP,
    CMD_CREDITS,
    CMD_ABOUT,
    CMD_ABOUT_AUTHOR,
    CMD_CONFIRM_QUIT,  // "Are you sure you want to quit this game ?"; what follows the Yes: quit_follow_up
    COMMAND_COUNT
};

// What the Yes of the quit confirmation goes on to. New Game asks for a new
// deal (no bit); Restart Game, Exit (and the window's close box) and Select
// Game each add their bit, so that commands asking in the same pass still
// share one dialog. Yes does them in this order: Select Game waits for the
// answer and then runs (no deal), Exit ends the program (no deal), else a
// deal: the same number for Restart, the lowest deal not won yet for Next
// Unwon Deal, a random one otherwise. No forgets them all; Yes forgets the
// restart and the next unwon once the deal is made and the select once it
// runs.
enum QuitFollowUp {
    QUIT_THEN_NEW_DEAL = 0,
    QUIT_THEN_RESTART = 1,
    QUIT_THEN_EXIT = 2,
    QUIT_THEN_SELECT_GAME = 4,
    QUIT_THEN_NEXT_UNWON = 8,
};

extern int command_pending[COMMAND_COUNT];  // 1 = the command is pending
extern int any_command_pending;             // 1 = at least one command is pending
extern int show_restart;                    // 1 = Restart Game is enabled
extern int show_undo;                       // 1 = there is a move to take back: Undo is enabled
extern int show_redo;                       // 1 = there is an undone move to make again: Redo is enabled
extern int quit_follow_up;                  // QuitFollowUp bits of the quit confirmation asked or open

// Nothing pending, nothing to confirm, Undo and Restart off: a fresh start.
void reset_pending_commands();
// Marks a command pending: menu items, keys and buttons never run one
// themselves; run_pending_commands runs it later in the pass.
void raise_command(Command c);
// Asks the quit confirmation (raises CMD_CONFIRM_QUIT) and notes what its
// Yes goes on to.
void raise_quit_confirmation(QuitFollowUp then);
