#include "render/pointer.h"

#include <cstdlib>

#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/resources.h"
#include "render/zoom.h"
#include "state/state.h"
#include "state/widgets.h"

PointerRecord mouse1;
PointerState pointer_state;
int (*cell_target_at)(int x, int y) = nullptr;

static bool system_pointer_in_window() { return !mouse_driver || mouse_on_screen() != 0; }
bool (*pointer_in_window)() = system_pointer_in_window;
bool pointer_hidden = false;

void reset_pointer()
{
    mouse1 = PointerRecord{};
    mouse1.cursor_w = ARROW_W;
    mouse1.cursor_h = ARROW_H;
    pointer_state.pointer_unshown = 1;
    pointer_hidden = false;
}

void pointer_tracks_from(int x, int y)
{
    mouse1.x = mouse1.last_x = mouse1.drawn_x = x;
    mouse1.y = mouse1.last_y = mouse1.drawn_y = y;
}

void pointer_tracks_from_picture()
{
    mouse1.last_x = mouse1.drawn_x = mouse1.saved_x;
    mouse1.last_y = mouse1.drawn_y = mouse1.saved_y;
}

namespace {

// The pointer's own scratch: `temp` may hold an open menu's pictures while the
// pointer moves, so the save-under shifts and the composition happen here.
BITMAP *scratch = nullptr;

BITMAP *pointer_scratch()
{
    if (scratch && bitmap_color_depth(scratch) != bitmap_color_depth(mouse_bg)) {
        destroy_bitmap(scratch);
        scratch = nullptr;
    }
    if (!scratch) scratch = create_bitmap(DROP_W, DROP_H);
    return scratch;
}

void show(int x, int y, int w, int h) { blit(dblbuffer, screen, x, y, x, y, w, h); }

// A part of the save-under back onto the back buffer and the screen.
void put_back(int sx, int sy, int w, int h, int x, int y)
{
    blit(mouse_bg, dblbuffer, sx, sy, x, y, w, h);
    show(x, y, w, h);
}

// A part of the back buffer into the save-under.
void save_under(int x, int y, int w, int h, int sx, int sy) { blit(dblbuffer, mouse_bg, x, y, sx, sy, w, h); }

// Pointer picture over a clean copy of the save-under, into the back buffer
// and onto the screen.
void stamp(int x, int y)
{
    int w = mouse1.cursor_w, h = mouse1.cursor_h;
    BITMAP *s = pointer_scratch();
    blit(mouse_bg, s, 0, 0, 0, 0, w, h);
    if (!pointer_hidden) masked_blit(mouse, s, 0, 0, 0, 0, w, h);
    blit(s, dblbuffer, 0, 0, x, y, w, h);
    show(x, y, w, h);
}

// One axis of a pointer move: the picture at (cx, cy) goes by (dx, dy), exactly
// one of them nonzero. Only the uncovered strip, the newly covered strip and
// the picture itself are copied.
void move_along_axis(int &cx, int &cy, int dx, int dy)
{
    int w = mouse1.cursor_w, h = mouse1.cursor_h;
    bool vertical = dy != 0;
    int d = std::abs(vertical ? dy : dx);
    int extent = vertical ? h : w;
    bool forward = (vertical ? dy : dx) > 0;

    if (d > extent) {
        put_back(0, 0, w, h, cx, cy);
        cx += dx;
        cy += dy;
        save_under(cx, cy, w, h, 0, 0);
    } else {
        // Offsets of the strip the picture leaves and of the one it enters,
        // along the axis, inside the picture.
        int leave = forward ? 0 : extent - d;
        int enter = forward ? extent - d : 0;
        int sw = vertical ? w : d, sh = vertical ? d : h;
        int lx = vertical ? 0 : leave, ly = vertical ? leave : 0;
        int ex = vertical ? 0 : enter, ey = vertical ? enter : 0;

        put_back(lx, ly, sw, sh, cx + lx, cy + ly);

        // The rest of the save-under slides against the move.
        BITMAP *s = pointer_scratch();
        blit(mouse_bg, s, 0, 0, 0, 0, w, h);
        blit(s, mouse_bg, dx > 0 ? dx : 0, dy > 0 ? dy : 0, dx < 0 ? -dx : 0, dy < 0 ? -dy : 0, w - std::abs(dx),
             h - std::abs(dy));

        cx += dx;
        cy += dy;
        save_under(cx + ex, cy + ey, sw, sh, ex, ey);
    }
    stamp(cx, cy);
}

// The parts of the save-under outside the smaller arrow go back to the scene.
void leave_drop_arrow()
{
    int x = mouse1.drawn_x, y = mouse1.drawn_y;
    put_back(ARROW_W, 0, DROP_W - ARROW_W, DROP_H, x + ARROW_W, y);
    put_back(0, ARROW_H, DROP_W, DROP_H - ARROW_H, x, y + ARROW_H);
}

// The arrow covers more than the cell arrow: the save-under grows from the scene.
void leave_cell_arrow()
{
    int x = mouse1.drawn_x, y = mouse1.drawn_y;
    save_under(x + CELL_ARROW_W, y, ARROW_W - CELL_ARROW_W, ARROW_H, CELL_ARROW_W, 0);
    save_under(x, y + CELL_ARROW_H, ARROW_W, ARROW_H - CELL_ARROW_H, 0, CELL_ARROW_H);
}

void load_picture(DATAFILE *dat, int object, int w, int h) { blit(dat_bitmap(dat, object), mouse, 0, 0, 0, 0, w, h); }

void become_arrow(DATAFILE *dat)
{
    mouse1.cursor_h = ARROW_H;
    mouse1.cursor_w = ARROW_W;
    load_picture(dat, OBJ_POINTER_ARROW, ARROW_W, ARROW_H);
}

// Part of the pointer's picture inside the screen rectangle (x, y, w, h):
// its screen corner (sx, sy) and size; false when they do not meet.
bool pointer_part(int x, int y, int w, int h, int &sx, int &sy, int &ow, int &oh)
{
    const PointerRecord &m = mouse1;
    int l = m.saved_x > x ? m.saved_x : x, t = m.saved_y > y ? m.saved_y : y;
    int r = m.saved_x + m.cursor_w < x + w ? m.saved_x + m.cursor_w : x + w;
    int b = m.saved_y + m.cursor_h < y + h ? m.saved_y + m.cursor_h : y + h;
    sx = l;
    sy = t;
    ow = r - l;
    oh = b - t;
    return ow > 0 && oh > 0;
}

void vline_up(BITMAP *b, int x, int from_y, int to_y, int c) { line(b, x, from_y, x, to_y, c); }

}  // namespace

