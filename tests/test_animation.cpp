// Card animation: the path and its steps, what the card leaves behind, and
// the pointer staying whole while the card passes under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/transfer.h"

// Memory runs out on demand: while bitmaps_left is not negative, that many
// more pictures are made and then none. The game's calls come here first.
int bitmaps_left = -1;
BITMAP *create_bitmap(int width, int height)
{
    if (bitmaps_left == 0) return nullptr;
    if (bitmaps_left > 0) bitmaps_left--;
    return create_bitmap_ex(get_color_depth(), width, height);
}

namespace {

struct Step {
    int x, y;
};
std::vector<Step> steps;
void (*per_step)(int x, int y) = nullptr;
void record_step(int x, int y)
{
    steps.push_back({x, y});
    if (per_step) per_step(x, y);
}

class Animation : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        animation_pacing = 0;
        animation_step_hook = record_step;
        per_step = nullptr;
        steps.clear();
        set_pointer(790, 590);
        run_passes(1);
    }
    void TearDown() override
    {
        animation_pacing = 1;
        animation_step_hook = nullptr;
        per_step = nullptr;
    }

    // A card widget of its own, lying in a free cell (so nothing above it is looked up).
    int loose_card(int x, int y)
    {
        Widget w{};
        w.kind = KIND_CARD;
        w.value = 40;
        w.w = 71;
        w.h = 96;
        w.x = x;
        w.y = y;
        w.hover = 2;
        return register_widget(w, true);
    }
};

// The path as the rule says: main axis by E, the line in single precision for
// the other coordinate, a final jump once less than 2E is left.
std::vector<Step> expected_path(int sx, int sy, int tx, int ty, int e)
{
    std::vector<Step> out;
    int dx = tx - sx, dy = ty - sy;
    if (dx == 0 && dy == 0) return out;
    bool vertical = std::abs(dx) < std::abs(dy);
    float a = dx == 0 ? 0.0f : (float)dy / (float)dx;
    float b = (float)ty - a * (float)tx;
    int along = vertical ? sy : sx, target = vertical ? ty : tx;
    int sign = (target > along) ? 1 : -1;
    while (std::abs(target - along) >= 2 * e) {
        along += sign * e;
        if (vertical)
            out.push_back({dx == 0 ? sx : (int)(((float)along - b) / a), along});
        else
            out.push_back({along, (int)(a * (float)along + b)});
    }
    out.push_back({tx, ty});
    return out;
}

TEST_F(Animation, PathAndSteps)
{
    struct Case {
        const char *name;
        int sx, sy, tx, ty, anim, speed;
        int count;  // number of steps
    };
    const Case cases[] = {
        {"(100,200) to (405,250) at 10", 100, 200, 405, 250, 1, 10, 30},
        {"(100,200) to (400,200) at 10", 100, 200, 400, 200, 1, 10, 30},
        {"steep move steps along y", 100, 100, 150, 400, 1, 10, 30},
        {"backwards and up", 405, 250, 100, 200, 1, 10, 30},
        {"a tie goes to the x axis", 100, 100, 200, 200, 1, 10, 10},
        {"strictly vertical keeps x", 200, 100, 200, 300, 1, 10, 20},
        {"strictly vertical upwards", 200, 300, 200, 100, 1, 25, 8},
        {"animation off: one step", 12, 241, 5, 24, 0, 10, 1},
        {"animation off, long way", 12, 133, 640, 400, 0, 1, 1},
        {"speed 0 moves a pixel a step", 100, 100, 110, 100, 1, 0, 10},
        {"negative speed likewise", 100, 100, 90, 103, 1, -5, 10},
        {"less than two steps from the start", 100, 100, 119, 102, 1, 10, 1},
        {"speed 60", 0, 200, 300, 200, 1, 60, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        setastat.opt_animation = k.anim;
        setastat.anim_speed = k.speed;
        int w = loose_card(k.sx, k.sy);
        steps.clear();
        show_card_movement_on_screen(dat, w, k.tx, k.ty);
        EXPECT_EQ(form[w].x, k.sx) << "the animation only draws; the transfer places the widget";
        EXPECT_EQ(form[w].y, k.sy);
        ASSERT_EQ((int)steps.size(), k.count);
        EXPECT_EQ(steps.back().x, k.tx) << "the last step lands on the target";
        EXPECT_EQ(steps.back().y, k.ty);
        int e = k.anim == 1 ? (k.speed < 1 ? 1 : k.speed) : 800;
        std::vector<Step> want = expected_path(k.sx, k.sy, k.tx, k.ty, e);
        ASSERT_EQ(want.size(), steps.size());
        for (size_t i = 0; i < want.size(); i++) {
            EXPECT_EQ(steps[i].x, want[i].x) << "step " << i;
            EXPECT_EQ(steps[i].y, want[i].y) << "step " << i;
        }
        widget_count--;
        active_number--;
    }
}

TEST_F(Animation, TheWorkedExample)
{
    setastat.opt_animation = 1;
    setastat.anim_speed = 10;
    int w = loose_card(100, 200);
    show_card_movement_on_screen(dat, w, 405, 250);
    ASSERT_EQ(steps.size(), 30u);
    for (int i = 0; i < 29; i++) EXPECT_EQ(steps[i].x, 110 + 10 * i);
    // y = trunc(A x + B) with A = 50/305 and B = 250 - 405 A.
    EXPECT_EQ(steps[0].y, 201);
    EXPECT_EQ(steps[9].y, 216);   // x 200
    EXPECT_EQ(steps[28].y, 247);  // x 390
    EXPECT_EQ(steps[29].x - steps[28].x, 15) << "the last step is 15 pixels";
    EXPECT_EQ(steps[29].y, 250);
}

TEST_F(Animation, NoMoveDrawsNothing)
{
    int w = loose_card(100, 200);
    clear_to_color(screen, makecol(255, 255, 0));
    show_card_movement_on_screen(dat, w, 100, 200);
    EXPECT_TRUE(steps.empty());
    int drawn = 0;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3) drawn += pixel_rgb(screen, x, y) == Rgb{255, 255, 0} ? 0 : 1;
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(form1, nullptr);
}

