/*
 * Prepares the colours and start-up pictures and paints the fixed scenery: title bar, menu bar,
 * status bar, the cell row and the king box. do_it_one_time comes first, since the painting
 * functions take their pens from colour and their layout from screen_layout. init_screen then
 * repaints dblbuffer from plain table green, empties the widget table and sets the menu and column
 * positions. draw_freecell paints the cell row on top of that and copies it to the screen.
 */
#include "render/frame.h"

#include <cmath>
#include <utility>

#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/clock.h"
#include "render/king.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/zoom.h"
#include "state/menu_texts.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

int colour[COLOUR_COUNT];
ScreenLayout screen_layout;

bool bars_shown() { return screen_layout.bars_layout == 1 || screen_layout.full_screen_layout == 1; }
// Both values leave the same 23 rows from the menu bar's top; the extra 27 are the title bar's,
// the shift init_screen also gives main_menu_y and FOCUS_Y.
int cells_top() { return bars_shown() ? 50 : 23; }

static const char *const TITLE_TEXT = "Tarnivelo 0.57b 25th Nov 2004";

static void make_colours()
{
    colour[COLOUR_BLUE] = makecol(0, 0, 255);
    colour[COLOUR_BLACK] = makecol(0, 0, 0);
    colour[COLOUR_WHITE] = makecol(255, 255, 255);
    colour[COLOUR_FACE] = makecol(191, 191, 191);
    colour[COLOUR_GREY] = makecol(127, 127, 127);
    colour[COLOUR_PALE_GREY] = makecol(223, 223, 223);
    colour[COLOUR_NAVY] = makecol(0, 0, 127);
    // Allegro's masked blits skip pixel 0 in 8-bit bitmaps and magenta in deeper ones, so gfx_kind
    // must be set before the colours are made.
    colour[COLOUR_MASK] = global.gfx_kind == 1 ? 0 : makecol(255, 0, 255);
    colour[COLOUR_TABLE] = makecol(0, 120, 0);
    colour[COLOUR_BRIGHT_GREEN] = makecol(0, 255, 0);
}

