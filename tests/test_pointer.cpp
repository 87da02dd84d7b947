// The software pointer: its pictures, its moves over the back buffer with the
// save-under, the redraw pair under it, and the shape changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cards.h"
#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"

namespace {

struct Box {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class Pointer : public ::testing::TestWithParam<int> {
protected:
    DATAFILE *dat = nullptr;
    BITMAP *scene = nullptr;
    int sentinel = 0;

    void SetUp() override
    {
        dat = harness_boot('N', GetParam());
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        scene = create_bitmap(800, 600);
        paint_pattern(scene, 0);
        blit(scene, dblbuffer, 0, 0, 0, 0, 800, 600);
        blit(scene, screen, 0, 0, 0, 0, 800, 600);
        sentinel = makecol(255, 255, 0);
        pointer_state.pointer_unshown = 1;
        place(200, 200);
        draw_mouse(dat);
    }
    void TearDown() override
    {
        if (scene) destroy_bitmap(scene);
    }

    void place(int x, int y)
    {
        mouse_x = x;
        mouse_y = y;
    }

    // Paints the screen with a colour the game never draws: after the next
    // call, every pixel that differs from it was copied to the screen.
    void mark_screen() { clear_to_color(screen, sentinel); }

    std::vector<Box> copied_boxes_expected;

    // The invariant: back buffer = scene with the picture at (saved_x,
    // saved_y), save-under = the scene under the picture, and the screen shows
    // the back buffer wherever it was written.
    void expect_exact(const std::string &what, bool screen_marked = false)
    {
        const PointerRecord &m = mouse1;
        BITMAP *want = create_bitmap(800, 600);
        blit(scene, want, 0, 0, 0, 0, 800, 600);
        masked_blit(mouse, want, 0, 0, m.saved_x, m.saved_y, m.cursor_w, m.cursor_h);
        int bad_back = 0, bad_under = 0, bad_screen = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) {
                if (getpixel(dblbuffer, x, y) != getpixel(want, x, y)) bad_back++;
                int s = getpixel(screen, x, y);
                if (!(screen_marked && s == sentinel) && s != getpixel(dblbuffer, x, y)) bad_screen++;
            }
        for (int y = 0; y < m.cursor_h; y++)
            for (int x = 0; x < m.cursor_w; x++) {
                int sx = m.saved_x + x, sy = m.saved_y + y;
                if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600) continue;
                if (getpixel(mouse_bg, x, y) != getpixel(scene, sx, sy)) bad_under++;
            }
        destroy_bitmap(want);
        EXPECT_EQ(bad_back, 0) << what << ": back buffer pixels wrong";
        EXPECT_EQ(bad_under, 0) << what << ": save-under pixels wrong";
        EXPECT_EQ(bad_screen, 0) << what << ": screen differs from the back buffer";
        EXPECT_EQ(m.drawn_x, m.saved_x) << what;
        EXPECT_EQ(m.drawn_y, m.saved_y) << what;
    }

    // Exactly the pixels inside the given boxes reached the screen.
    void expect_screen_written(const std::vector<Box> &boxes, const std::string &what)
    {
        int extra = 0, missing = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) {
                bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const Box &b) { return b.has(x, y); });
                bool written = getpixel(screen, x, y) != sentinel;
                if (written && !inside) extra++;
                if (!written && inside) missing++;
            }
        EXPECT_EQ(extra, 0) << what << ": pixels copied outside the pointer's places";
        EXPECT_EQ(missing, 0) << what << ": pointer places not copied";
    }
};

struct Move {
    const char *name;
    int dx, dy;
};

// Where the 11x20 arrow stands after each axis step: down, right, left, up.
std::vector<Box> arrow_path(int x, int y, int dx, int dy)
{
    std::vector<Box> path{{x, y, 11, 20}};
    if (dy > 0) path.push_back({x, y += dy, 11, 20});
    if (dx != 0) path.push_back({x += dx, y, 11, 20});
    if (dy < 0) path.push_back({x, y += dy, 11, 20});
    return path;
}