void build_cursor_pictures(DATAFILE *dat)
{
    int white = colour[COLOUR_WHITE], black = colour[COLOUR_BLACK], mask = colour[COLOUR_MASK];

    rectfill(mouse, 0, 0, 12, 21, white);
    line(mouse, 1, 1, 1, 15, black);
    line(mouse, 1, 1, 10, 10, black);
    line(mouse, 10, 11, 7, 11, black);
    line(mouse, 7, 11, 10, 18, black);
    line(mouse, 8, 19, 9, 19, black);
    line(mouse, 5, 13, 7, 18, black);
    line(mouse, 1, 15, 4, 12, black);
    triangle(mouse, 1, 0, 11, 0, 11, 10, mask);
    line(mouse, 0, 0, 0, 20, mask);
    line(mouse, 11, 0, 11, 20, mask);
    const int lower_left[] = {16, 15, 14, 13, 15, 17, 19};
    for (int i = 0; i < 7; i++) vline_up(mouse, 1 + i, 20, lower_left[i], mask);
    line(mouse, 10, 19, 10, 20, mask);
    const int right_side[] = {12, 14, 16};
    for (int i = 0; i < 3; i++) line(mouse, 8 + i, 12, 8 + i, right_side[i], mask);
    // The drawing stands one column too far right: rotate it left by one.
    blit(mouse, temp, 1, 0, 0, 0, ARROW_W - 1, ARROW_H);
    blit(mouse, temp, 0, 0, ARROW_W - 1, 0, 1, ARROW_H);
    blit(temp, mouse, 0, 0, 0, 0, ARROW_W, ARROW_H);
    blit(temp, dat_bitmap(dat, OBJ_POINTER_ARROW), 0, 0, 0, 0, ARROW_W, ARROW_H);

    BITMAP *drop = dat_bitmap(dat, OBJ_POINTER_DROP);
    rectfill(drop, 0, 0, 2, 12, mask);
    rectfill(drop, 11, 0, 13, 12, mask);
    const int head_top[] = {17, 19, 21, 23, 25};
    for (int i = 0; i < 5; i++) {
        vline_up(drop, i, 26, head_top[i], mask);
        vline_up(drop, 13 - i, 26, head_top[i], mask);
    }
    putpixel(drop, 5, 26, mask);
    putpixel(drop, 8, 26, mask);

    BITMAP *cell = dat_bitmap(dat, OBJ_POINTER_CELL);
    rectfill(cell, 0, 6, 2, 18, mask);
    rectfill(cell, 6, 6, 8, 18, mask);
    line(cell, 3, 0, 0, 3, mask);
    line(cell, 2, 0, 0, 2, mask);
    line(cell, 1, 0, 0, 1, mask);
    putpixel(cell, 0, 0, mask);
    line(cell, 5, 0, 8, 3, mask);
    line(cell, 6, 0, 8, 2, mask);
    line(cell, 7, 0, 8, 1, mask);
    putpixel(cell, 8, 0, mask);
}

