/*
 * Holds the flags that say which commands wait and which menu entries are enabled.
 */
#include "state/pending_commands.h"

int command_pending[COMMAND_COUNT];
int any_command_pending = 0;
int show_restart = 0;
int show_undo = 0;
int show_redo = 0;
int quit_follow_up = 0;

void reset_pending_commands()
{
    for (int &f : command_pending) f = 0;
    any_command_pending = 0;
    quit_follow_up = 0;
    show_undo = 0;
    show_redo = 0;
    show_restart = 0;
}

void raise_command(Command c)
{
    command_pending[c] = 1;
    any_command_pending = 1;
}

void raise_quit_confirmation(QuitFollowUp then)
{
    // Bits add up, so Restart and Exit asked together give 3.
    quit_follow_up |= then;
    raise_command(CMD_CONFIRM_QUIT);
}
