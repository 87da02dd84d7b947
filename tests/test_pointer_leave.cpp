// The drawn pointer leaves the table when the system pointer leaves the
// window and comes back where it enters again, at 1x and zoomed.
#include <gtest/gtest.h>

#include "harness.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "render/zoom.h"

namespace {

const int W = 648, H = 520;
bool inside = true;
bool pointer_inside() { return inside; }

// Pixels of a and b that differ outside the rectangle (x, y, w, h).
int differ_outside(BITMAP *a, BITMAP *b, int x, int y, int w, int h)
{
    int n = 0;
    for (int py = 0; py < a->h; py++)
        for (int px = 0; px < a->w; px++)
            if ((px < x || px >= x + w || py < y || py >= y + h) && getpixel(a, px, py) != getpixel(b, px, py)) n++;
    return n;
}

// Pixels of a and b that differ inside the rectangle.
int differ_inside(BITMAP *a, BITMAP *b, int x, int y, int w, int h)
{
    return differ_outside(a, b, 0, 0, 0, 0) - differ_outside(a, b, x, y, w, h);
}

class PointerLeave : public ::testing::TestWithParam<int> {
protected:
    BITMAP *window = nullptr;
    int steps = 2;
    void SetUp() override
    {
        steps = GetParam();
        inside = true;
        ASSERT_NE(harness_boot('N', 24, W, H), nullptr);
        pointer_in_window = pointer_inside;
        if (steps > ZOOM_STEP_1X) {
            window = create_bitmap(zoomed_size(W, steps), zoomed_size(H, steps));
            ASSERT_TRUE(zoom_begin(window, steps));
            blit(dblbuffer, screen, 0, 0, 0, 0, W, H);
        }
        deal_game(1);
        passes(3);
    }
    void TearDown() override
    {
        pointer_in_window = pointer_inside;
        inside = true;
        zoom_end();
    }
    void passes(int n)
    {
        for (int i = 0; i < n; i++) {
            run_passes(1);
            zoom_present();
        }
    }
    // The pointer at game pixel (x, y), in window pixels as the system gives it.
    void point(int x, int y)
    {
        set_pointer((2 * x + 1) * steps / 4, (2 * y + 1) * steps / 4);
        passes(3);
    }
    // What the player sees: the window, or the screen at 1x.
    BITMAP *seen()
    {
        BITMAP *from = window ? window : screen;
        BITMAP *b = create_bitmap(from->w, from->h);
        blit(from, b, 0, 0, 0, 0, b->w, b->h);
        return b;
    }
    // The pointer picture's rectangle in window pixels, with a pixel's margin.
    int rx(int x) { return zoomed_size(x, steps) - 2; }
    int rw() { return zoomed_size(ARROW_W, steps) + 4; }
    int rh() { return zoomed_size(ARROW_H, steps) + 4; }
};

// Over an empty stretch of table (300, 330), then over cards (150, 200):
// when the pointer leaves, neither place shows an arrow; when it comes
// back at (500, 380), the arrow is there and nowhere else.
TEST_P(PointerLeave, ArrowGoesAndComesBackWhereThePointerEnters)
{
    point(300, 330);
    BITMAP *at_a = seen();
    point(150, 200);
    BITMAP *at_b = seen();
    EXPECT_GT(differ_inside(at_a, at_b, rx(150), rx(200), rw(), rh()), 0) << "an arrow at B";

    inside = false;
    passes(3);
    EXPECT_TRUE(pointer_hidden);
    BITMAP *out = seen();
    // Outside B's rectangle it is the picture with the pointer at B; inside
    // it, the picture with the pointer at A, which shows the table there.
    EXPECT_EQ(differ_outside(out, at_b, rx(150), rx(200), rw(), rh()), 0);
    EXPECT_EQ(differ_outside(out, at_a, rx(300), rx(330), rw(), rh()), 0);
    EXPECT_EQ(differ_inside(out, at_a, rx(150), rx(200), rw(), rh()), 0) << "the table under B, restored";

    // The system pointer stands elsewhere when it comes back.
    inside = true;
    point(500, 380);
    EXPECT_FALSE(pointer_hidden);
    BITMAP *back = seen();
    EXPECT_EQ(differ_outside(back, out, rx(500), rx(380), rw(), rh()), 0) << "only the arrow changed";
    EXPECT_GT(differ_inside(back, out, rx(500), rx(380), rw(), rh()), 0) << "an arrow where it came in";

    // The save-under kept the scene: leaving that place again leaves no patch.
    point(300, 330);
    BITMAP *again = seen();
    EXPECT_EQ(differ_outside(again, at_a, 0, 0, 0, 0), 0);
    for (BITMAP *b : {at_a, at_b, out, back, again}) destroy_bitmap(b);
}

// While the pointer is away the game keeps drawing: a new deal redraws the
// whole back buffer under the hidden pointer. The arrow must not come back,
// and the save-under follows the new scene.
TEST_P(PointerLeave, RedrawWhileAwayKeepsThePointerOff)
{
    point(150, 200);
    inside = false;
    passes(3);
    BITMAP *out = seen();
    // A full redraw of the back buffer, as a new deal makes.
    deal_game(2);
    passes(3);
    BITMAP *dealt = seen();
    inside = true;
    point(600, 480);
    inside = false;
    passes(3);
    BITMAP *away = seen();
    EXPECT_EQ(differ_outside(away, dealt, 0, 0, 0, 0), 0) << "no arrow, no stale patch";
    EXPECT_GT(differ_outside(out, dealt, 0, 0, 0, 0), 0) << "the deal did change the table";
    for (BITMAP *b : {out, dealt, away}) destroy_bitmap(b);
}

INSTANTIATE_TEST_SUITE_P(Steps, PointerLeave, ::testing::Values(2, 3));

}  // namespace
