#include "render/clock.h"

#include <cstdio>

#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/zoom.h"
#include "state/state.h"
#include "state/widgets.h"

int time_hr = 0, time_min = 0;
char time_now[2] = {0, 0};
int clock_drawn_minute = 200;
int date_tip_state = 2;
// Set while a dialog keeps the tip from being taken away: once it
// has gone, a tip it left behind is taken away or drawn anew.
static bool tip_held_by_dialog = false;

static time_t system_time() { return time(nullptr); }
time_t (*clock_source)() = system_time;

void reset_clock()
{
    time_hr = time_min = 0;
    time_now[0] = time_now[1] = 0;
    clock_drawn_minute = 200;
    date_tip_state = 2;
    tip_held_by_dialog = false;
}

// A digit character's value: '0' is 48, and 48 + 2 is a multiple of ten.
static int digit(char c) { return (c + 2) % 10; }

void parse_clock_text(const char *text)
{
    time_hr = digit(text[11]) * 10 + digit(text[12]);
    time_min = digit(text[14]) * 10 + digit(text[15]);
    if (time_hr < 12) {
        if (time_hr == 0) time_hr = 12;
        time_now[0] = 'A';
    } else {
        if (time_hr > 12) time_hr -= 12;
        time_now[0] = 'P';
    }
    time_now[1] = 'M';
}

void format_clock(char *out) { snprintf(out, 16, "%d:%.2d %c%c", time_hr, time_min, time_now[0], time_now[1]); }

static bool pointer_on_clock(int w, int h)
{
    const int x = pointer_x(), y = pointer_y();
    return x > w - 75 && x < w - 20 && y > h - 24 && y < h - 6;
}

// The tip's rectangle of the back buffer into timetemp, as it looks without the pointer.
static void tip_scene_to_timetemp(int x, int y)
{
    blit(dblbuffer, timetemp, x, y, 0, 0, 150, 18);
    pointer_off(timetemp, x, y, 150, 18, x, y);
}

// timetemp's (0, 0, w, h) to the screen at (x, y), the pointer kept whole over it.
static void show_timetemp(int x, int y, int w, int h)
{
    blit(timetemp, dblbuffer, 0, 0, x, y, w, h);
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
}

static bool same_pixels(BITMAP *a, int ax, int ay, BITMAP *b, int bx, int by, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (getpixel(a, ax + x, ay + y) != getpixel(b, bx + x, by + y)) return false;
    return true;
}

// The open dialog's saved table (form2), when the dialog's record reaches
// over (x, y, w, h): the part it covers, in screen coordinates.
static bool dialog_keeps(int x, int y, int w, int h, int *x0, int *y0, int *x1, int *y1)
{
    if (dialog_record < 1 || !form2) return false;
    const Widget &d = form[dialog_record];
    if (form2->w != d.w || form2->h != d.h) return false;
    *x0 = d.x > x ? d.x : x;
    *y0 = d.y > y ? d.y : y;
    *x1 = d.x + d.w < x + w ? d.x + d.w : x + w;
    *y1 = d.y + d.h < y + h ? d.y + d.h : y + h;
    return *x0 < *x1 && *y0 < *y1;
}

void clock_pass(DATAFILE *dat, char *text)
{
    const int W = screen_width(), H = screen_height();
    const int tip_x = W - 153, tip_y = H - 48;
    const int clock_x = W - 70, clock_y = H - 23;
    // buffer keeps the table under the tip at (W-200, 0) and the last tip drawn just below it.
    const int save_x = W - 200, save_y = 0, last_y = 18;
    parse_clock_text(text);

    const bool on_clock = pointer_on_clock(W, H);
    if (global.modal_open == 0 && tip_held_by_dialog) {
        tip_held_by_dialog = false;
        // The pointer on the clock draws the tip afresh below; otherwise a
        // frozen tip still standing on the table goes.
        if (!on_clock) {
            tip_scene_to_timetemp(tip_x, tip_y);
            if (same_pixels(timetemp, 0, 0, buffer, save_x, last_y, 150, 18)) {
                blit(buffer, timetemp, save_x, save_y, 0, 0, 150, 18);
                show_timetemp(tip_x, tip_y, 150, 18);
            }
        }
    }

    if (on_clock) {
        if (global.modal_open == 0) {
            // Whatever stands under the tip, unless it is the tip drawn last
            // (still shown, or left behind while a dialog was open), is the
            // table: copy it afresh so that a redrawn table is not undone.
            tip_scene_to_timetemp(tip_x, tip_y);
            if (!same_pixels(timetemp, 0, 0, buffer, save_x, last_y, 150, 18))
                blit(timetemp, buffer, 0, 0, save_x, save_y, 150, 18);
            rectfill(timetemp, 0, 0, 150, 18, colour[COLOUR_WHITE]);
            rect(timetemp, 0, 0, 149, 17, 0);
            const char *s = text;
            textprintf_ex(timetemp, game_font(dat), 0, 0, 0, -1, " %c%c%c %c%c%c %c%c %c%c%c%c %c%c", s[0], s[1], s[2],
                          s[4], s[5], s[6], s[8], s[9], s[20], s[21], s[22], s[23], s[17], s[18]);
            blit(timetemp, buffer, 0, 0, save_x, last_y, 150, 18);
            show_timetemp(tip_x, tip_y, 150, 18);
        }
        date_tip_state = 0;
    } else if (date_tip_state <= 1) {
        date_tip_state = 1;
    }

    if (time_min != clock_drawn_minute) {
        rectfill(timetemp, 0, 0, 55, 14, colour[COLOUR_FACE]);
        char clock_text[16];
        format_clock(clock_text);
        textout_ex(timetemp, game_font(dat), clock_text, 0, 0, 0, -1);
        // A dialog is never drawn over the status bar, so the clock always
        // shows; a dialog lying low keeps the status bar in its saved table,
        // which must hold the new time too for when it closes.
        int x0, y0, x1, y1;
        if (dialog_keeps(clock_x, clock_y, 55, 15, &x0, &y0, &x1, &y1))
            blit(timetemp, form2, x0 - clock_x, y0 - clock_y, x0 - form[dialog_record].x, y0 - form[dialog_record].y,
                 x1 - x0, y1 - y0);
        show_timetemp(clock_x, clock_y, 55, 15);
        clock_drawn_minute = time_min;
    }

    if (date_tip_state == 1) {
        if (global.modal_open == 0) {
            blit(buffer, timetemp, save_x, save_y, 0, 0, 150, 18);
            show_timetemp(tip_x, tip_y, 150, 18);
        } else {
            tip_held_by_dialog = true;
        }
        date_tip_state = 2;
    }
}


void time_disp(DATAFILE *dat)
{
    time_t t = clock_source();
    clock_pass(dat, ctime(&t));
}
