#include "state/pending_commands.h"

int menus_flag[2][7];
int menu_select_F = 0;
int show_restart = 0;
int show_undo = 0;
