// The software mouse pointer: its record, pictures, save-under and shape changes.
#pragma once
#include <allegro.h>

// The three pointer pictures' sizes; the height tells which one is up.
const int ARROW_W = 11, ARROW_H = 20;
const int DROP_W = 14, DROP_H = 27;
const int CELL_ARROW_W = 9, CELL_ARROW_H = 19;

struct PointerRecord {
    int last_x;   // saved_x seen in the previous frame
    int drawn_x;  // left x where the picture stood before this frame's move
    int last_y;
    int drawn_y;
    int dir_x;     // 2 right, 1 left, 0 none
    int dir_y;     // 4 down, 3 up, 0 none
    int cursor_h;  // ARROW_H, DROP_H or CELL_ARROW_H
    int cursor_w;  // ARROW_W, DROP_W or CELL_ARROW_W
    int saved_x;   // left x of the picture: pointer x minus the hotspot
    int saved_y;
    int x;  // pointer position for all game and widget logic
    int y;
    int left_click, left_release, left_down;
    int right_click, right_release, right_down;
    int moved_x;  // signed move of the picture this frame
    int moved_y;
};

extern PointerRecord mouse1;
// The pointer's own state beside mouse1. Owner: render/pointer, the only
// writer (reset_pointer, draw_mouse, the arrow changes).
struct PointerState {
    int arrow_stay_area[4] = {};  // left, right, top, bottom of the drop/cell arrow's stay
    int pointer_unshown = 1;      // 1 until the first draw_mouse has shown the pointer
};
extern PointerState pointer_state;
// The cell the selected card may go to under (x, y), -1 none: the cell arrow
// moves between such cells and turns back into the arrow elsewhere. The table
// input decides and installs it; left empty, every other place is "none".
extern int (*cell_target_at)(int x, int y);

// Whether the system pointer is over the game's window (Allegro's
// mouse_on_screen once a mouse driver runs, else always). draw_mouse takes
// the picture off the table while it is not, and puts it back where the
// pointer comes in again. Tests without a mouse driver may replace it.
extern bool (*pointer_in_window)();
// True while the pointer is out of the window: the save-under follows the
// scene as ever, but the picture is not drawn.
extern bool pointer_hidden;

// The arrow, not yet shown, no button state: a fresh start.
void reset_pointer();

// Tracking takes up again after the game moved the picture itself (a dialog
// drag): the pointer and its picture stand at (x, y).
void pointer_tracks_from(int x, int y);
// As pointer_tracks_from, from where the picture was saved, the pointer's
// position left as it is (a drag ended by Esc).
void pointer_tracks_from_picture();

// Builds the arrow into `mouse` and OBJ_POINTER_ARROW and trims the drop and cell arrows.
void build_cursor_pictures(DATAFILE *dat);

void draw_mouse(DATAFILE *dat);

// Drawing around the pointer. Whoever changes pixels that the pointer's
// picture may cover, while the picture is shown, goes through this pair:
//     pointer_off(b, rect); ...paint the rect of b...; pointer_on(b, rect);
// and then copies the rect on to the back buffer and the screen. The callers:
// paint_face_to_screen (every widget face), the dialogs, the menus' panels,
// the clock and its tip, the win picture, the card highlight and peek, the
// card animation and the dialog drag.
//
// `b` holds the screen rectangle (x, y, w, h) with its pixel (0, 0) standing
// for the screen's (ox, oy): the back buffer and the screen have the origin
// (0, 0); a picture about to be copied to (px, py) has the origin (px, py).
// The picture is taken to stand at (mouse1.saved_x, mouse1.saved_y) with the
// size cursor_w x cursor_h. Both touch only the part of the picture inside
// the rectangle (and inside b): what lies beside it, in b and in the
// save-under, is left as it is. Neither touches the screen or temp.

// Takes the pointer off the rectangle of b: afterwards b shows there the
// scene the save-under holds. The save-under is not changed.
void pointer_off(BITMAP *b, int x, int y, int w, int h, int ox = 0, int oy = 0);
// Puts the pointer back over the rectangle of b once b holds the new scene
// there: the save-under takes b's pixels (a plain copy, so scene pixels in
// the mask colour are kept), then the picture is drawn masked into b.
void pointer_on(BITMAP *b, int x, int y, int w, int h, int ox = 0, int oy = 0);

// Fresh save-under and pointer after a full redraw of the back buffer.
void restamp_cursor();
// Back to the arrow (from either shape), then draw_mouse; clears card_selected.
void change_mouse_cursor(DATAFILE *dat);
// Return-to-arrow steps alone (used by change_mouse_cursor and the dialog opener).
void return_to_arrow(DATAFILE *dat);
// Shape switches made by the hover handler.
void switch_to_drop_arrow(DATAFILE *dat, int widget);
void switch_to_cell_arrow(DATAFILE *dat, int cell);
