#include "render/pointer.h"

PointerRecord mouse1;
int change_mouse_area[4];
int first_time = 1;
int free_flag = 0;

void build_cursor_pictures(DATAFILE *) {}
void draw_mouse(DATAFILE *) {}
void mouse_null(BITMAP *, int, int, int, int) {}
void mouse_screen(BITMAP *, int, int, int, int) {}
void restamp_cursor() {}
void change_mouse_cursor(DATAFILE *) {}
void return_to_arrow(DATAFILE *) {}
void switch_to_drop_arrow(DATAFILE *, int) {}
void switch_to_cell_arrow(DATAFILE *, int) {}
