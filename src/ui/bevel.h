// The bevel painter: raised and sunken faces, frames, radio buttons, check boxes, cells.
#pragma once
#include <allegro.h>

// Paints style (code mod mode) over x1..x2 x y1..y2 of target. code up to 500:
// direct mode, keeping the pointer whole; 501-600: scratch, painted in temp
// only; above 600: compose, painted in temp then copied to target.
void buttons_related(BITMAP *target, int x1, int y1, int x2, int y2, int code);
