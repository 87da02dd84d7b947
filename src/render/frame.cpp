#include "render/frame.h"

int colour[10];
int temp_go_full_screen = 0;
int temp_show_full_display = 0;
int main_menu_y = 0;
int menustart = 14;
int FOCUS_Y = 133;

bool bars_shown() { return temp_show_full_display == 1 || temp_go_full_screen == 1; }
int cells_top() { return bars_shown() ? 50 : 23; }

void do_it_one_time(DATAFILE *) {}
void init_screen(DATAFILE *) {}
void draw_freecell(DATAFILE *) {}
