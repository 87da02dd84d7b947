// Zoom for large screens: the game draws at its own size into `screen`, a
// memory picture, and the window shows it scaled in half steps (1x to 4x).
// Whole steps make every game pixel a sharp k x k block; half steps blend
// only the pixels on a boundary between two game pixels.
#pragma once
#include <allegro.h>

#include "state/options_file.h"

// Room left for panels and the window manager's title bar: a window the
// game sizes itself (auto) takes at most this share of the desktop's height.
const int ZOOM_HEIGHT_PERCENT = 90;

// The largest half step (ZOOM_STEP_1X to ZOOM_STEP_MAX) whose game_w x
// game_h window fits a desk_w x desk_h desktop's width and
// ZOOM_HEIGHT_PERCENT of its height; ZOOM_STEP_1X when even that does not fit.
int auto_zoom_steps(int desk_w, int desk_h, int game_w, int game_h);
// The largest half step up to `wanted` whose picture fits inside the whole
// desktop; ZOOM_STEP_1X when none does. Full screen and a chosen zoom use it.
int fitting_zoom_steps(int wanted, int desk_w, int desk_h, int game_w, int game_h);
// A half step's scaled size of n game pixels.
inline int zoomed_size(int n, int steps) { return n * steps / 2; }

// Start-up, after the window opened: keeps `win` aside and points
// `screen` at a game_w x game_h memory picture (black, as the window is),
// shown scaled by `steps` half steps in the window's middle. The 2-argument
// form takes the game's size from the window's. False, with nothing
// changed, when a picture could not be made or a half step meets an odd
// size. A picture the window's own size at 1x changes nothing.
bool zoom_begin(BITMAP *win, int steps);
bool zoom_begin(BITMAP *win, int steps, int game_w, int game_h);
// The same with the game's picture at game_depth: the window's own, or 24
// bits in a 32-bit window (which the X driver shows without a copy of its
// own, 12 MiB less at 3.5x); false for any other pair.
bool zoom_begin(BITMAP *win, int steps, int game_w, int game_h, int game_depth);
// `screen` is the window again, before the graphics mode ends.
void zoom_end();
// Whether the window shows a scaled (or centred) picture.
bool zoomed();
// The half steps shown: ZOOM_STEP_1X while not zoomed.
int zoom_steps();
// The real window while zoomed, else `screen`.
BITMAP *zoom_window();
// Keeps the system pointer on the game's picture in the window.
void zoom_limit_mouse();

// Only the rows Allegro's blit wrote are compared with what the window
// shows; every this many presents, all rows are (for routines that write a
// memory bitmap's rows without asking it, such as draw_sprite).
const unsigned ZOOM_FULL_CHECK_EVERY = 64;

// Called wherever a frame is finished (each main-loop pass, each animation
// step, the pointer drawn while a step waits): scales to the window what
// changed in `screen` since the last call. Nothing while not zoomed.
void zoom_present();

// The present step's scaler, both memory bitmaps of one depth: the
// rectangle of src, scaled by `steps` half steps, into dst at the scaled
// position. Whole steps: nearest neighbour, rows widened once and copied
// k - 1 times, which beats stretch_blit (see `make bench`). Half steps
// (k + 1/2): each pair of game pixels becomes 2k + 1 screen pixels, k of
// each and one blend of both between them, which is an enlargement by
// 2k + 1 reduced to half by area averaging; the rectangle is widened to
// even bounds first, since a pair is scaled together.
void zoom_scale_rect(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int steps);

// The pointer in game pixels, for every place the game reads it; and the
// pointer put at a game position.
int pointer_x();
int pointer_y();
void place_pointer(int x, int y);