TEST_P(Pointer, FirstCallShowsTheArrowAtThePointer)
{
    EXPECT_EQ(mouse1.saved_x, 200);
    EXPECT_EQ(mouse1.saved_y, 200);
    EXPECT_EQ(pointer_state.pointer_unshown, 0);
    expect_exact("first draw");
}

TEST_P(Pointer, StillPointerDrawsNothing)
{
    mark_screen();
    draw_mouse(dat);
    EXPECT_EQ(mouse1.moved_x, 0);
    EXPECT_EQ(mouse1.moved_y, 0);
    expect_screen_written({}, "still");
}

TEST_P(Pointer, EveryMoveKeepsBackBufferAndSaveUnderExact)
{
    const Move moves[] = {
        {"3 right", 3, 0},
        {"3 left", -3, 0},
        {"3 down", 0, 3},
        {"3 up", 0, -3},
        {"1 right", 1, 0},
        {"down-right", 3, 3},
        {"up-left", -3, -3},
        {"down-left", -4, 6},
        {"up-right", 5, -7},
        {"30 right (jump)", 30, 0},
        {"11 left (= width)", -11, 0},
        {"12 left (jump)", -12, 0},
        {"20 down (= height)", 0, 20},
        {"21 down (jump)", 0, 21},
        {"far diagonal", 140, -90},
        {"10 right, 25 up", 10, -25},
    };
    for (const Move &mv : moves) {
        int x = mouse1.saved_x, y = mouse1.saved_y;
        mark_screen();
        place(x + mv.dx, y + mv.dy);
        draw_mouse(dat);
        EXPECT_EQ(mouse1.moved_x, mv.dx) << mv.name;
        EXPECT_EQ(mouse1.moved_y, mv.dy) << mv.name;
        expect_exact(mv.name, true);
        expect_screen_written(arrow_path(x, y, mv.dx, mv.dy), mv.name);
        EXPECT_EQ(mouse1.dir_x, 0);
        EXPECT_EQ(mouse1.dir_y, 0);
    }
}

TEST_P(Pointer, DownAndRightGoesDownFirstUpAndLeftGoesLeftFirst)
{
    // Down first: the arrow stands once at (200, 203), never at (203, 200).
    mark_screen();
    place(203, 203);
    draw_mouse(dat);
    EXPECT_EQ(getpixel(screen, 213, 200), sentinel) << "a right-first move would copy (213, 200)";
    EXPECT_NE(getpixel(screen, 200, 222), sentinel) << "the down step copies (200, 222)";
    // Left first: the arrow stands once at (200, 203), never at (203, 200).
    mark_screen();
    place(200, 200);
    draw_mouse(dat);
    EXPECT_NE(getpixel(screen, 200, 222), sentinel) << "the left step copies (200, 222)";
    EXPECT_EQ(getpixel(screen, 213, 200), sentinel) << "an up-first move would copy (213, 200)";
    expect_exact("back home", true);
}

TEST_P(Pointer, ScreenEdgesKeepTheSaveUnderAligned)
{
    const int spots[][2] = {{0, 0}, {795, 300}, {799, 599}, {3, 590}, {400, 0}, {200, 200}};
    for (const auto &s : spots) {
        place(s[0], s[1]);
        draw_mouse(dat);
        expect_exact("edge " + std::to_string(s[0]) + "," + std::to_string(s[1]));
    }
}

TEST_P(Pointer, TrackingOffReadsThePointerButLeavesThePicture)
{
    global.cursor_tracking = 0;
    mark_screen();
    place(230, 210);
    draw_mouse(dat);
    EXPECT_EQ(mouse1.x, 230);
    EXPECT_EQ(mouse1.moved_x, 30);
    EXPECT_EQ(mouse1.moved_y, 10);
    expect_screen_written({}, "tracking off");
    global.cursor_tracking = 1;
}