// The pointer left the window: the scene goes back where the picture stood;
// it came back: the picture is drawn there again, and the move below takes
// it to where the pointer came in.
static void follow_the_window(const PointerRecord &m)
{
    const bool hide = !pointer_in_window();
    if (hide == pointer_hidden) return;
    pointer_hidden = hide;
    if (pointer_state.pointer_unshown == 1) return;  // nothing drawn yet
    if (hide)
        put_back(0, 0, m.cursor_w, m.cursor_h, m.drawn_x, m.drawn_y);
    else
        stamp(m.drawn_x, m.drawn_y);
}

void draw_mouse(DATAFILE *dat)
{
    PointerRecord &m = mouse1;
    follow_the_window(m);
    m.moved_x = m.moved_y = 0;
    m.saved_x = m.x = pointer_x();
    m.saved_y = m.y = pointer_y();
    const int *a = pointer_state.arrow_stay_area;

    if (flag.cursor_shape == CURSOR_DROP_ARROW) {
        m.saved_x -= 7;
        m.saved_y = m.saved_y - m.cursor_h + 1;
        if (m.x <= a[0] || m.x >= a[1] || m.y <= a[2] || m.y >= a[3]) {
            return_to_arrow(dat);
            flag.drop_cursor_armed = 1;
            flag.cursor_shape = CURSOR_ARROW;
            flag.drop_target = DROP_NONE;
        }
    }
    if (flag.cursor_shape == CURSOR_CELL_ARROW) {
        m.saved_x -= 4;
        if (m.x < a[0] || m.x >= a[1] || m.y <= a[2] || m.y >= a[3]) {
            const int cell = cell_target_at ? cell_target_at(m.x, m.y) : -1;
            if (cell >= 0) {
                const CellRect &c = cell_rect[cell];
                pointer_state.arrow_stay_area[0] = c.x;
                pointer_state.arrow_stay_area[1] = c.x + c.w;
                pointer_state.arrow_stay_area[2] = c.y;
                pointer_state.arrow_stay_area[3] = c.y + c.h;
                global.target_cell = cell;
            } else {
                return_to_arrow(dat);
                flag.cell_cursor_armed = 1;
                flag.drop_target = DROP_NONE;
                flag.cursor_shape = CURSOR_ARROW;
            }
        }
    }

    if (pointer_state.pointer_unshown == 1) {
        m.last_x = m.drawn_x = m.saved_x;
        m.last_y = m.drawn_y = m.saved_y;
        pointer_on(dblbuffer, m.saved_x, m.saved_y, m.cursor_w, m.cursor_h);
        show(m.saved_x, m.saved_y, m.cursor_w, m.cursor_h);
        pointer_state.pointer_unshown = 0;
    }

    if (m.saved_x != m.last_x) {
        m.drawn_x = m.last_x;
        m.dir_x = m.last_x < m.saved_x ? 2 : 1;
        m.last_x = m.saved_x;
    }
    if (m.saved_y != m.last_y) {
        m.drawn_y = m.last_y;
        m.dir_y = m.saved_y < m.last_y ? 3 : 4;
        m.last_y = m.saved_y;
    }
    m.moved_y = m.saved_y - m.drawn_y;
    m.moved_x = m.saved_x - m.drawn_x;

    if (global.cursor_tracking == 1) {
        int cx = m.drawn_x, cy = m.drawn_y;
        // Down and right first, left and up last: one axis at a time.
        if (m.dir_y == 4) {
            move_along_axis(cx, cy, 0, m.moved_y);
            m.drawn_y = m.saved_y;
        }
        if (m.dir_x == 2) {
            move_along_axis(cx, cy, m.moved_x, 0);
            m.drawn_x = m.saved_x;
        }
        if (m.dir_x == 1) {
            move_along_axis(cx, cy, m.moved_x, 0);
            m.drawn_x = m.saved_x;
        }
        if (m.dir_y == 3) {
            move_along_axis(cx, cy, 0, m.moved_y);
            m.drawn_y = m.saved_y;
        }
    }
    m.dir_x = m.dir_y = 0;
}