// Undoes the sRGB curve channel by channel, then adds the channels by weight: white gives 1, black
// 0, and green counts most.
static double relative_luminance(int pixel)
{
    auto channel = [](int v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(getr(pixel)) + 0.7152 * channel(getg(pixel)) + 0.0722 * channel(getb(pixel));
}

double contrast_ratio(int a, int b)
{
    double la = relative_luminance(a), lb = relative_luminance(b);
    // The swap makes the order of the arguments irrelevant: white and black give 1.05 / 0.05 = 21,
    // two equal colours give 1.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

int readable_colour(int r, int g, int b, int background)
{
    // Scaling all three channels alike keeps the hue; the check is on the
    // colour the current depth really makes, so 16-bit rounding counts too.
    int c = makecol(r, g, b);
    // Each pass scales the given colour, not the last result, so rounding does not add up. Adding
    // 127 rounds to nearest: 200 at s = 254 is 50927 / 255 = 199. If no shade reaches the ratio, s
    // = 0 ends the loop with black.
    for (int s = 254; s >= 0 && contrast_ratio(c, background) < MIN_TEXT_CONTRAST; s--)
        c = makecol((r * s + 127) / 255, (g * s + 127) / 255, (b * s + 127) / 255);
    return c;
}

// The king pictures come with their own background; in the true-colour modes
// it becomes table green so the king sits flush in his box.
static void key_king_picture(BITMAP *pic, int key_colour)
{
    // The area of buffer at (500, 300) is scratch here, so whatever it held is lost; only the
    // picture's top-left 32 by 32 pixels change.
    blit(pic, buffer, 0, 0, 500, 300, 32, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (getpixel(buffer, 500 + x, 300 + y) == key_colour)
                putpixel(buffer, 500 + x, 300 + y, colour[COLOUR_TABLE]);
    blit(buffer, pic, 500, 300, 0, 0, 32, 32);
}

void do_it_one_time(DATAFILE *dat)
{
    screen_layout.full_screen_layout = setastat.opt_full_screen;
    screen_layout.bars_layout = setastat.opt_title_status_bar;
    make_colours();
    if (global.gfx_kind == 2) {
        BITMAP *left = dat_bitmap(dat, OBJ_KING_LEFT);
        // Read before the left king is keyed, as his corner turns table green then; the right king
        // is keyed with the same value.
        int key_colour = getpixel(left, 0, 0);
        key_king_picture(left, key_colour);
        key_king_picture(dat_bitmap(dat, OBJ_KING_RIGHT), key_colour);
    }
    build_cursor_pictures(dat);
    mouse1.saved_x = pointer_x();
    mouse1.saved_y = pointer_y();
    rectfill(mouse_bg, 0, 0, 11, 20, colour[COLOUR_TABLE]);
}

// init_screen repaints the whole back buffer and its callers stamp the pointer
// again afterwards. The bevels it paints in place must not merge the pointer
// in: it would be saved as scenery and stay behind as a ghost.
static void paint_bevel_without_pointer(int x1, int y1, int x2, int y2, BevelStyle style)
{
    paint_bevel(dblbuffer, x1, y1, x2, y2, style, BEVEL_IN_PLACE);
}

static void draw_title_bar(FONT *f, int w)
{
    rectfill(dblbuffer, 0, 0, w, 26, colour[COLOUR_NAVY]);

    // The little window icon at the left of the title.
    rectfill(dblbuffer, 7, 7, 24, 22, colour[COLOUR_FACE]);
    line(dblbuffer, 7, 22, 24, 22, colour[COLOUR_BLACK]);
    line(dblbuffer, 24, 7, 24, 22, colour[COLOUR_BLACK]);
    line(dblbuffer, 8, 21, 23, 21, colour[COLOUR_GREY]);
    line(dblbuffer, 23, 8, 23, 21, colour[COLOUR_GREY]);
    line(dblbuffer, 8, 8, 22, 8, colour[COLOUR_WHITE]);
    line(dblbuffer, 9, 12, 22, 12, colour[COLOUR_WHITE]);
    rectfill(dblbuffer, 9, 9, 22, 10, colour[COLOUR_BLUE]);

    // Printed twice, one pixel apart, for a bold title.
    textout_ex(dblbuffer, f, TITLE_TEXT, 25, 8, colour[COLOUR_WHITE], -1);
    textout_ex(dblbuffer, f, TITLE_TEXT, 26, 8, colour[COLOUR_WHITE], -1);

    paint_bevel_without_pointer(w - 27, 6, w - 7, 24, BEVEL_RAISED_BUTTON);
    line(dblbuffer, w - 21, 18, w - 14, 11, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 21, 19, w - 13, 11, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 20, 19, w - 13, 12, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 21, 12, w - 14, 19, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 21, 11, w - 13, 19, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 20, 11, w - 13, 18, colour[COLOUR_BLACK]);
}

// Runs over the title bar's edges and is itself covered along the bottom by draw_status_bar, so
// the order of calls in init_screen matters.
static void draw_window_frame(int w, int h)
{
    line(dblbuffer, w - 1, 0, w - 1, h - 1, colour[COLOUR_BLACK]);
    line(dblbuffer, w - 2, 1, w - 2, h - 2, colour[COLOUR_GREY]);
    line(dblbuffer, 0, h - 1, w - 1, h - 1, colour[COLOUR_BLACK]);
    line(dblbuffer, 1, h - 2, w - 2, h - 2, colour[COLOUR_GREY]);
    line(dblbuffer, 0, 0, 0, h - 2, colour[COLOUR_PALE_GREY]);
    line(dblbuffer, 1, 1, 1, h - 3, colour[COLOUR_PALE_GREY]);
    line(dblbuffer, 0, 0, w - 2, 0, colour[COLOUR_PALE_GREY]);
    line(dblbuffer, 1, 1, w - 3, 1, colour[COLOUR_WHITE]);
    rect(dblbuffer, 2, 2, w - 3, h - 3, colour[COLOUR_FACE]);
}

// The 28 rows are the ones table_bottom in geometry.cpp keeps free of cards; change both together.
// The sunken box frames the clock text at (w - 70, h - 23).
static void draw_status_bar(int w, int h)
{
    rectfill(dblbuffer, 0, h - 28, w - 1, h - 1, colour[COLOUR_FACE]);
    paint_bevel_without_pointer(0, h - 28, w - 1, h - 1, BEVEL_RAISED_FRAME);
    paint_bevel_without_pointer(w - 76, h - 25, w - 5, h - 5, BEVEL_THIN_SUNKEN);
    line(dblbuffer, w - 81, h - 25, w - 81, h - 5, colour[COLOUR_WHITE]);
    line(dblbuffer, w - 80, h - 25, w - 80, h - 5, colour[COLOUR_GREY]);
}

static void draw_menu_titles(FONT *f, int y)
{
    textout_ex(dblbuffer, f, menus[MENU_TEXT_GAME], screen_layout.menustart, y, 0, -1);
    line(dblbuffer, 14, y + 14, 24, y + 14, 0);
    textout_ex(dblbuffer, f, menus[MENU_TEXT_HELP], screen_layout.menustart + 50, y, 0, -1);
    line(dblbuffer, 63, y + 14, 74, y + 14, 0);
}

static void register_frame_widget(int kind, int id, int x, int y, int w, int h, int hover)
{
    Widget wd{};
    wd.kind = kind;
    wd.value = GUI_VALUE;
    wd.id = id;
    wd.x = x;
    wd.y = y;
    wd.w = w;
    wd.h = h;
    wd.state = 0;
    wd.hover = hover;
    register_widget(wd, true);
}

// Until the first clock update this shows whatever the clock values hold.
static void draw_clock_placeholder(FONT *f, int w, int h)
{
    rectfill(timetemp, 0, 0, 55, 14, colour[COLOUR_FACE]);
    textprintf_ex(timetemp, f, 0, 0, 0, -1, "%d:%.2d %c%c", time_hr, time_min, time_now[0], time_now[1]);
    // The same spot clock_pass draws at. That redraws the time only when the minute changes, so
    // after a repaint within a minute this text is what shows.
    blit(timetemp, dblbuffer, 0, 0, w - 70, h - 23, 55, 15);
}

void init_screen(DATAFILE *dat)
{
    // Card widgets go too, so a caller that shows a game has to place its cards again.
    clear_widget_table();
    // Read again on each repaint so a changed bars setting takes effect; bars_shown below depends
    // on it.
    screen_layout.bars_layout = setastat.opt_title_status_bar;

    const int w = screen_width();
    const int h = screen_height();
    FONT *f = game_font(dat);

    rectfill(dblbuffer, 0, 0, w, h, colour[COLOUR_TABLE]);
    if (bars_shown()) {
        draw_title_bar(f, w);
        draw_window_frame(w, h);
        draw_status_bar(w, h);
        screen_layout.main_menu_y = 27;
        rectfill(dblbuffer, 2, 27, w - 3, 45, colour[COLOUR_FACE]);
        screen_layout.FOCUS_Y = 160;
    } else {
        screen_layout.main_menu_y = 0;
        screen_layout.FOCUS_Y = 133;
        rectfill(dblbuffer, 0, 0, w, 18, colour[COLOUR_FACE]);
    }

    const int y = screen_layout.main_menu_y;
    line(dblbuffer, 2, y + 19, w - 3, y + 19, colour[COLOUR_GREY]);
    // With the bars this line ends at 27 + h - 56 = h - 29, the row just above the status bar.
    line(dblbuffer, 2, y + 19, 2, y + h - 56, colour[COLOUR_GREY]);
    draw_menu_titles(f, y);

    register_frame_widget(KIND_TITLE, ID_GAME_MENU, screen_layout.menustart - 7, y + 1, 50, 16, 1);
    register_frame_widget(KIND_TITLE, ID_HELP_MENU, screen_layout.menustart + 43, y + 1, 43, 16, 1);
    register_frame_widget(KIND_CLOSE_BOX, ID_CLOSE_BOX, w - 27, 6, 20, 18, 0);

    if (bars_shown()) draw_clock_placeholder(f, w, h);
}

void draw_freecell(DATAFILE *dat)
{
    const bool full = screen_layout.full_screen_layout == 1;
    const int top = cells_top();
    const int x0 = full ? 69 : 4;

    int x = x0;
    for (; x < x0 + 276; x += CELL_W)
        paint_bevel(dblbuffer, x, top, x + CELL_W - 1, top + CELL_H, BEVEL_CELL_SUNKEN, BEVEL_COMPOSE);

    x = x0 + 288;
    if (full)
        paint_bevel(dblbuffer, x + 20, top + 25, x + 59, top + 63, BEVEL_CELL_RAISED, BEVEL_COMPOSE);
    else
        paint_bevel(dblbuffer, x + 13, top + 25, x + 52, top + 63, BEVEL_CELL_RAISED, BEVEL_COMPOSE);

    // The home cells start at 69 + 366 = 435 or 4 + 353 = 357, as in place_cells; the two must
    // agree or cards land beside their cells.
    x = x0 + (full ? 366 : 353);
    for (; x < x0 + 621; x += CELL_W)
        paint_bevel(dblbuffer, x, top, x + CELL_W - 1, top + CELL_H, BEVEL_CELL_SUNKEN, BEVEL_COMPOSE);

    // The picture lies 4 pixels inside the king box: 69 + 288 + 20 + 4 = 381, or 4 + 288 + 13 + 4
    // = 309.
    blit(dat_bitmap(dat, king_picture_for_pointer()), dblbuffer, 0, 0, full ? 381 : 309, top + 29, 38, 38);
    // The bevels include row top + CELL_H, hence the extra row.
    blit(dblbuffer, screen, x0, top, x0, top, x, CELL_H + 1);
}
