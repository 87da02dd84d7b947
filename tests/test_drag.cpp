// Dragging a dialog by its title bar: each step moves only strips, the
// pointer and the table under the dialog stay right, and the title bar
// stays between the menu bar and the status bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/controls.h"
#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/drag.h"

namespace {

BITMAP *table = nullptr;  // the table before the dialog opened, without the pointer
DATAFILE *dat = nullptr;

BITMAP *copy_of(BITMAP *b)
{
    BITMAP *c = create_bitmap(b->w, b->h);
    blit(b, c, 0, 0, 0, 0, b->w, b->h);
    return c;
}

// The back buffer as it would be without the pointer.
BITMAP *without_pointer()
{
    BITMAP *c = copy_of(dblbuffer);
    blit(mouse_bg, c, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    return c;
}

void pointer_to(int x, int y)
{
    set_pointer(x, y);
    draw_mouse(dat);
}

// A fresh start: no dialog left over from the test before.
DATAFILE *boot(char layout)
{
    DATAFILE *d = harness_boot(layout);
    BITMAP **forms[] = {&form1, &form2, &form3};
    for (BITMAP **b : forms) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
    dialog_record = -1;
    return d;
}

// Boots, deals game 1 and opens a w x h dialog at (x, y) with the pointer at
// (x + gx, y + gy), then presses there to start the drag.
void open_and_grab(char layout, int x, int y, int w, int h, int gx, int gy)
{
    dat = boot(layout);
    deal_game(1);
    pointer_to(x + gx, y + gy);
    if (table) destroy_bitmap(table);
    table = without_pointer();
    create_a_form(dat, x, y, w, h);
    paint_pattern(form1);
    show_dialog();
    global.dialog_kind = DIALOG_NONE;
    start_drag(mouse1.x, mouse1.y);
}

void step_to(int px, int py)
{
    pointer_to(px, py);
    drag_open_dialog();
}

// Everything that must hold between two steps, for the dialog now at (X, Y).
void expect_whole(const char *when)
{
    SCOPED_TRACE(when);
    const Widget &d = form[dialog_record];
    const int X = d.x, Y = d.y, W = d.w, H = d.h;
    const int L = drag_limit();
    BITMAP *bare = copy_of(table);
    blit(form1, bare, 0, 0, X, Y, W, Y + H >= L ? L - Y : H);
    BITMAP *seen = copy_of(bare);
    masked_blit(mouse, seen, 0, 0, X + dialog_move.dialog_grab_x, Y + dialog_move.dialog_grab_y, 11, 20);

    std::string at;
    EXPECT_EQ(differences_in(dblbuffer, seen, 0, 0, 800, 600, &at), 0) << "back buffer, first at " << at;
    EXPECT_EQ(differences_in(screen, seen, 0, 0, 800, 600, &at), 0) << "screen, first at " << at;
    // The save-under holds what the pointer covers.
    int bad = 0;
    for (int j = 0; j < 20; j++)
        for (int i = 0; i < 11; i++) {
            int x = X + dialog_move.dialog_grab_x + i, y = Y + dialog_move.dialog_grab_y + j;
            if (x < 800 && y < 600 && getpixel(mouse_bg, i, j) != getpixel(bare, x, y)) bad++;
        }
    EXPECT_EQ(bad, 0) << "save-under";
    // form2 holds the table under the dialog's place.
    bad = 0;
    for (int j = 0; j < H; j++)
        for (int i = 0; i < W; i++)
            if (X + i < 800 && Y + j < 600 && getpixel(form2, i, j) != getpixel(table, X + i, Y + j)) bad++;
    EXPECT_EQ(bad, 0) << "table under the dialog";
    EXPECT_EQ(form[dialog_record + 1].x, X + W - 20);
    EXPECT_EQ(form[dialog_record + 1].y, Y + 5);
    destroy_bitmap(bare);
    destroy_bitmap(seen);
}

TEST(StartDrag, HoldsTheDialogWhereItWasPressed)
{
    open_and_grab('W', 200, 250, 412, 191, 100, 10);
    EXPECT_EQ(form[dialog_record].state, 1);
    EXPECT_EQ(global.cursor_tracking, 0);
    EXPECT_EQ(dialog_move.dialog_grab_x, 100);
    EXPECT_EQ(dialog_move.dialog_grab_y, 10);
    EXPECT_EQ(dialog_move.dialog_drag_x, 300);
    EXPECT_EQ(dialog_move.dialog_drag_y, 260);
    expect_whole("after the press");
}

struct Path {
    const char *name;
    std::vector<std::pair<int, int>> moves;  // pointer movements, one per pass
};

struct DragCase {
    Path path;
    int gx;  // where the title bar is held
};

std::ostream &operator<<(std::ostream &o, const DragCase &c) { return o << c.path.name << " held at " << c.gx; }

class DragSteps : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragSteps, TableDialogAndPointerStayWhole)
{
    const DragCase c = GetParam();
    const int W = 412, H = 191;
    open_and_grab('W', 200, 250, W, H, c.gx, 12);
    int x = 200, y = 250;
    int n = 0;
    for (auto m : c.path.moves) {
        x += m.first;
        y += m.second;
        step_to(x + c.gx, y + 12);
        EXPECT_EQ(form[dialog_record].x, x);
        EXPECT_EQ(form[dialog_record].y, y);
        expect_whole(("step " + std::to_string(++n)).c_str());
    }
    // Closing puts the table back exactly.
    end_drag();
    pointer_to(x + c.gx + 1, y + 12);
    remove_dialog(dat);
    BITMAP *now = without_pointer();
    std::string at;
    EXPECT_EQ(differences_in(now, table, 0, 0, 800, 600, &at), 0) << "after closing, first at " << at;
    destroy_bitmap(now);
}

const std::vector<Path> PATHS = {
    {"small steps each way", {{3, 0}, {0, 3}, {-3, 0}, {0, -3}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
    {"as wide as the pointer and one more", {{11, 0}, {12, 0}, {-11, 0}, {-12, 0}}},
    {"as high as the pointer and one more", {{0, 20}, {0, 21}, {0, -20}, {0, -21}}},
    {"diagonals", {{7, 9}, {-7, -9}, {5, -6}, {-5, 6}, {30, 40}, {-30, -40}}},
    {"flicks wider and higher than the dialog", {{450, 0}, {-450, 0}, {0, 200}, {0, -200}, {420, 195}, {-420, -195}}},
    {"exactly the dialog's size", {{412, 0}, {-412, 0}, {0, 191}, {0, -191}}},
};

std::vector<DragCase> drag_cases()
{
    std::vector<DragCase> v;
    // Held near the left, in the middle, and right of the close box, where
    // the pointer hangs over the dialog's right edge.
    for (int gx : {2, 150, 409, 411})
        for (const Path &p : PATHS) v.push_back({p, gx});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Paths, DragSteps, ::testing::ValuesIn(drag_cases()));

struct Clamp {
    char layout;
    int to_y;  // where the pointer is taken
    int top;   // where the dialog's top must end
};

class DragClamp : public ::testing::TestWithParam<Clamp> {};

TEST_P(DragClamp, TitleBarStaysBetweenTheBars)
{
    const Clamp c = GetParam();
    open_and_grab(c.layout, 200, 250, 380, 296, 100, 15);
    step_to(300, c.to_y);
    EXPECT_EQ(form[dialog_record].y, c.top);
    EXPECT_EQ(mouse1.y, c.top + 15) << "the pointer is held back with the dialog";
    expect_whole("clamped");
    // Nothing of the dialog over the status bar: below 572 only the pointer may differ.
    if (c.layout != 'N') {
        int over = 0;
        for (int y = 572; y < 600; y++)
            for (int x = 0; x < 800; x++) {
                bool pointer = x >= 300 && x < 311 && y >= c.top + 15 && y < c.top + 35;
                if (!pointer && getpixel(dblbuffer, x, y) != getpixel(table, x, y)) over++;
            }
        EXPECT_EQ(over, 0);
    }
    // Further steps beyond the limit hold it there.
    if (c.to_y - 15 == c.top) return;
    step_to(320, c.to_y + (c.to_y < 300 ? -5 : 5));
    EXPECT_EQ(form[dialog_record].y, c.top);
    expect_whole("held");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DragClamp,
                         ::testing::Values(Clamp{'W', 10, 47}, Clamp{'W', 599, 552}, Clamp{'F', 30, 47},
                                           Clamp{'F', 590, 552}, Clamp{'N', 5, 20}, Clamp{'N', 590, 575}));

// The screen is marked; only what a step copies to it replaces the mark, which
// shows where the dialog stood between the two one-axis moves.
TEST(DragOrder, DownIsDoneBeforeAcrossAndUpAfter)
{
    const int X = 200, Y = 250, W = 412, H = 191, dx = 30, dy = 40;
    const int mark = makecol(1, 2, 3);
    open_and_grab('W', X, Y, W, H, 150, 12);
    clear_to_color(screen, mark);
    step_to(X + 150 + dx, Y + 12 + dy);
    // Vertical first: the dialog stood at (X, Y + dy) in between.
    EXPECT_NE(getpixel(screen, X, Y + dy + H - 1), mark);
    EXPECT_EQ(getpixel(screen, X + W + dx - 1, Y), mark);

    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    const int X2 = X + dx, Y2 = Y + dy;
    clear_to_color(screen, mark);
    step_to(X2 + 150 - dx, Y2 + 12 - dy);
    // Vertical last: the dialog stood at (X2 - dx, Y2) in between.
    EXPECT_NE(getpixel(screen, X2 - dx, Y2 + H - 1), mark);
    EXPECT_EQ(getpixel(screen, X2 + W - 1, Y2 - dy), mark);
}

struct Kind {
    int dialog_kind;
    std::vector<int> moved;  // offsets from dialog_record that follow the window
};

class DragRecords : public ::testing::TestWithParam<Kind> {};

TEST_P(DragRecords, ExactlyTheDialogsControlsFollow)
{
    const Kind c = GetParam();
    open_and_grab('W', 200, 250, 412, 191, 150, 12);
    global.dialog_kind = c.dialog_kind;
    for (int i = 0; i < 8; i++) add_dialog_control(20 + 10 * i, 40, 8, 8);
    std::vector<Widget> before(form + dialog_record, form + dialog_record + 10);
    step_to(200 + 150 + 13, 250 + 12 + 17);
    for (int off = 1; off <= 9; off++) {
        bool follows = off == 1;
        for (int m : c.moved) follows = follows || m == off;
        EXPECT_EQ(form[dialog_record + off].x, before[off].x + (follows ? 13 : 0)) << "record +" << off;
        EXPECT_EQ(form[dialog_record + off].y, before[off].y + (follows ? 17 : 0)) << "record +" << off;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DragRecords,
                         ::testing::Values(Kind{DIALOG_NONE, {}}, Kind{DIALOG_RESTART_EMPTY, {}},
                                           Kind{DIALOG_QUIT, {2, 3}}, Kind{DIALOG_SELECT_GAME, {2, 3, 4}},
                                           Kind{DIALOG_STATISTICS, {2}},
                                           Kind{DIALOG_OPTIONS, {2, 3, 4, 5, 6, 7, 8, 9}}));

TEST(EndDrag, TrackingResumesWhereThePictureStands)
{
    open_and_grab('N', 200, 250, 412, 191, 150, 12);
    step_to(370, 3);  // held back at the top
    end_drag();
    EXPECT_EQ(form[dialog_record].state, 0);
    EXPECT_EQ(global.cursor_tracking, 1);
    EXPECT_EQ(mouse1.drawn_x, 370);
    EXPECT_EQ(mouse1.drawn_y, 32);
    EXPECT_EQ(mouse1.last_x, 370);
    EXPECT_EQ(mouse1.last_y, 32);
    // The pointer then moves off as usual and leaves nothing behind.
    pointer_to(100, 400);
    BITMAP *now = without_pointer();
    BITMAP *expect = copy_of(table);
    blit(form1, expect, 0, 0, 220, 20, 412, 191);
    std::string at;
    EXPECT_EQ(differences_in(now, expect, 0, 0, 800, 600, &at), 0) << "first at " << at;
    destroy_bitmap(now);
    destroy_bitmap(expect);
}

// Through the main loop with the real press and release handling, in the
// plain window (no clock to tick into the pictures).
class DragInTheLoop : public ::testing::TestWithParam<int> {};

TEST_P(DragInTheLoop, ControlsActAtTheNewPlaceAndTheTableComesBack)
{
    const int gx = GetParam();
    dat = boot('N');
    deal_game(1);
    set_pointer(600, 450);
    run_passes(2);
    BITMAP *before = without_pointer();

    raise_command(CMD_CREDITS);
    run_passes(1);
    ASSERT_GE(dialog_record, 1);
    const int X = form[dialog_record].x, Y = form[dialog_record].y, W = form[dialog_record].w;

    set_pointer(X + gx, Y + 10);
    run_passes(1);
    press_left();
    run_passes(1);
    ASSERT_EQ(form[dialog_record].state, 1) << "a press in the title bar starts a drag";
    int x = X, y = Y;
    for (auto m : std::vector<std::pair<int, int>>{{4, 2}, {9, 0}, {25, -7}, {3, 30}, {-2, 1}}) {
        x += m.first;
        y += m.second;
        set_pointer(x + gx, y + 10);
        run_passes(1);
    }
    release_left();
    run_passes(2);
    EXPECT_EQ(form[dialog_record].state, 0);
    EXPECT_EQ(form[dialog_record].x, x);
    EXPECT_EQ(form[dialog_record].y, y);

    // The pointer leaves without a trace.
    set_pointer(x - 30, y + 100);
    run_passes(1);
    BITMAP *now = without_pointer();
    BITMAP *expect = copy_of(before);
    blit(form1, expect, 0, 0, x, y, W, form[dialog_record].h);
    std::string at;
    EXPECT_EQ(differences_in(now, expect, 0, 0, 800, 600, &at), 0) << "first at " << at;
    destroy_bitmap(now);
    destroy_bitmap(expect);

    // Where the close box was, nothing happens now; at its new place it closes.
    click_at(X + W - 12, Y + 12);
    if (x + W - 20 > X + W - 12 || y + 5 > Y + 12) {
        EXPECT_GE(dialog_record, 1);
    }
    click_at(x + W - 12, y + 12);
    EXPECT_LT(dialog_record, 1);
    set_pointer(600, 450);
    run_passes(1);
    now = without_pointer();
    EXPECT_EQ(differences_in(now, before, 0, 0, 800, 600, &at), 0) << "after closing, first at " << at;
    destroy_bitmap(now);
    destroy_bitmap(before);
}

// Held in the middle of the title bar, and right of the close box.
INSTANTIATE_TEST_SUITE_P(Grabs, DragInTheLoop, ::testing::Values(100, 409, 411));

}  // namespace
