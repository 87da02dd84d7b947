// Card corners, the selection highlight and the right-button peek.
#pragma once
#include <allegro.h>

#include "render/card_metrics.h"

// Corners (render/corners.cpp). mode 0: the twelve corner pixels of a 71x96 bitmap; mode 1: the same on the
// highlight output area (729, 504) of an 800x600 bitmap.
void apply_transparent(BITMAP *b, int mode);
void add_transparent(DATAFILE *dat);
// Builds the highlighted picture of p in buffer at (HIGHLIGHT_OUT_X, HIGHLIGHT_OUT_Y).
void invert_card_color(BITMAP *p);
const int HIGHLIGHT_OUT_X = 800 - CARD_W;
const int HIGHLIGHT_OUT_Y = 600 - CARD_H;
// Draws the inverted card of a widget over its place, keeping the pointer whole.
void draw_selected_card(DATAFILE *dat, int widget);
// Draws a card-sized picture masked at (x, y) of the back buffer and the
// screen with the pointer kept whole over it (composed in cardtemp).
void draw_card_keeping_pointer(BITMAP *pic, int x, int y);
// The peek: the whole card of a column widget over its place, pointer kept
// whole; then the column as it lies under the peeked card, back over it.
void show_peek(DATAFILE *dat, int widget);
void restore_peeked_column(DATAFILE *dat);
// Called as a dialog or a menu opens: a peek shown then is put back first,
// so the saved table under it is the real one, and its release does nothing.
void end_peek(DATAFILE *dat);