int painted_pixels(int background)
{
    int n = 0;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3) n += getpixel(screen, x, y) != background;
    return n;
}

// When a picture cannot be made, whichever of the three it is: a flight
// draws nothing and a drag does not lift the card, nothing left behind; the
// next move animates again.
TEST_F(Animation, WithoutMemoryTheCardLandsUnseen)
{
    setastat.opt_animation = 1;
    setastat.anim_speed = 10;
    const int yellow = makecol(255, 255, 0);
    for (int made = 0; made < 3; made++) {
        SCOPED_TRACE("pictures made before memory runs out: " + std::to_string(made));
        int w = loose_card(100, 200);
        clear_to_color(screen, yellow);
        steps.clear();
        bitmaps_left = made;
        show_card_movement_on_screen(dat, w, 405, 250);
        bitmaps_left = -1;
        EXPECT_EQ(form[w].x, 100) << "the widget's place is the transfer's to set";
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(painted_pixels(yellow), 0);
        EXPECT_TRUE(form1 == nullptr && form2 == nullptr && form3 == nullptr);

        bitmaps_left = made;
        lift_card(dat, w, 300, 300);
        bitmaps_left = -1;
        EXPECT_EQ(lifted_card_widget(), -1);
        move_lifted_card(320, 320);
        EXPECT_EQ(painted_pixels(yellow), 0);

        show_card_movement_on_screen(dat, w, 405, 250);
        EXPECT_EQ(steps.size(), 30u);
        EXPECT_GT(painted_pixels(yellow), 0);
        widget_count--;
        active_number--;
    }
}

// The card picture as it stands on the table: its own pixels, and through its
// cut corners whatever `under` shows.
void expect_card_at(BITMAP *pic, int x, int y, BITMAP *under, const std::string &what)
{
    int mask = bitmap_mask_color(pic), bad = 0;
    for (int j = 0; j < 96; j++)
        for (int i = 0; i < 71; i++) {
            int p = getpixel(pic, i, j);
            int want = p == mask ? getpixel(under, x + i, y + j) : p;
            if (getpixel(dblbuffer, x + i, y + j) != want) bad++;
        }
    EXPECT_EQ(bad, 0) << what;
}

