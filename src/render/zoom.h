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

// Start-up, after the window opened at factor times the game's size: keeps
// `window` aside and points `screen` at a game-sized memory picture (black,
// as the window is). False, with nothing changed, when a picture could not
// be made. Factor 1 changes nothing.
bool zoom_begin(BITMAP *window, int factor);
// `screen` is the window again, before the graphics mode ends.
void zoom_end();
// 1 while not zoomed.
int zoom_factor();
// The real window while zoomed, else `screen`.
BITMAP *zoom_window();

// Called wherever a frame is finished (each main-loop pass, each animation
// step, the pointer drawn while a step waits): scales to the window what
// changed in `screen` since the last call. Nothing while not zoomed.
void zoom_present();

// The pointer in game pixels, for every place the game reads it; and the
// pointer put at a game position.
int pointer_x();
int pointer_y();
void place_pointer(int x, int y);
