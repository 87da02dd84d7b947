#include "ui/drag.h"

#include "render/frame.h"
#include "render/pointer.h"
#include "shell/state.h"
#include "ui/widgets.h"

int mousex, mousey;
int movex, movey;

namespace {

// A dialog always shows the arrow.
const int PW = 11, PH = 20;
// Scratch places in temp: the pointer composition and save-under shifts at
// (0, 0), the save-under as it was before a rightward step at (OLD_X, 0).
const int OLD_X = 20;

enum class Dir { Down, Right, Left, Up };

struct Drag {
    int *x, *y;
    int w, h, gx, gy;
    BITMAP *f1, *f2, *f3;
    int limit;
};

void to_screen(int x, int y, int w, int h) { blit(dblbuffer, screen, x, y, x, y, w, h); }

// Part of the save-under back onto the back buffer and the screen.
void put_back_under_pointer(int sx, int sy, int dx, int dy, int w, int h)
{
    blit(mouse_bg, dblbuffer, sx, sy, dx, dy, w, h);
    to_screen(dx, dy, w, h);
}

// Moves a block of a bitmap within itself through a scratch bitmap.
void shift_within(BITMAP *b, BITMAP *scratch, int sx, int sy, int dx, int dy, int w, int h)
{
    blit(b, scratch, sx, sy, 0, 0, w, h);
    blit(scratch, b, 0, 0, dx, dy, w, h);
}

// Part of the table under the dialog back onto the back buffer; rows past the
// limit were never covered, so they are left as they are now.
void uncover(const Drag &g, int sx, int sy, int dx, int dy, int w, int h)
{
    if (dy + h > g.limit) h = g.limit - dy;
    if (h <= 0) return;
    blit(g.f2, dblbuffer, sx, sy, dx, dy, w, h);
    to_screen(dx, dy, w, h);
}

void one_axis(const Drag &g, Dir dir, int d)
{
    const bool vertical = dir == Dir::Down || dir == Dir::Up;
    const int W = g.w, H = g.h;

    // 1. The pointer off its old place.
    int cx = *g.x + g.gx, cy = *g.y + g.gy;
    if (dir == Dir::Left && g.gx > W - PW)
        blit(g.f2, mouse_bg, g.gx, g.gy, 0, 0, PW, PH);   // inside columns become table once moved out
    if (dir == Dir::Right) blit(mouse_bg, temp, 0, 0, OLD_X, 0, PW, PH);
    if (d > (vertical ? PH : PW)) {
        put_back_under_pointer(0, 0, cx, cy, PW, PH);
    } else {
        switch (dir) {
        case Dir::Down:
            put_back_under_pointer(0, 0, cx, cy, PW, d);
            shift_within(mouse_bg, temp, 0, d, 0, 0, PW, PH - d);
            break;
        case Dir::Up:
            put_back_under_pointer(0, PH - d, cx, cy + PH - d, PW, d);
            shift_within(mouse_bg, temp, 0, 0, 0, d, PW, PH - d);
            break;
        case Dir::Right:
            put_back_under_pointer(0, 0, cx, cy, d, PH);
            put_back_under_pointer(PW - d, 0, cx + PW - d, cy, d, PH);
            shift_within(mouse_bg, temp, d, 0, 0, 0, PW - d, PH);
            break;
        case Dir::Left:
            put_back_under_pointer(PW - d, 0, cx + PW - d, cy, d, PH);
            shift_within(mouse_bg, temp, 0, 0, d, 0, PW - d, PH);
            break;
        }
    }

    // 2. The strip the dialog uncovers.
    int X = *g.x, Y = *g.y;
    if (d > (vertical ? H : W)) {
        uncover(g, 0, 0, X, Y, W, H);
    } else {
        switch (dir) {
        case Dir::Down:
            uncover(g, 0, 0, X, Y, W, d);
            shift_within(g.f2, g.f3, 0, d, 0, 0, W, H - d);
            break;
        case Dir::Up:
            uncover(g, 0, H - d, X, Y + H - d, W, d);
            shift_within(g.f2, g.f3, 0, 0, 0, d, W, H - d);
            break;
        case Dir::Right:
            uncover(g, 0, 0, X, Y, d, H);
            shift_within(g.f2, g.f3, d, 0, 0, 0, W - d, H);
            break;
        case Dir::Left:
            uncover(g, W - d, 0, X + W - d, Y, d, H);
            shift_within(g.f2, g.f3, 0, 0, d, 0, W - d, H);
            break;
        }
    }

    // 3. The move itself.
    switch (dir) {
    case Dir::Down: *g.y += d; break;
    case Dir::Up: *g.y -= d; break;
    case Dir::Right: *g.x += d; break;
    case Dir::Left: *g.x -= d; break;
    }
    X = *g.x;
    Y = *g.y;

    // 4. The strip the dialog newly covers.
    if (d > (vertical ? H : W)) {
        blit(dblbuffer, g.f2, X, Y, 0, 0, W, H);
    } else {
        switch (dir) {
        case Dir::Down: blit(dblbuffer, g.f2, X, Y + H - d, 0, H - d, W, d); break;
        case Dir::Up: blit(dblbuffer, g.f2, X, Y, 0, 0, W, d); break;
        case Dir::Left: blit(dblbuffer, g.f2, X, Y, 0, 0, d, H); break;
        case Dir::Right: {
            blit(dblbuffer, g.f2, X + W - d, Y, W - d, 0, d, H);
            // Where the pointer hung over the right edge the back buffer still
            // shows it; the table there is in the old save-under.
            int hang = g.gx - W + PW;
            if (hang > 0 && d <= hang)
                blit(temp, g.f2, OLD_X + PW - hang, 0, W - d, g.gy, d, PH);
            break;
        }
        }
    }

    // 5. The save-under at the pointer's new place, from what lies there.
    cx = X + g.gx;
    cy = Y + g.gy;
    if (d > (vertical ? PH : PW)) {
        blit(dblbuffer, mouse_bg, cx, cy, 0, 0, PW, PH);
    } else {
        switch (dir) {
        case Dir::Down: blit(dblbuffer, mouse_bg, cx, cy + PH - d, 0, PH - d, PW, d); break;
        case Dir::Up: blit(dblbuffer, mouse_bg, cx, cy, 0, 0, PW, d); break;
        case Dir::Right: blit(dblbuffer, mouse_bg, cx + PW - d, cy, PW - d, 0, d, PH); break;
        case Dir::Left: blit(dblbuffer, mouse_bg, cx, cy, 0, 0, d, PH); break;
        }
    }

    // 6. Over the dialog the pointer stands on the dialog's own picture; the
    // columns hanging over its right edge keep the table from step 5.
    int rows = Y + g.gy + PH >= g.limit ? g.limit - Y - g.gy : PH;
    if (rows > 0) blit(g.f1, mouse_bg, g.gx, g.gy, 0, 0, PW, rows);

    // 7. The pointer at its new place, the save-under left clean.
    blit(mouse_bg, temp, 0, 0, 0, 0, PW, PH);
    masked_blit(mouse, temp, 0, 0, 0, 0, PW, PH);
    blit(temp, dblbuffer, 0, 0, cx, cy, PW, PH);
    to_screen(cx, cy, PW, PH);

    // 8, 9. The dialog with the pointer over it, never over the status bar.
    blit(g.f1, g.f3, 0, 0, 0, 0, W, H);
    masked_blit(mouse, g.f3, 0, 0, g.gx, g.gy, PW, PH);
    int shown = Y + H >= g.limit ? g.limit - Y : H;
    if (shown > 0) {
        blit(g.f3, dblbuffer, 0, 0, X, Y, W, shown);
        to_screen(X, Y, W, shown);
    }
}

// The dialog's other records follow the window: exactly the controls each
// kind of dialog registers.
void move_dialog_records(int dx, int dy)
{
    int k = global.dialog_kind;
    bool offsets[9] = {};
    offsets[1] = true;
    offsets[2] = k == DIALOG_QUIT || k == DIALOG_SELECT_GAME || k == DIALOG_STATISTICS || k == DIALOG_OPTIONS;
    offsets[3] = k == DIALOG_QUIT || k == DIALOG_SELECT_GAME || k == DIALOG_OPTIONS;
    offsets[4] = k == DIALOG_SELECT_GAME || k == DIALOG_OPTIONS;
    offsets[5] = offsets[6] = offsets[7] = offsets[8] = k == DIALOG_OPTIONS;
    for (int i = 1; i < 9; i++) {
        if (!offsets[i] || dialog_fn + i >= fn) continue;
        form[dialog_fn + i].x += dx;
        form[dialog_fn + i].y += dy;
    }
}

} // namespace

