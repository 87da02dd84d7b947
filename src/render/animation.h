// Card movement animation.
#pragma once
#include <allegro.h>

// Each animation step lasts at least this long, so the speed setting means
// the same on every machine.
const int ANIMATION_STEP_MS = 5;

// 1 (the default) keeps each step on screen for ANIMATION_STEP_MS; tests that
// only look at pixels and state turn it off.
extern int animation_pacing;

// Shows one step of the game: slides the card of `widget` from where it
// stands (or where a drag holds it) to (tx, ty), keeping the pointer live.
// It only draws: the widget keeps its x, y, which the transfer then sets.
void show_card_movement_on_screen(DATAFILE *dat, int widget, int tx, int ty);

// Step length in pixels along the main axis, from the settings.
int animation_step_length();

// Called after every step with the card's new position (tests record the path).
extern void (*animation_step_hook)(int x, int y);

// A card held off the table by a drag. lift_card takes the card of `widget`
// up from its place (which then shows what the card uncovers) and draws it
// at (x, y); move_lifted_card moves it, the scene under it put back. The
// widget keeps its place; the next show_card_movement_on_screen of it starts
// from where it is held, and it is no longer lifted.
void lift_card(DATAFILE *dat, int widget, int x, int y);
void move_lifted_card(int x, int y);
// Forgets the lifted card without drawing.
void drop_lifted_card();
// The lifted card's widget, -1 when none.
int lifted_card_widget();
// Where the lifted card stands now (its top-left).
void lifted_card_place(int *x, int *y);