void pointer_off(BITMAP *b, int x, int y, int w, int h, int ox, int oy)
{
    int sx, sy, ow, oh;
    if (!pointer_part(x, y, w, h, sx, sy, ow, oh)) return;
    blit(mouse_bg, b, sx - mouse1.saved_x, sy - mouse1.saved_y, sx - ox, sy - oy, ow, oh);
}

void pointer_on(BITMAP *b, int x, int y, int w, int h, int ox, int oy)
{
    int sx, sy, ow, oh;
    if (!pointer_part(x, y, w, h, sx, sy, ow, oh)) return;
    int px = sx - mouse1.saved_x, py = sy - mouse1.saved_y;
    blit(b, mouse_bg, sx - ox, sy - oy, px, py, ow, oh);
    if (!pointer_hidden) masked_blit(mouse, b, px, py, sx - ox, sy - oy, ow, oh);
}

void restamp_cursor()
{
    PointerRecord &m = mouse1;
    pointer_on(dblbuffer, m.saved_x, m.saved_y, m.cursor_w, m.cursor_h);
    show(m.saved_x, m.saved_y, m.cursor_w, m.cursor_h);
    // The picture now stands here; a first draw_mouse must not save it as scene.
    m.last_x = m.drawn_x = m.saved_x;
    m.last_y = m.drawn_y = m.saved_y;
    pointer_state.pointer_unshown = 0;
}

void return_to_arrow(DATAFILE *dat)
{
    if (mouse1.cursor_h == DROP_H)
        leave_drop_arrow();
    else if (mouse1.cursor_h == CELL_ARROW_H)
        leave_cell_arrow();
    else
        return;
    become_arrow(dat);
}

void change_mouse_cursor(DATAFILE *dat)
{
    return_to_arrow(dat);
    flag.cell_cursor_armed = 1;
    flag.drop_target = DROP_NONE;
    flag.cursor_shape = CURSOR_ARROW;
    draw_mouse(dat);
    global.card_selected = 0;
}

void switch_to_drop_arrow(DATAFILE *dat, int widget)
{
    const Widget &t = form[widget];
    mouse1.cursor_h = DROP_H;
    mouse1.cursor_w = DROP_W;
    flag.cursor_shape = CURSOR_DROP_ARROW;
    pointer_state.arrow_stay_area[0] = t.x;
    pointer_state.arrow_stay_area[1] = t.x + t.w;
    pointer_state.arrow_stay_area[2] = screen_layout.FOCUS_Y;
    pointer_state.arrow_stay_area[3] = t.y + t.h;
    int x = mouse1.saved_x, y = mouse1.saved_y;
    save_under(x + ARROW_W, y, DROP_W - ARROW_W, DROP_H, ARROW_W, 0);
    save_under(x, y + ARROW_H, DROP_W, DROP_H - ARROW_H, 0, ARROW_H);
    load_picture(dat, OBJ_POINTER_DROP, DROP_W, DROP_H);
    flag.drop_cursor_armed = 0;
    global.target_widget = widget;
    flag.drop_target = DROP_COLUMN;
}

void switch_to_cell_arrow(DATAFILE *dat, int cell)
{
    const CellRect &c = cell_rect[cell];
    mouse1.cursor_h = CELL_ARROW_H;
    mouse1.cursor_w = CELL_ARROW_W;
    flag.cursor_shape = CURSOR_CELL_ARROW;
    pointer_state.arrow_stay_area[0] = c.x;
    pointer_state.arrow_stay_area[1] = c.x + c.w;
    pointer_state.arrow_stay_area[2] = c.y;
    pointer_state.arrow_stay_area[3] = c.y + c.h;
    int x = mouse1.saved_x, y = mouse1.saved_y;
    put_back(CELL_ARROW_W, 0, ARROW_W - CELL_ARROW_W, ARROW_H, x + CELL_ARROW_W, y);
    put_back(0, CELL_ARROW_H, ARROW_W, ARROW_H - CELL_ARROW_H, x, y + CELL_ARROW_H);
    load_picture(dat, OBJ_POINTER_CELL, CELL_ARROW_W, CELL_ARROW_H);
    flag.cell_cursor_armed = 0;
    flag.drop_target = DROP_CELL;
    global.target_cell = cell;
}