// The status bar's top, whatever the window's height (572 at 800x600); without
// the bars the title bar stays on the screen.
int drag_limit() { return bars_shown() ? screen_height() - 28 : screen_height(); }

void start_drag(int px, int py)
{
    Widget &win = form[dialog_fn];
    global.cursor_tracking = 0;
    win.state = 1;
    movex = px;
    movey = py;
    mousex = px - win.x;
    mousey = py - win.y;
    const int limit = drag_limit() - 2;
    int rows = win.y + mousey + PH > limit - 1 ? limit - win.y - mousey : PH;
    if (rows > 0) blit(form1, mouse_bg, mousex, mousey, 0, 0, PW, rows);
}

void form_move(int *x, int *y, int *mx, int *my, int w, int h, int gx, int gy,
               BITMAP *f1, BITMAP *f2, BITMAP *f3)
{
    Drag g{x, y, w, h, gx, gy, f1, f2, f3, drag_limit()};
    int px = mouse1.x, py = mouse1.y;

    // The title bar stays between the menu bar and the status bar; the
    // pointer is held back with it.
    int clamped = py;
    int top = bars_shown() ? 47 : 20;
    if (clamped - gy <= top) clamped = gy + top;
    if (clamped - gy + PH >= g.limit) clamped = g.limit + gy - PH;
    if (clamped != py) {
        py = clamped;
        position_mouse(px, py);
        mouse1.y = py;
    }

    int dx = px - *mx, dy = py - *my;
    // Down first and up last, so that a diagonal move is two one-axis moves.
    if (dy > 0) one_axis(g, Dir::Down, dy);
    if (dx > 0) one_axis(g, Dir::Right, dx);
    if (dx < 0) one_axis(g, Dir::Left, -dx);
    if (dy < 0) one_axis(g, Dir::Up, -dy);
    *mx = px;
    *my = py;
    if (dx != 0 || dy != 0) move_dialog_records(dx, dy);
}

void drag_open_dialog()
{
    Widget &win = form[dialog_fn];
    form_move(&win.x, &win.y, &movex, &movey, win.w, win.h, mousex, mousey, form1, form2, form3);
}

void end_drag()
{
    Widget &win = form[dialog_fn];
    win.state = 0;
    global.cursor_tracking = 1;
    // Tracking resumes from where the drag left the pointer picture, which
    // is the library's position unless the last step held the pointer back.
    int x = win.x + mousex, y = win.y + mousey;
    mouse1.x = mouse1.last_x = mouse1.drawn_x = x;
    mouse1.y = mouse1.last_y = mouse1.drawn_y = y;
}
