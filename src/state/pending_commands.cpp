#include "state/pending_commands.h"

int menus_flag[COMMAND_COUNT];
int menu_select_F = 0;
int show_restart = 0;
int show_undo = 0;
int show_redo = 0;
int quit_follow_up = 0;

void reset_pending_commands()
{
    for (int &f : menus_flag) f = 0;
    menu_select_F = 0;
    quit_follow_up = 0;
    show_undo = 0;
    show_redo = 0;
    show_restart = 0;
}

void raise_command(Command c)
{
    menus_flag[c] = 1;
    menu_select_F = 1;
}

void raise_quit_confirmation(QuitFollowUp then)
{
    quit_follow_up |= then;
    raise_command(CMD_CONFIRM_QUIT);
}
