// Menu commands: the pending-command table, the deal sequence and the quit confirmation.
#pragma once
#include <allegro.h>

// Row 0: New Game, Select Game, Restart Game, Statistics, Options, Undo, Exit.
// Row 1: Help, Credits, About Tarnivelo, About Author.
extern int menus_flag[2][7];
extern int menu_select_F;   // 1 = at least one command is pending
extern int show_restart;    // 1 = Restart Game is enabled
extern int show_undo;       // never 1: there is no undo

// Runs every raised command in the fixed order.
void do_submenu_options(DATAFILE *dat);
// The one sequence that lays out a new table for this game number.
void deal_new_table(DATAFILE *dat, int number);
// The Yes and No answers of the quit confirmation.
void quit_confirmation_yes(DATAFILE *dat);
void close_dialog_as_no(DATAFILE *dat);