class DealtTable : public Animation {
protected:
    void SetUp() override
    {
        Animation::SetUp();
        setastat.opt_animation = 1;
        setastat.anim_speed = 10;
        deal_game(1);  // column 1: 41 49 7 12 11 21 23; column 5: 17 1 43 14 30 20
    }
    int widget_of(int v)
    {
        for (int i = 3; i < widget_count; i++)
            if (form[i].value == v) return i;
        return -1;
    }
    int widget_on_top(int c)
    {
        int r = 0;
        while (current_table().card[c][r + 1] != NO_CARD) r++;
        return widget_of(current_table().card[c][r]);
    }
    BITMAP *snapshot()
    {
        BITMAP *b = create_bitmap(800, 600);
        blit(dblbuffer, b, 0, 0, 0, 0, 800, 600);
        return b;
    }
    // Every step shows the card whole at its new place on the screen.
    static void expect_card_on_screen_now(int x, int y)
    {
        BITMAP *pic = dat_bitmap(harness_data(), moving_value);
        int bad = 0;
        for (int j = 10; j < 86; j += 5)
            for (int i = 10; i < 61; i += 5)
                if (getpixel(screen, x + i, y + j) != getpixel(pic, i, j)) bad++;
        if (bad) ADD_FAILURE() << "card not on the screen at " << x << "," << y;
    }
    static int moving_value;
};
int DealtTable::moving_value = 0;

TEST_F(DealtTable, CardLyingOnAnotherLeavesItsLowerPartVisible)
{
    BITMAP *before = snapshot();
    BITMAP *above = dat_bitmap(dat, 21);
    int w = widget_of(23);
    int ox = form[w].x, oy = form[w].y;
    moving_value = 23;
    per_step = expect_card_on_screen_now;
    shift_card(dat, SHIFT_TO_CELL, 0, w);
    int mask = bitmap_mask_color(above), bad = 0;
    for (int j = 0; j < 96; j++)
        for (int i = 0; i < 71; i++) {
            int want = colour[8];
            if (j < 78) {
                int p = getpixel(above, i, j + 18);
                if (p != mask) want = p;
            }
            if (getpixel(dblbuffer, ox + i, oy + j) != want) bad++;
        }
    EXPECT_EQ(bad, 0) << "the card above shows down to its own lower edge, table green below";
    expect_card_at(dat_bitmap(dat, 23), cell_rect[0].x + 1, cell_rect[0].y + 1, before, "card in the free cell");
    destroy_bitmap(before);
}

TEST_F(DealtTable, OnlyCardOfAColumnLeavesPlainGreen)
{
    for (int i = 0; i < 4; i++) shift_card(dat, SHIFT_TO_CELL, i, widget_on_top(5));
    shift_card(dat, SHIFT_TO_COLUMN, widget_on_top(1), widget_on_top(5));
    int w = widget_on_top(5);
    ASSERT_EQ(form[w].value, 17);
    int ox = form[w].x, oy = form[w].y;
    shift_card(dat, SHIFT_TO_COLUMN, widget_on_top(2), w);
    int bad = 0;
    for (int j = 0; j < 96; j++)
        for (int i = 0; i < 71; i++)
            if (getpixel(dblbuffer, ox + i, oy + j) != colour[8]) bad++;
    EXPECT_EQ(bad, 0);
}

TEST_F(DealtTable, CardLeavingAFreeCellLeavesTheEmptyCell)
{
    const CellRect c = cell_rect[2];
    BITMAP *before = snapshot();
    shift_card(dat, SHIFT_TO_CELL, 2, widget_of(23));
    moving_value = 23;
    per_step = expect_card_on_screen_now;
    shift_card(dat, SHIFT_TO_COLUMN, widget_on_top(4), widget_of(23));
    int bad = 0;
    for (int j = 0; j <= 96; j++)
        for (int i = 0; i <= 71; i++)
            if (getpixel(dblbuffer, c.x + i, c.y + j) != getpixel(before, c.x + i, c.y + j)) bad++;
    EXPECT_EQ(bad, 0) << "the cell as it was drawn empty";
    EXPECT_EQ(pixel_rgb(dblbuffer, c.x + 71, c.y + 50), (Rgb{0, 255, 0})) << "light right edge";
    EXPECT_EQ(pixel_rgb(dblbuffer, c.x + 30, c.y + 96), (Rgb{0, 255, 0})) << "light bottom edge";
    EXPECT_EQ(pixel_rgb(dblbuffer, c.x + 30, c.y + 50), (Rgb{0, 120, 0}));
    destroy_bitmap(before);
}

TEST_F(DealtTable, ScreenShowsTheBackBufferAfterEveryMove)
{
    shift_card(dat, SHIFT_TO_COLUMN, widget_on_top(8), widget_on_top(1));
    shift_card(dat, SHIFT_TO_CELL, 1, widget_on_top(3));
    shift_card(dat, SHIFT_TO_CELL, 6, widget_on_top(6));
    int bad = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            if (getpixel(screen, x, y) != getpixel(dblbuffer, x, y)) bad++;
    EXPECT_EQ(bad, 0);
}

