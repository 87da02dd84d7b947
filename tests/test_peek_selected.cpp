// A peek's release: a card selected by then goes back highlighted, as the
// selection drew it; a release and a new press seen in one pass put the
// first peek back before the second shows.
#include <gtest/gtest.h>

#include <allegro.h>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"

namespace {


bool corner(int x, int y)
{
    const bool left = x <= 1, right = x >= 69, top = y <= 1, bottom = y >= 94;
    if (!((left || right) && (top || bottom))) return false;
    const int cx = x <= 1 ? x : 70 - x, cy = y <= 1 ? y : 95 - y;
    return cx + cy <= 1;
}

// Pixels of the card at (x, y) that are not its highlighted picture.
int not_highlighted(DATAFILE *dat, int value, int x, int y)
{
    invert_card_color(dat_bitmap(dat, value));
    int wrong = 0;
    for (int py = 0; py < CARD_H; py++)
        for (int px = 0; px < CARD_W; px++) {
            const int sx = x + px, sy = y + py;
            const bool pointer =
                sx >= mouse1.saved_x && sx < mouse1.saved_x + 14 && sy >= mouse1.saved_y && sy < mouse1.saved_y + 27;
            if (corner(px, py) || pointer) continue;
            if (getpixel(dblbuffer, sx, sy) != getpixel(buffer, HIGHLIGHT_OUT_X + px, HIGHLIGHT_OUT_Y + py)) wrong++;
        }
    return wrong;
}

class PeekSelected : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N', 24, 648, 520);
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        Layout l;
        l.cols[1] = cards("KS QH");
        l.cols[2] = cards("KD 5C");
        l.cells[0] = cv("JC");
        lay_out(dat, l);
    }
};

TEST_F(PeekSelected, ACellCardPeekedThenSelectedStaysHighlightedAtTheNextRelease)
{
    const CellRect &cell = cell_rect[0];
    set_pointer(cell.x + 30, cell.y + 9);  // its top strip
    run_passes(1);
    press_right();
    run_passes(2);
    release_right();
    run_passes(2);
    ASSERT_EQ(global.peek_active, 1) << "a cell peek stays armed";

    click_cell(0);
    const int w = widget_of_card(cv("JC"));
    ASSERT_EQ(form[w].state, 1);
    ASSERT_EQ(not_highlighted(dat, cv("JC"), cell.x + 1, cell.y + 1), 0);

    set_pointer(500, 400);  // the right button on bare table
    run_passes(2);
    press_right();
    run_passes(2);
    release_right();
    run_passes(2);
    EXPECT_EQ(form[w].state, 1);
    EXPECT_EQ(not_highlighted(dat, cv("JC"), cell.x + 1, cell.y + 1), 0);
}

TEST_F(PeekSelected, ACardPeekedInACellAndSelectedOnAColumnBeforeTheReleaseStaysHighlighted)
{
    const CellRect &cell = cell_rect[0];
    set_pointer(cell.x + 30, cell.y + 9);
    run_passes(1);
    press_right();
    run_passes(2);
    ASSERT_EQ(global.peek_active, 1);
    // With the right button still held: onto the queen, then selected there.
    click_cell(0);
    drop_on_column(1);
    ASSERT_EQ(current_table().card[1][2], cv("JC"));
    click_column(1);
    const int w = widget_of_card(cv("JC"));
    ASSERT_EQ(form[w].state, 1);
    release_right();
    run_passes(2);
    EXPECT_EQ(form[w].state, 1);
    EXPECT_EQ(not_highlighted(dat, cv("JC"), form[w].x, form[w].y), 0);
}

TEST_F(PeekSelected, ReleasedAndPressedAgainInOnePassTheFirstPeekGoesFirst)
{
    Layout l;
    l.cols[1] = cards("AD 4C 6S 6C 8D KS 4D 3S 2H");
    lay_out(dat, l);
    set_pointer(500, 450);
    run_passes(2);
    const int x = column_x(1), y0 = screen_layout.FOCUS_Y, h = 18 * 8 + CARD_H;
    BITMAP *before = create_bitmap(CARD_W, h);
    blit(dblbuffer, before, x, y0, 0, 0, CARD_W, h);

    set_pointer(x + 30, y0 + 18 + 9);  // the second card's strip
    run_passes(1);
    press_right();
    run_passes(2);
    ASSERT_EQ(form[global.peek_widget].value, cv("4C"));
    release_right();
    run_passes(1);                // the release is seen at the end of this pass
    set_pointer(x + 30, y0 + 9);  // the first card's strip
    press_right();
    run_passes(1);  // the release and the new press together
    ASSERT_EQ(global.peek_active, 1);
    ASSERT_EQ(form[global.peek_widget].value, cv("AD"));
    release_right();
    run_passes(3);
    ASSERT_EQ(global.peek_active, 0);
    set_pointer(500, 450);
    run_passes(2);
    int wrong = 0;
    for (int py = 0; py < h; py++)
        for (int px = 0; px < CARD_W; px++)
            if (getpixel(dblbuffer, x + px, y0 + py) != getpixel(before, px, py)) wrong++;
    EXPECT_EQ(wrong, 0) << "the column is not as it was before the peeks";
    destroy_bitmap(before);
}

}  // namespace
