// The pending menu commands: raised by the menus, the keys and the dialogs,
// run by the main loop; and which of them the Game menu offers.
#pragma once

// Row 0: New Game, Select Game, Restart Game, Statistics, Options, Undo, Exit.
// Row 1: Help, Credits, About Tarnivelo, About Author.
extern int menus_flag[2][7];
extern int menu_select_F;   // 1 = at least one command is pending
extern int show_restart;    // 1 = Restart Game is enabled
extern int show_undo;       // never 1: there is no undo