// The same moves twice: once with the pointer out of the way, once with it
// on the card's path (standing still, or moving every step). Afterwards, with
// the pointer back out of the way, both tables must be identical.
struct PointerRun {
    const char *name;
    int px, py;            // where the pointer stands when the move starts
    int step_dx, step_dy;  // how far the player moves it every step
};
const PointerRun *current_run = nullptr;
int steps_with_pointer_hidden = 0;

// The pointer picture stands whole on the screen and in the back buffer.
bool pointer_shown()
{
    const PointerRecord &m = mouse1;
    int mask = bitmap_mask_color(mouse);
    for (int j = 0; j < m.cursor_h; j++)
        for (int i = 0; i < m.cursor_w; i++) {
            int p = getpixel(mouse, i, j), x = m.saved_x + i, y = m.saved_y + j;
            if (p == mask || x >= 800 || y >= 600) continue;
            if (getpixel(screen, x, y) != p || getpixel(dblbuffer, x, y) != p) return false;
        }
    return true;
}

void move_pointer_each_step(int, int)
{
    if (!pointer_shown()) steps_with_pointer_hidden++;
    // The mouse driver keeps the pointer on the screen.
    mouse_x = std::min(799, std::max(0, mouse_x + current_run->step_dx));
    mouse_y = std::min(599, std::max(0, mouse_y + current_run->step_dy));
}

TEST_F(DealtTable, PointerOnThePathStaysWholeAndLeavesNoTrace)
{
    const PointerRun runs[] = {
        {"still, under the rising card", 40, 150, 0, 0},  {"moving across the rising card", 90, 200, -3, -4},
        {"still, on the long way right", 300, 260, 0, 0}, {"moving against the long way", 600, 250, 0, -2},
        {"riding along with the card", 30, 245, 19, 0},
    };
    auto play = [&](const PointerRun *run) {
        set_pointer(790, 590);
        run_passes(1);
        deal_game(1);
        steps.clear();
        if (run) {
            current_run = run;
            set_pointer(run->px, run->py);
            per_step = move_pointer_each_step;
        }
        // Up into a free cell, then across the table onto column 8.
        shift_card(dat, SHIFT_TO_CELL, 0, widget_on_top(1));
        if (run) set_pointer(run->px + 260, run->py);
        shift_card(dat, SHIFT_TO_COLUMN, widget_on_top(8), widget_on_top(1));
        per_step = nullptr;
    };

    play(nullptr);
    BITMAP *clean = snapshot();
    for (const PointerRun &r : runs) {
        SCOPED_TRACE(r.name);
        steps_with_pointer_hidden = 0;
        play(&r);
        EXPECT_EQ(steps_with_pointer_hidden, 0) << "the card covered the pointer";
        EXPECT_TRUE(pointer_shown()) << "pointer after the move";
        // Right after the move: the save-under holds the clean scene.
        const PointerRecord &m = mouse1;
        int bad_under = 0;
        for (int j = 0; j < m.cursor_h; j++)
            for (int i = 0; i < m.cursor_w; i++) {
                int x = m.saved_x + i, y = m.saved_y + j;
                if (x < 800 && y < 600 && getpixel(mouse_bg, i, j) != getpixel(clean, x, y)) bad_under++;
            }
        EXPECT_EQ(bad_under, 0) << "save-under after the move";
        set_pointer(790, 590);
        draw_mouse(dat);
        int bad = 0, bad_screen = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) {
                if (getpixel(dblbuffer, x, y) != getpixel(clean, x, y)) bad++;
                if (getpixel(screen, x, y) != getpixel(clean, x, y)) bad_screen++;
            }
        EXPECT_EQ(bad, 0) << "back buffer differs from the run without the pointer";
        EXPECT_EQ(bad_screen, 0) << "screen differs from the run without the pointer";
        if (bad) save_shot(dblbuffer, std::string("anim_trail_") + std::to_string(&r - runs));
    }
    destroy_bitmap(clean);
}

