// Hover tracking: the king's gaze, the menu titles' hover frame, and the drop
// pointers over the places a selected card may go.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "game/cards.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/king.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/hover.h"
#include "ui/menus.h"

namespace {

// Moves the pointer over a fixed table and checks what the passes leave behind: the hovered
// widget, the cursor shape, the drop target and the pixels on the screen. The fixture lays out the
// cards and parks the pointer at (600, 590), away from the titles, cells and columns under test,
// so a change seen later comes from a test's own move. The drop tests must click a column first,
// since the drop pointers depend on the selected card.
class Hover : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        Layout l;
        // Column 8 stays empty and the king of spades fills cell 0, which leaves three free cells.
        // The other columns are chosen against the run 8S 7D: 8C can take the 7, 9D can take the 8
        // with the 7 on it, 8H and 10C can take neither.
        l.cols[1] = cards("KH 8S 7D");
        l.cols[2] = cards("8C");
        l.cols[3] = cards("8H");
        l.cols[4] = cards("9D");
        l.cols[5] = cards("10C");
        l.cols[6] = cards("QC JH");
        l.cols[7] = cards("AC");
        l.cells[0] = cv("KS");
        lay_out(dat, l);
        set_pointer(600, 590);
        run_passes(2);
    }
    void move_to(int x, int y)
    {
        set_pointer(x, y);
        run_passes(2);
    }
};

// Gives an index into form, not a position in activeform, or -1 when no active record has the id.
// The search starts at entry 1, so entry 0 is passed over.
int title_record(int id)
{
    for (int p = 1; p < active_number; p++)
        if (form[activeform[p]].id == id) return activeform[p];
    return -1;
}

// The title's rectangle on the screen equals `style` painted over the flat bar.
// skip_x: a column another widget paints over (the titles share x = 57).
bool title_looks(int record, BevelStyle style, BITMAP *flat, int skip_x = -1)
{
    const Widget &w = form[record];
    BITMAP *want = create_bitmap(800, 600);
    blit(flat, want, 0, 0, 0, 0, 800, 600);
    // The compose mode paints over what temp holds: the flat bar.
    blit(flat, temp, w.x, w.y, 0, 0, w.w + 1, w.h + 1);
    paint_bevel(want, w.x, w.y, w.x + w.w, w.y + w.h, style, BEVEL_COMPOSE);
    bool same = true;
    for (int y = w.y; y <= w.y + w.h; y++)
        for (int x = w.x; x <= w.x + w.w; x++) {
            // The pointer is drawn over the title on the screen but is missing from the wanted
            // picture, so the rectangle it covers is left out of the comparison.
            const bool pointer = x >= mouse1.saved_x && x < mouse1.saved_x + mouse1.cursor_w && y >= mouse1.saved_y &&
                                 y < mouse1.saved_y + mouse1.cursor_h;
            if (!pointer && x != skip_x && getpixel(screen, x, y) != getpixel(want, x, y)) same = false;
        }
    destroy_bitmap(want);
    return same;
}

TEST_F(Hover, TitlesTakeTheFrameWhileThePointerIsOverThem)
{
    const int game = title_record(ID_GAME_MENU), help = title_record(ID_HELP_MENU);
    ASSERT_GE(game, 0);
    ASSERT_GE(help, 0);
    BITMAP *flat = create_bitmap(800, 600);
    // Must be taken before a title is hovered: both titles are later compared with bevels painted
    // over this picture.
    blit(screen, flat, 0, 0, 0, 0, 800, 600);
    const int ty = form[game].y + 8;

    move_to(30, ty);
    EXPECT_EQ(hovered_widget, game);
    // The flag runs backwards: 0 while the title wears its frame, 1 once it has lost it.
    EXPECT_EQ(form[game].hover, 0);
    EXPECT_EQ(menu_state.menu_replacing, -7);
    EXPECT_TRUE(title_looks(game, BEVEL_THIN_RAISED, flat));

    // The shared edge x = 57 belongs to neither title.
    move_to(57, ty);
    // Crossing the edge does not clear the hover; the game title keeps it until the pointer is
    // inside the next one.
    EXPECT_EQ(hovered_widget, game);
    move_to(70, ty);
    EXPECT_EQ(hovered_widget, help);
    EXPECT_EQ(form[game].hover, 1);
    // Help's raised frame covers the column the two titles share, so that column is skipped when
    // checking that the game title went flat.
    EXPECT_TRUE(title_looks(game, BEVEL_FLAT, flat, form[help].x));
    EXPECT_TRUE(title_looks(help, BEVEL_THIN_RAISED, flat));

    move_to(300, 300);
    EXPECT_EQ(hovered_widget, -1);
    EXPECT_EQ(form[help].hover, 1);
    EXPECT_TRUE(title_looks(help, BEVEL_FLAT, flat));
    destroy_bitmap(flat);
}

TEST_F(Hover, NoTitleFrameWhileADialogIsOpen)
{
    raise_command(CMD_HELP);
    run_passes(1);
    // Without this check the test would also pass if the dialog had failed to open and the title
    // was merely missed.
    ASSERT_EQ(global.modal_open, 1);
    move_to(30, form[title_record(ID_GAME_MENU)].y + 8);
    EXPECT_EQ(hovered_widget, -1);
}