// A rectangle repainted through pointer_off / pointer_on while the pointer
// half lies over it: in place on the back buffer, and in a picture of the
// rectangle (origin at its corner) that is copied to the back buffer after.
TEST_P(Pointer, RedrawUnderThePointerKeepsItWhole)
{
    const Box r{300, 300, 40, 30};
    struct Spot {
        const char *name;
        int x, y;
    };
    const Spot spots[] = {
        {"left half out", 295, 310},   {"top half out", 310, 290},    {"right half out", 335, 305},
        {"bottom half out", 320, 320}, {"top-left corner", 292, 285}, {"inside", 310, 305},
        {"outside", 250, 250},
    };
    int seed = 1;
    for (bool in_place : {true, false}) {
        for (const Spot &s : spots) {
            const std::string name = std::string(in_place ? "in place, " : "picture, ") + s.name;
            place(s.x, s.y);
            draw_mouse(dat);
            BITMAP *b = in_place ? dblbuffer : temp;
            const int ox = in_place ? 0 : r.x, oy = in_place ? 0 : r.y;
            if (!in_place) {
                clear_to_color(temp, sentinel);
                blit(dblbuffer, temp, r.x, r.y, 0, 0, r.w, r.h);
            }
            BITMAP *under_before = create_bitmap(mouse_bg->w, mouse_bg->h);
            blit(mouse_bg, under_before, 0, 0, 0, 0, mouse_bg->w, mouse_bg->h);
            pointer_off(b, r.x, r.y, r.w, r.h, ox, oy);
            int bad = 0, beside = 0, under_changed = 0;
            for (int y = 0; y < r.h; y++)
                for (int x = 0; x < r.w; x++)
                    if (getpixel(b, r.x - ox + x, r.y - oy + y) != getpixel(scene, r.x + x, r.y + y)) bad++;
            EXPECT_EQ(bad, 0) << name << ": pointer_off left pointer pixels in the rectangle";
            // Beside the rectangle the pointer is left where it stands.
            const PointerRecord &m = mouse1;
            for (int y = 0; y < m.cursor_h; y++)
                for (int x = 0; x < m.cursor_w; x++) {
                    int sx = m.saved_x + x, sy = m.saved_y + y;
                    if (getpixel(mouse_bg, x, y) != getpixel(under_before, x, y)) under_changed++;
                    if (r.has(sx, sy)) continue;
                    if (in_place && getpixel(dblbuffer, sx, sy) == getpixel(scene, sx, sy) &&
                        getpixel(mouse, x, y) != colour[COLOUR_MASK])
                        beside++;
                    if (!in_place && sx - ox >= 0 && sy - oy >= 0 && getpixel(temp, sx - ox, sy - oy) != sentinel)
                        beside++;
                }
            EXPECT_EQ(beside, 0) << name << ": pointer_off wrote outside the rectangle";
            EXPECT_EQ(under_changed, 0) << name << ": pointer_off changed the save-under";
            destroy_bitmap(under_before);

            // Repaint the rectangle with new content, as the bevel painter would.
            BITMAP *fresh = create_bitmap(r.w, r.h);
            paint_pattern(fresh, 40 * seed++);
            blit(fresh, b, 0, 0, r.x - ox, r.y - oy, r.w, r.h);
            blit(fresh, scene, 0, 0, r.x, r.y, r.w, r.h);
            destroy_bitmap(fresh);
            pointer_on(b, r.x, r.y, r.w, r.h, ox, oy);
            if (!in_place) blit(temp, dblbuffer, 0, 0, r.x, r.y, r.w, r.h);
            blit(dblbuffer, screen, r.x, r.y, r.x, r.y, r.w, r.h);
            expect_exact(name);

            // Moving off leaves no trace of the old picture on either side of the edge.
            place(500, 500);
            draw_mouse(dat);
            expect_exact(name + ", moved away");
        }
    }
}

