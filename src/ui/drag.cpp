#include "ui/drag.h"

#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/zoom.h"
#include "state/state.h"
#include "state/widgets.h"

DialogDrag dialog_move;

namespace {

// A dialog always shows the arrow.
const int PW = ARROW_W, PH = ARROW_H;

enum class Dir { Down, Right, Left, Up };

struct Drag {
    int *x, *y;
    int w, h, gx, gy;
    BITMAP *f1, *f2, *f3;
    int limit;
};

void to_screen(int x, int y, int w, int h) { blit(dblbuffer, screen, x, y, x, y, w, h); }

// During a drag the pointer's picture stands at the dialog's grab point,
// which the record's saved place may not say (the library's position can be
// held back by the clamp): the drawing pair is told for a while, and the
// record is left as it was found.
struct PictureAt {
    int old_x, old_y;
    PictureAt(int x, int y) : old_x(mouse1.saved_x), old_y(mouse1.saved_y) { move(x, y); }
    ~PictureAt()
    {
        mouse1.saved_x = old_x;
        mouse1.saved_y = old_y;
    }
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static): one of the guard's own steps
    void move(int x, int y)
    {
        mouse1.saved_x = x;
        mouse1.saved_y = y;
    }
    PictureAt(const PictureAt &) = delete;
    PictureAt &operator=(const PictureAt &) = delete;
};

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

    // 1. The pointer off its old place: the back buffer shows the scene
    // there, the dialog where it covered the dialog, the table elsewhere.
    int cx = *g.x + g.gx, cy = *g.y + g.gy;
    PictureAt at(cx, cy);
    pointer_off(dblbuffer, cx, cy, PW, PH);
    to_screen(cx, cy, PW, PH);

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

    // 4. The strip the dialog newly covers: the back buffer shows the table
    // there, the pointer being off.
    if (d > (vertical ? H : W)) {
        blit(dblbuffer, g.f2, X, Y, 0, 0, W, H);
    } else {
        switch (dir) {
        case Dir::Down: blit(dblbuffer, g.f2, X, Y + H - d, 0, H - d, W, d); break;
        case Dir::Up: blit(dblbuffer, g.f2, X, Y, 0, 0, W, d); break;
        case Dir::Left: blit(dblbuffer, g.f2, X, Y, 0, 0, d, H); break;
        case Dir::Right: blit(dblbuffer, g.f2, X + W - d, Y, W - d, 0, d, H); break;
        }
    }

    // 5. The dialog at its new place, never over the status bar, then the
    // pointer over the new scene.
    int shown = Y + H >= g.limit ? g.limit - Y : H;
    if (shown > 0) blit(g.f1, dblbuffer, 0, 0, X, Y, W, shown);
    cx = X + g.gx;
    cy = Y + g.gy;
    at.move(cx, cy);
    pointer_on(dblbuffer, cx, cy, PW, PH);
    to_screen(cx, cy, PW, PH);
    if (shown > 0) to_screen(X, Y, W, shown);
}

// The close box and the dialog's controls follow the window, and nothing else.
void move_dialog_records(int controls, int dx, int dy)
{
    for (int i = 1; i <= controls + 1; i++) {
        if (dialog_record + i >= widget_count) break;
        form[dialog_record + i].x += dx;
        form[dialog_record + i].y += dy;
    }
}

}  // namespace

// The status bar's top, whatever the window's height (572 at 800x600); without
// the bars the title bar stays on the screen.
int drag_limit() { return bars_shown() ? screen_height() - 28 : screen_height(); }

void start_drag(int px, int py)
{
    Widget &win = form[dialog_record];
    global.cursor_tracking = 0;
    win.state = 1;
    dialog_move.dialog_drag_x = px;
    dialog_move.dialog_drag_y = py;
    dialog_move.dialog_grab_x = px - win.x;
    dialog_move.dialog_grab_y = py - win.y;
    // Over the dialog, down to the limit, the pointer stands on the dialog's
    // own picture.
    const int limit = drag_limit() - 2;
    if (limit <= win.y) return;
    blit(form1, form3, 0, 0, 0, 0, win.w, win.h);
    PictureAt at(px, py);
    pointer_on(form3, win.x, win.y, win.w, limit - win.y, win.x, win.y);
}

// One drag step: moves the dialog at (*x, *y), w x h, by the pointer's
// movement since (*mx, *my), repainting only the strips it uncovers and
// newly covers. gx, gy: where the pointer holds the dialog. The movement made
// comes back in moved_x, moved_y.
// NOLINTNEXTLINE(readability-non-const-parameter): x, y are written through g
static void form_move(int *x, int *y, int *mx, int *my, int w, int h, int gx, int gy, BITMAP *f1, BITMAP *f2,
                      BITMAP *f3, int *moved_x, int *moved_y)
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
        place_pointer(px, py);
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
    *moved_x = dx;
    *moved_y = dy;
}

void drag_dialog_step(int controls)
{
    Widget &win = form[dialog_record];
    int dx = 0, dy = 0;
    form_move(&win.x, &win.y, &dialog_move.dialog_drag_x, &dialog_move.dialog_drag_y, win.w, win.h,
              dialog_move.dialog_grab_x, dialog_move.dialog_grab_y, form1, form2, form3, &dx, &dy);
    if (dx != 0 || dy != 0) move_dialog_records(controls, dx, dy);
}

void end_drag()
{
    Widget &win = form[dialog_record];
    win.state = 0;
    global.cursor_tracking = 1;
    // Tracking resumes from where the drag left the pointer picture, which
    // is the library's position unless the last step held the pointer back.
    pointer_tracks_from(win.x + dialog_move.dialog_grab_x, win.y + dialog_move.dialog_grab_y);
}
