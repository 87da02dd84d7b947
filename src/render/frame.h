// Screen frame and layouts: the colour table, the drawn window frame and the cell row.
#pragma once
#include <allegro.h>

// 0 blue, 1 black, 2 white, 3 light grey, 4 grey, 5 pale grey, 6 navy,
// 7 mask, 8 table green, 9 bright green.
extern int colour[10];

extern int temp_go_full_screen;    // 1 = full-screen layout (fixed at start-up)
extern int temp_show_full_display; // 1 = window layout with title and status bar
extern int main_menu_y;            // top of the menu bar: 27 with the bars, 0 without
extern int menustart;              // x of the first menu title (14)
extern int FOCUS_Y;                // top of the card columns: 160 with the bars, 133 without

// True when the layout shows the title and status bars.
bool bars_shown();
// Top y of the cell row: 50 with the bars, 23 without.
int cells_top();

// One-time start-up preparation: layout flags, colours, king keying, pointer pictures.
void do_it_one_time(DATAFILE *dat);
// Paints the frame into dblbuffer and re-registers the three frame widgets.
void init_screen(DATAFILE *dat);
// Paints the free cells, the king box and the home cells, and copies them to the screen.
void draw_freecell(DATAFILE *dat);