// The pointer hanging past the screen's corner: the pair works on the part
// on the screen, and the picture moves off cleanly afterwards.
TEST_P(Pointer, RedrawAtTheScreensCornerKeepsThePointerWhole)
{
    place(795, 592);
    draw_mouse(dat);
    const Box r{780, 580, 20, 20};
    pointer_off(dblbuffer, r.x, r.y, r.w, r.h);
    BITMAP *fresh = create_bitmap(r.w, r.h);
    paint_pattern(fresh, 99);
    blit(fresh, dblbuffer, 0, 0, r.x, r.y, r.w, r.h);
    blit(fresh, scene, 0, 0, r.x, r.y, r.w, r.h);
    destroy_bitmap(fresh);
    pointer_on(dblbuffer, r.x, r.y, r.w, r.h);
    blit(dblbuffer, screen, r.x, r.y, r.x, r.y, r.w, r.h);
    expect_exact("at the corner");
    place(600, 400);
    draw_mouse(dat);
    expect_exact("moved away from the corner");
}

// A scene pixel in the mask colour under the pointer reaches the save-under:
// the pointer moving off shows it again.
TEST_P(Pointer, PointerOnKeepsMaskColouredScene)
{
    place(300, 300);
    draw_mouse(dat);
    const Box r{290, 290, 40, 40};
    rectfill(dblbuffer, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, colour[COLOUR_MASK]);
    rectfill(scene, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, colour[COLOUR_MASK]);
    pointer_on(dblbuffer, r.x, r.y, r.w, r.h);
    blit(dblbuffer, screen, r.x, r.y, r.x, r.y, r.w, r.h);
    expect_exact("mask-coloured rectangle");
    place(500, 500);
    draw_mouse(dat);
    expect_exact("moved off the mask-coloured rectangle");
}

TEST_P(Pointer, RestampAfterFullRedraw)
{
    paint_pattern(scene, 77);
    blit(scene, dblbuffer, 0, 0, 0, 0, 800, 600);
    blit(scene, screen, 0, 0, 0, 0, 800, 600);
    restamp_cursor();
    expect_exact("restamped");
    place(260, 240);
    draw_mouse(dat);
    expect_exact("moved after restamp");
}

TEST_P(Pointer, ArrowPictureShape)
{
    // Black outline, white body, mask around: a few telling pixels.
    struct Px {
        int x, y, c;
    };
    const Px px[] = {{0, 0, 7},  {0, 1, 1}, {0, 2, 1},  {1, 2, 1},  {1, 3, 2},   {0, 14, 1}, {10, 0, 7},
                     {9, 10, 1}, {4, 8, 2}, {6, 16, 2}, {7, 19, 1}, {10, 19, 7}, {10, 5, 7}};
    for (const Px &p : px) EXPECT_EQ(getpixel(mouse, p.x, p.y), colour[p.c]) << p.x << "," << p.y;
    // Object 74 keeps the arrow for every return to it.
    int diff = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 11; x++)
            if (getpixel(dat_bitmap(dat, OBJ_POINTER_ARROW), x, y) != getpixel(mouse, x, y)) diff++;
    EXPECT_EQ(diff, 0);
}

TEST_P(Pointer, DropAndCellPicturesAreTrimmed)
{
    BITMAP *drop = dat_bitmap(dat, OBJ_POINTER_DROP), *cell = dat_bitmap(dat, OBJ_POINTER_CELL);
    const int mask = colour[7];
    // Outside the shaft and the head: mask; the tip rows: 4 and 2 pixels wide.
    EXPECT_EQ(getpixel(drop, 2, 5), mask);
    EXPECT_EQ(getpixel(drop, 11, 12), mask);
    EXPECT_NE(getpixel(drop, 3, 5), mask);
    EXPECT_NE(getpixel(drop, 0, 15), mask);
    for (int x = 0; x < 14; x++) {
        EXPECT_EQ(getpixel(drop, x, 25) != mask, x >= 5 && x <= 8) << "row 25, x " << x;
        EXPECT_EQ(getpixel(drop, x, 26) != mask, x >= 6 && x <= 7) << "row 26, x " << x;
    }
    for (int x = 0; x < 9; x++) {
        EXPECT_EQ(getpixel(cell, x, 0) != mask, x == 4) << "tip row, x " << x;
        EXPECT_EQ(getpixel(cell, x, 10) != mask, x >= 3 && x <= 5) << "shaft, x " << x;
    }
}

