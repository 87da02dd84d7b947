// The corner index of the card faces reads whole in the most squeezed column:
// its rank and suit end above row SQUEEZED_ROW_STEP, and a 19-card column,
// built by a real drop in each layout, shows every covered card's index.
#include <gtest/gtest.h>

#include "harness.h"
#include "render/card_metrics.h"
#include "render/geometry.h"
#include "render/objects.h"
#include "tables.h"

namespace {

// The index's box: left of the court frames and the pips.
const int BOX_X0 = 2, BOX_X1 = 33;
// The first picture row below the index where a court's frame or a pip may start.
const int ART_TOP = 16;

bool white(BITMAP *b, int x, int y) { return getpixel(b, x, y) == makecol(255, 255, 255); }

int ink_in_row(BITMAP *b, int y)
{
    int n = 0;
    for (int x = BOX_X0; x <= BOX_X1; x++) n += !white(b, x, y);
    return n;
}

TEST(CornerIndex, EndsAboveTheSqueezedStep)
{
    DATAFILE *dat = harness_start(24, 648, 520);
    ASSERT_NE(dat, nullptr);
    for (int v = OBJ_FIRST_CARD; v < OBJ_FIRST_CARD + OBJ_CARDS; v++) {
        BITMAP *face = (BITMAP *)dat[v].dat;
        // Its last row is the one above the step, and nothing of it below.
        EXPECT_GT(ink_in_row(face, SQUEEZED_ROW_STEP - 1), 0) << "card " << v;
        for (int y = SQUEEZED_ROW_STEP; y < ART_TOP; y++)
            EXPECT_EQ(ink_in_row(face, y), 0) << "card " << v << " row " << y;
        // Below the border row, above the index: a row of white.
        EXPECT_EQ(ink_in_row(face, 1), 0) << "card " << v;
    }
}

// The longest column in each layout: 18 cards laid out, a 19th dropped on
// them by a real click. Every covered card shows at least the squeezed step's
// rows, and they are its picture's rows, index and all.
TEST(CornerIndex, NineteenCardColumnReadsInEveryLayout)
{
    struct Case {
        char layout;
        int w, h;
    } cases[] = {{'N', 648, 520}, {'W', 648, 520}, {'F', 800, 600}};
    for (const Case &c : cases) {
        DATAFILE *dat = harness_boot(c.layout, 24, c.w, c.h);
        ASSERT_NE(dat, nullptr);
        Layout l;
        l.cols[1] = cards("9D 5C JD 7H 4S 8C 2H KS QH JC 10D 9S 8H 7C 6D 5S 4H 3C");
        l.cols[2] = cards("KD");
        l.cells[0] = cv("2D");
        lay_out(dat, l);
        run_passes(3);
        click_cell(0);
        drop_on_column(1);
        run_passes(40);
        const Layout now = current_layout();
        ASSERT_EQ((int)now.cols[1].size(), LONGEST_COLUMN) << c.layout << ": " << describe(now);
        const int step = row_y(1, 1) - row_y(1, 0);
        EXPECT_GE(step, SQUEEZED_ROW_STEP) << c.layout;
        EXPECT_LT(step, ROW_STEP) << c.layout << ": the column is squeezed";
        save_shot(screen, std::string("corner_index_19_") + c.layout);
        for (int r = 0; r + 1 < LONGEST_COLUMN; r++) {
            BITMAP *face = (BITMAP *)dat[now.cols[1][r]].dat;
            const int x = column_x(1), y = row_y(1, r);
            int off = 0;
            for (int dy = 1; dy < SQUEEZED_ROW_STEP; dy++)
                for (int dx = BOX_X0; dx <= BOX_X1; dx++)
                    off += getpixel(screen, x + dx, y + dy) != getpixel(face, dx, dy);
            EXPECT_EQ(off, 0) << c.layout << ": row " << r << " (card " << now.cols[1][r] << ")";
        }
    }
}

}  // namespace
