// Zoom for large screens: the game draws at its own size into `screen`, a
// memory picture, and the window shows it scaled by a whole factor, every
// game pixel a sharp k x k block.
#pragma once
#include <allegro.h>

const int ZOOM_MAX = 4;
// Room left for panels and the window manager's title bar: a zoomed window
// takes at most this share of the desktop's height.
const int ZOOM_HEIGHT_PERCENT = 90;

// The largest whole factor (1 to ZOOM_MAX) whose game_w x game_h window fits
// a desk_w x desk_h desktop; 1 when even that does not fit.
int auto_zoom_factor(int desk_w, int desk_h, int game_w, int game_h);

// Start-up, after the window `win` opened at k times the game's size: keeps
// it aside and points `screen` at a game-sized memory picture (black, as the
// window is). False, with nothing changed, when a picture could not be made.
// k = 1 changes nothing.
bool zoom_begin(BITMAP *win, int k);
// `screen` is the window again, before the graphics mode ends.
void zoom_end();
// 1 while not zoomed.
int zoom_factor();
// The real window while zoomed, else `screen`.
BITMAP *zoom_window();

// Only the rows Allegro's blit wrote are compared with what the window
// shows; every this many presents, all rows are (for routines that write a
// memory bitmap's rows without asking it, such as draw_sprite).
const unsigned ZOOM_FULL_CHECK_EVERY = 64;

// Called wherever a frame is finished (each main-loop pass, each animation
// step, the pointer drawn while a step waits): scales to the window what
// changed in `screen` since the last call. Nothing while not zoomed.
void zoom_present();

// The present step's scaler: the rectangle of src, k times, nearest
// neighbour, into dst at (x * k, y * k); both memory bitmaps of one depth.
// Rows are widened once and copied k - 1 times, which beats stretch_blit
// (see `make bench`).
void zoom_scale_rect(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int k);

// The pointer in game pixels, for every place the game reads it; and the
// pointer put at a game position.
int pointer_x();
int pointer_y();
void place_pointer(int x, int y);
