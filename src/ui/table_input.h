// Selecting and moving cards: the card logic of a left click.
#pragma once
#include <allegro.h>

#include "game/play.h"

// The card logic of mouse_click_events: drops, automatic moves, win, selection.
void table_click_events(DATAFILE *dat);

// Selects a listed card as a click on it does (any other selected card
// goes back to normal), and deselects it again.
void select_card_widget(DATAFILE *dat, int widget);
void deselect_card_widget(DATAFILE *dat, int widget);

// Carries out the model's steps on the game's table, the screen and the
// widgets, one transfer at a time (show_transfer). In a group (a run's move, the automatic moves) each moving card counts as
// selected and the drop targets are worked out again after every transfer;
// cards landing on column `dest` become the drop target.
void play_steps(DATAFILE *dat, const std::vector<model::Step> &steps, bool group, int dest = 0);

// Selects card v exactly as a click on it does (any other selected card
// let go); false when no click could select it (covered, home, not dealt).
bool select_card(DATAFILE *dat, int v);
// Lets the selected card go, as a second click on it does.
void deselect_card(DATAFILE *dat);
// The drop a click on `to` makes for the selected card, as if the pointer
// stood there with its drop or cell arrow: the move animated, the automatic
// moves, the win. The hint plays its move through it.
void drop_selected_on(DATAFILE *dat, model::Place to);
// Moves exactly the run from card v (see model::drop_run) to `to` as a
// click's drop does, the automatic moves after it, in one undo step; nothing
// when those cards do not fit there. A drag's release.
void play_exact_move(DATAFILE *dat, int v, model::Place to);

// Called once a player's move and the automatic moves after it are done:
// the dead-end warning looks at the new table.
extern void (*after_player_move)();

// Called after every single transfer a click makes (tests look at the
// table and the widgets there).
extern void (*step_hook)();
