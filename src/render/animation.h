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

// Cards held off the table by a drag. lift_cards takes up the cards of
// widgets[0..n-1] (a run as it lies in its column, its head first) from their
// place (which then shows what they uncover) and draws them together with
// the head at (x, y); move_lifted_card moves them, the scene under them put
// back. The widgets keep their places; the next show_card_movement_on_screen
// of the head flies them all from where they are held, and they are no
// longer lifted. lift_card takes one card.
void lift_cards(DATAFILE *dat, const int *widgets, int n, int x, int y);
void lift_card(DATAFILE *dat, int widget, int x, int y);
void move_lifted_card(int x, int y);
// Puts the lifted cards down at their place at once, with no flight.
void put_back_lifted_cards();
// The back buffer's rectangle was painted afresh (a column laid out again)
// while cards are held: that is now the scene under them there, and they
// are drawn over it again.
void lifted_scene_repainted(int x, int y, int w, int h);
// Forgets the lifted card without drawing.
void drop_lifted_card();
// The lifted head card's widget, -1 when none.
int lifted_card_widget();
// Where the lifted head card stands now (its top-left).
void lifted_card_place(int *x, int *y);
// The size of the lifted cards together.
void lifted_cards_size(int *w, int *h);
