// Selecting and moving cards: the card logic of a left click.
#pragma once
#include <allegro.h>

// Group-move working lists (entries start at index 1).
extern int effects[13];
extern int replace[12];
extern int replace2[10][14];
extern int store_rn2[10];
extern int tmp_topcard;
extern int do_animation;

// 1 if card value b may be put on value a in a column.
int check_comptable(int a, int b);
// The home cell record (4-7) card value v goes to automatically, or 0.
int check_cell_cards(int v);
// The card logic of mouse_click_events: drops, automatic moves, win, selection.
void table_click_events(DATAFILE *dat);