// The drop arrow: switched in place, it moves by (-7, -26) at the next frame,
// stays inside its column and gives way to the arrow on the edge.
TEST_P(Pointer, DropArrowLifecycle)
{
    form[3] = Widget{};
    form[3].x = 150;
    form[3].y = 250;
    form[3].w = 71;
    form[3].h = 96;
    widget_count = std::max(widget_count, 4);
    screen_layout.FOCUS_Y = 133;
    flag.drop_cursor_armed = 1;
    switch_to_drop_arrow(dat, 3);
    EXPECT_EQ(flag.cursor_shape, CURSOR_DROP_ARROW);
    EXPECT_EQ(flag.drop_target, DROP_COLUMN);
    EXPECT_EQ(flag.drop_cursor_armed, 0);
    EXPECT_EQ(global.target_widget, 3);
    EXPECT_EQ(pointer_state.arrow_stay_area[0], 150);
    EXPECT_EQ(pointer_state.arrow_stay_area[1], 221);
    EXPECT_EQ(pointer_state.arrow_stay_area[2], 133);
    EXPECT_EQ(pointer_state.arrow_stay_area[3], 346);

    draw_mouse(dat);  // the pointer stands still at (200, 200)
    EXPECT_EQ(mouse1.moved_x, -7);
    EXPECT_EQ(mouse1.moved_y, -26);
    EXPECT_EQ(mouse1.saved_x, 193);
    EXPECT_EQ(mouse1.saved_y, 174);
    expect_exact("drop arrow shown");

    const int inside[][2] = {{151, 134}, {220, 345}, {180, 300}, {205, 210}};
    for (const auto &p : inside) {
        place(p[0], p[1]);
        draw_mouse(dat);
        EXPECT_EQ(flag.cursor_shape, CURSOR_DROP_ARROW) << p[0] << "," << p[1];
        expect_exact("drop arrow moved");
    }
    place(221, 300);  // on the right edge: back to the arrow
    draw_mouse(dat);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
    EXPECT_EQ(flag.drop_cursor_armed, 1);
    EXPECT_EQ(flag.drop_target, DROP_NONE);
    EXPECT_EQ(mouse1.cursor_w, 11);
    EXPECT_EQ(mouse1.cursor_h, 20);
    // This frame the arrow still stands at the old offset ...
    EXPECT_EQ(mouse1.saved_x, 214);
    EXPECT_EQ(mouse1.saved_y, 274);
    expect_exact("arrow at the old offset");
    draw_mouse(dat);  // ... and from the next one at the pointer.
    EXPECT_EQ(mouse1.saved_x, 221);
    EXPECT_EQ(mouse1.saved_y, 300);
    expect_exact("arrow back at the pointer");
}