// Driver of tests/e2e_animation.sh: the game's own start-up, deal and
// transfers in a real window, stopping at checkpoints so the script can
// compare screenshots with the back buffer. Skipped in ordinary runs.
namespace window_run {

std::string dir;
int move_number = 0, step_number = 0, pause_at = 0;
struct Box {
    int x, y, w, h;
};
Box card_from{}, pointer_before{};
int moving_widget = 0;

Box pointer_box() { return Box{mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h}; }
Box card_box(int w) { return Box{form[w].x, form[w].y, form[w].w, form[w].h}; }

// Dumps the back buffer and the boxes that may differ from the move's start,
// announces the checkpoint and waits until the script has taken its shot.
void checkpoint(const std::string &name, const std::vector<Box> &changed)
{
    save_bitmap((dir + "/" + name + ".bmp").c_str(), dblbuffer, nullptr);
    FILE *f = fopen((dir + "/" + name + ".txt").c_str(), "w");
    for (const Box &b : changed) fprintf(f, "%d %d %d %d\n", b.x, b.y, b.w, b.h);
    fclose(f);
    printf("%s\n", name.c_str());
    fflush(stdout);
    std::string go = dir + "/" + name + ".go";
    for (int i = 0; i < 3000 && access(go.c_str(), F_OK) != 0; i++) rest(10);
}

void on_step(int x, int y)
{
    if (++step_number != pause_at) return;
    Box now{x, y, form[moving_widget].w, form[moving_widget].h};
    printf("card at %d %d\n", x, y);
    checkpoint("move" + std::to_string(move_number) + "_mid", {card_from, now, pointer_before, pointer_box()});
}

// Keeps the game's loop running for a while, so the pointer follows the mouse.
void live(DATAFILE *dat, int ms)
{
    for (int i = 0; i < ms; i++) {
        main_loop_pass(dat);
        rest(1);
    }
}

void move(DATAFILE *dat, int type, int target, int widget, int pause)
{
    move_number++;
    step_number = 0;
    pause_at = pause;
    moving_widget = widget;
    card_from = card_box(widget);
    pointer_before = pointer_box();
    std::string name = "move" + std::to_string(move_number);
    checkpoint(name + "_before", {});
    shift_card(dat, type, target, widget);
    checkpoint(name + "_after", {card_from, card_box(widget), pointer_before, pointer_box()});
    live(dat, 300);
}

int widget_of(int v)
{
    for (int i = 3; i < widget_count; i++)
        if (form[i].value == v) return i;
    return -1;
}

}  // namespace window_run

TEST(WindowedRun, SlidesRealCards)
{
    using namespace window_run;
    const char *out = getenv("TARNIVELO_WINDOW_RUN");
    if (!out) GTEST_SKIP() << "run by tests/e2e_animation.sh under Xvfb";
    dir = out;
    ASSERT_EQ(chdir(out), 0);
    ASSERT_EQ(install_allegro(SYSTEM_AUTODETECT, &errno, atexit), 0);
    load_settings();
    ASSERT_EQ(init_driver(), 1);
    ASSERT_TRUE(create_startup_bitmaps());
    init_program_state();
    DATAFILE *dat = load_datafile(TARNIVELO_DATA_FILE);
    ASSERT_NE(dat, nullptr);
    draw_empty_table(dat);
    reset_shared_state();
    startup_accounting();
    live(dat, 200);
    deal_new_table(dat, 1);
    live(dat, 300);
    setastat.opt_animation = 1;
    setastat.anim_speed = 3;
    animation_step_hook = on_step;

    // Game 1. Column 1 ends 6D 6S; column 5 ends 8H 6C; column 6 is 7H QC AS AC 2C 3D.
    move(dat, SHIFT_TO_CELL, 0, widget_of(23), 30);  // 6S up into a free cell
    move(dat, SHIFT_TO_CELL, 1, widget_of(20), 30);  // 6C too
    int nine = widget_of(32);
    move(dat, SHIFT_TO_COLUMN, nine, widget_of(30), 35);  // 8H across onto 9C
    move(dat, SHIFT_TO_CELL, 2, widget_of(9), 0);         // 3D, unpaused
    move(dat, SHIFT_TO_CELL, 3, widget_of(4), 0);         // 2C
    move(dat, SHIFT_TO_CELL, 4, widget_of(0), 25);        // AC home
    move(dat, SHIFT_TO_CELL, 4, widget_of(4), 20);        // 2C from its free cell home
    setastat.anim_speed = 1;
    printf("slow\n");
    fflush(stdout);
    move(dat, SHIFT_TO_CELL, 5, widget_of(3), 0);  // AS home, slowly, unpaused
    animation_step_hook = nullptr;
    printf("end\n");
    fflush(stdout);
    live(dat, 500);
    unload_datafile(dat);
}

}  // namespace
