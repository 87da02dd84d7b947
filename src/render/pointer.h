// The software mouse pointer: its record, pictures, save-under and shape changes.
#pragma once
#include <allegro.h>

struct PointerRecord {
    int unused0;
    int last_x;        // saved_x seen in the previous frame
    int drawn_x;       // left x where the picture stood before this frame's move
    int unused3;
    int last_y;
    int drawn_y;
    int dir_x;         // 2 right, 1 left, 0 none
    int dir_y;         // 4 down, 3 up, 0 none
    int cursor_h;      // 20, 27 or 19
    int cursor_w;      // 11, 14 or 9
    int saved_x;       // left x of the picture: pointer x minus the hotspot
    int saved_y;
    int x;             // pointer position for all game and widget logic
    int y;
    int left_click, left_release, left_down;
    int right_click, right_release, right_down;
    int moved_x;       // signed move of the picture this frame
    int moved_y;
};

extern PointerRecord mouse1;
extern int change_mouse_area[4];   // left, right, top, bottom of the drop/cell arrow's stay
extern int first_time;             // 1 until the first draw_mouse has shown the pointer
extern int free_flag;

// Builds the arrow into `mouse` and OBJ_POINTER_ARROW and trims the drop and cell arrows.
void build_cursor_pictures(DATAFILE *dat);

void draw_mouse(DATAFILE *dat);
// Copy a rectangle of b into temp at (0,0) as it would look without the pointer.
void mouse_null(BITMAP *b, int x, int y, int w, int h);
// Refresh the save-under from temp, draw the pointer into temp, copy temp back into b.
void mouse_screen(BITMAP *b, int x, int y, int w, int h);
// Fresh save-under and pointer after a full redraw of the back buffer.
void restamp_cursor();
// Back to the arrow (from either shape), then draw_mouse; clears card_selected.
void change_mouse_cursor(DATAFILE *dat);
// Return-to-arrow steps alone (used by change_mouse_cursor and the dialog opener).
void return_to_arrow(DATAFILE *dat);
// Shape switches made by the hover handler.
void switch_to_drop_arrow(DATAFILE *dat, int widget);
void switch_to_cell_arrow(DATAFILE *dat, int cell);