// The cell arrow: neighbouring listed cells keep it, anywhere else ends it.
TEST_P(Pointer, CellArrowLifecycle)
{
    for (int i = 0; i < 2; i++) {
        set_free_cell(i, NO_CARD);
        cell_rect[i] = CellRect{4 + 72 * i, 23, 72, 96};
    }
    drop_targets.target_cell_count = 2;
    drop_targets.target_cells[1] = 0;
    drop_targets.target_cells[2] = 1;
    place(40, 60);
    draw_mouse(dat);
    switch_to_cell_arrow(dat, 0);
    EXPECT_EQ(flag.cursor_shape, CURSOR_CELL_ARROW);
    EXPECT_EQ(flag.drop_target, DROP_CELL);
    EXPECT_EQ(global.target_cell, 0);
    draw_mouse(dat);
    EXPECT_EQ(mouse1.moved_x, -4);
    EXPECT_EQ(mouse1.moved_y, 0);
    expect_exact("cell arrow shown");

    place(4, 60);  // the left edge column still belongs to the cell
    draw_mouse(dat);
    EXPECT_EQ(flag.cursor_shape, CURSOR_CELL_ARROW);
    EXPECT_EQ(global.target_cell, 0);
    place(76, 60);  // the next listed cell
    draw_mouse(dat);
    EXPECT_EQ(flag.cursor_shape, CURSOR_CELL_ARROW);
    EXPECT_EQ(global.target_cell, 1);
    EXPECT_EQ(pointer_state.arrow_stay_area[0], 76);
    expect_exact("cell arrow in the next cell");

    place(100, 119);  // on the cell's bottom edge: no listed cell
    draw_mouse(dat);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
    EXPECT_EQ(flag.cell_cursor_armed, 1);
    EXPECT_EQ(flag.drop_target, DROP_NONE);
    expect_exact("arrow at the old offset");
    draw_mouse(dat);
    expect_exact("arrow back");
}

// The cell arrow moves only between the cells the selected card may go to:
// an empty cell that is not listed turns it back into the arrow.
TEST_P(Pointer, CellArrowLeavesForAnUnlistedCell)
{
    for (int i = 0; i < 3; i++) {
        set_free_cell(i, NO_CARD);
        cell_rect[i] = CellRect{4 + 72 * i, 23, 72, 96};
    }
    drop_targets.target_cell_count = 2;
    drop_targets.target_cells[1] = 0;
    drop_targets.target_cells[2] = 2;
    place(40, 60);
    draw_mouse(dat);
    switch_to_cell_arrow(dat, 0);
    draw_mouse(dat);
    place(100, 60);  // cell 1: empty, not listed
    draw_mouse(dat);
    EXPECT_EQ(flag.cursor_shape, 0);
    EXPECT_EQ(flag.drop_target, 0);
    EXPECT_EQ(global.target_cell, 0);
    expect_exact("arrow over the unlisted cell");
}
TEST_P(Pointer, ChangeMouseCursorReturnsFromEitherShape)
{
    form[3] = Widget{};
    form[3].x = 150;
    form[3].y = 250;
    form[3].w = 71;
    form[3].h = 96;
    set_free_cell(0, NO_CARD);
    cell_rect[0] = CellRect{4, 23, 72, 96};
    for (int shape : {CURSOR_DROP_ARROW, CURSOR_CELL_ARROW}) {
        place(shape == CURSOR_DROP_ARROW ? 180 : 40, shape == CURSOR_DROP_ARROW ? 300 : 60);
        draw_mouse(dat);
        if (shape == CURSOR_DROP_ARROW)
            switch_to_drop_arrow(dat, 3);
        else
            switch_to_cell_arrow(dat, 0);
        draw_mouse(dat);
        global.card_selected = 1;
        change_mouse_cursor(dat);
        EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW) << shape;
        EXPECT_EQ(flag.cell_cursor_armed, 1);
        EXPECT_EQ(flag.drop_target, DROP_NONE);
        EXPECT_EQ(global.card_selected, 0);
        EXPECT_EQ(mouse1.cursor_w, 11);
        EXPECT_EQ(mouse1.cursor_h, 20);
        EXPECT_EQ(mouse1.saved_x, mouse1.x) << "arrow stands at the pointer at once";
        expect_exact(shape == 1 ? "from the drop arrow" : "from the cell arrow");
        place(500, 420);
        draw_mouse(dat);
        expect_exact("moved away afterwards");
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Pointer, ::testing::Values(24, 16),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "bit"; });

}  // namespace
