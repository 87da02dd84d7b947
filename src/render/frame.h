// Screen frame and layouts: the colour table, the drawn window frame and the cell row.
#pragma once
#include <allegro.h>

// Indices of `colour`, named by role where a colour has one, else by hue.
enum ColourIndex {
    COLOUR_BLUE,  // the title-bar icon
    COLOUR_BLACK,
    COLOUR_WHITE,
    COLOUR_FACE,          // light grey: buttons, bars, dialogs
    COLOUR_GREY,          // shadow edges, greyed text, separators
    COLOUR_PALE_GREY,     // inner highlight edge
    COLOUR_NAVY,          // title bars, the highlighted menu item
    COLOUR_MASK,          // transparent in masked blits
    COLOUR_TABLE,         // table green
    COLOUR_BRIGHT_GREEN,  // cell edges
    COLOUR_COUNT
};
extern int colour[COLOUR_COUNT];

// Text drawn on a face keeps at least this contrast (ratio of relative
// luminances, as WCAG measures it) so it stays readable.
const double MIN_TEXT_CONTRAST = 3.0;
// Contrast ratio of two pixel values of the current colour depth, 1 to 21.
double contrast_ratio(int a, int b);
// makecol(r, g, b), or when that reads too faintly on `background`, the same
// hue darkened just far enough to reach MIN_TEXT_CONTRAST.
int readable_colour(int r, int g, int b, int background);

// The layout in force. Owner: render/frame, the only writer (do_it_one_time
// fixes the full-screen choice, init_screen the bars, menu bar and columns).
struct ScreenLayout {
    int full_screen_layout = 0;  // 1 = full-screen layout (fixed at start-up)
    int bars_layout = 0;         // 1 = window layout with title and status bar
    int main_menu_y = 0;         // top of the menu bar: 27 with the bars, 0 without
    int menustart = 14;          // x of the first menu title (14)
    int FOCUS_Y = 133;           // top of the card columns: 160 with the bars, 133 without
};
extern ScreenLayout screen_layout;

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