TEST_F(Hover, TheKingLooksTowardsThePointerWhileTracking)
{
    const int kx = king_x(), ky = king_y();
    auto king_pixels = [&] {
        std::vector<int> v;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) v.push_back(getpixel(screen, kx + x, ky + y));
        return v;
    };
    // A height within the row of cells, so that the two positions differ only in lying left or
    // right of the king.
    const int band_y = cell_rect[0].y + 40;
    move_to(100, band_y);
    const auto left = king_pixels();
    move_to(700, band_y);
    const auto right = king_pixels();
    EXPECT_NE(left, right);

    // With tracking off, the move back to the left must leave the picture drawn for the right
    // side.
    global.king_tracking = 0;
    move_to(100, band_y);
    EXPECT_EQ(king_pixels(), right);
}

TEST_F(Hover, DropArrowOverEveryLegalColumnFromItsTopToItsLastCard)
{
    click_column(1);  // 7D on 8S; three free cells and an empty column
    ASSERT_EQ(global.card_selected, 1);
    struct Spot {
        const char *name;
        int col, y;  // y relative to screen_layout.FOCUS_Y; -1: just below the last card
        int shape;
    };
    // The 1, 95 and 96 rows pin the limits for a column of one card: offsets 1 to 95 are inside, 0
    // and 96 are outside. The 9D row shows that the selected 7D is not the only card tried: the 8S
    // above it fits, so the pair may go there.
    const Spot spots[] = {
        {"8C takes 7D: the top of the column", 2, 1, CURSOR_DROP_ARROW},
        {"8C takes 7D: just above its lower edge", 2, 95, CURSOR_DROP_ARROW},
        {"below the last card of the column", 2, 96, CURSOR_ARROW},
        {"the top edge of the columns", 2, 0, CURSOR_ARROW},
        {"8H does not take 7D", 3, 40, CURSOR_ARROW},
        {"9D takes the 8S above it", 4, 50, CURSOR_DROP_ARROW},
        {"10C takes no card of the run", 5, 50, CURSOR_ARROW},
        {"the card's own column", 1, 50, CURSOR_ARROW},
    };
    for (const Spot &s : spots) {
        SCOPED_TRACE(s.name);
        // Parking between spots brings the plain arrow back, so a drop arrow cannot be left over
        // from the spot before.
        move_to(600, 590);
        ASSERT_EQ(flag.cursor_shape, CURSOR_ARROW);
        move_to(column_point_x(s.col), screen_layout.FOCUS_Y + s.y);
        EXPECT_EQ(flag.cursor_shape, s.shape);
        EXPECT_EQ(flag.drop_target, s.shape == CURSOR_DROP_ARROW ? DROP_COLUMN : DROP_NONE);
        if (s.shape == CURSOR_DROP_ARROW) {
            EXPECT_EQ(form[global.target_widget].x, column_x(s.col));
            EXPECT_EQ(mouse1.cursor_h, 27);
        }
    }
    // The left edge of a column is outside it.
    move_to(600, 590);
    // Columns leave out their left edge, unlike the cells, whose left edge counts in the next
    // test.
    move_to(column_x(2), screen_layout.FOCUS_Y + 50);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
}

TEST_F(Hover, CellArrowOverTheCellsThatMayTakeTheCard)
{
    // An ace fits both an empty free cell and an empty home cell, so one selection serves all the
    // rows below.
    click_column(7);  // the ace of clubs
    ASSERT_EQ(global.card_selected, 1);
    struct Spot {
        const char *name;
        int x, y;
        int shape, cell;
    };
    // Free and home cells share one numbering: index 1 is a free cell, index 6 a home cell, and
    // target_cell uses the same numbers. The -1 in the plain arrow rows is never compared.
    const CellRect f1 = cell_rect[1], f0 = cell_rect[0], h2 = cell_rect[6];
    const Spot spots[] = {
        {"an empty free cell", f1.x + 30, f1.y + 40, CURSOR_CELL_ARROW, 1},
        {"its left edge counts", f1.x, f1.y + 40, CURSOR_CELL_ARROW, 1},
        {"its top edge does not", f1.x + 30, f1.y, CURSOR_ARROW, -1},
        {"a free cell holding a card", f0.x + 30, f0.y + 40, CURSOR_ARROW, -1},
        {"an empty home cell for an ace", h2.x + 30, h2.y + 40, CURSOR_CELL_ARROW, 6},
    };
    for (const Spot &s : spots) {
        SCOPED_TRACE(s.name);
        move_to(600, 590);
        ASSERT_EQ(flag.cursor_shape, CURSOR_ARROW);
        move_to(s.x, s.y);
        EXPECT_EQ(flag.cursor_shape, s.shape);
        if (s.shape == CURSOR_CELL_ARROW) {
            EXPECT_EQ(flag.drop_target, DROP_CELL);
            EXPECT_EQ(global.target_cell, s.cell);
        }
    }
}

TEST_F(Hover, NoDropPointersWithoutASelection)
{
    // The same two places give a drop arrow in the tests above once a fitting card is selected.
    move_to(column_point_x(2), screen_layout.FOCUS_Y + 50);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
    move_to(cell_rect[1].x + 30, cell_rect[1].y + 40);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
}

}  // namespace
