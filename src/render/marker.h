// The hint's target marker: a drop or cell arrow drawn on the table where
// the hinted card goes, as the pointer would show it there.
#pragma once
#include <allegro.h>

// Draws pointer picture `object` (OBJ_POINTER_DROP or OBJ_POINTER_CELL,
// w x h) with its top-left at (x, y), keeping what it covers; a marker
// already up is taken away first.
void show_target_marker(DATAFILE *dat, int object, int w, int h, int x, int y);
// Puts back what the marker covered. Call it before anything repaints there.
void hide_target_marker();
// The marker is up; where it stands.
bool target_marker_shown();
void target_marker_area(int *x, int *y, int *w, int *h);
// Forgets the marker without drawing (the table was drawn afresh).
void forget_target_marker();
