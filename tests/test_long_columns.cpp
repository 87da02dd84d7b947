// Long columns: a column that would reach past the table's bottom (the
// status bar, or the window's edge without bars) squeezes its row step, for
// that column only, and everything the player sees and touches follows.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"

namespace {

const int POINTER_SHAPE_DROP = 1;

struct LayoutCase {
    const char *name;
    char layout;
    int w, h;
    int focus_y;
    int bottom;     // first row the cards may not cover
    int steps[20];  // row step by column length (index); 0 stands for the full step
};

//                                        lengths 14  15  16  17  18  19
const LayoutCase LAYOUTS[] = {
    {"WindowWithBars", 'W', 648, 520, 160, 492, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 16, 15, 14, 13, 13}},
    {"PlainWindow", 'N', 648, 520, 133, 520, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 18, 18, 18, 17, 16}},
    {"FullScreen", 'F', 800, 600, 160, 572, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 18, 18, 18, 18, 17}},
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

bool corner(int x, int y)
{
    const bool left = x <= 1, right = x >= 69, top = y <= 1, bottom = y >= 94;
    if (!((left || right) && (top || bottom))) return false;
    const int cx = x <= 1 ? x : 70 - x, cy = y <= 1 ? y : 95 - y;
    return cx + cy <= 1;
}

bool under_pointer(int sx, int sy)
{
    // The largest pointer shape, so a shape change never counts.
    return sx >= mouse1.saved_x && sx < mouse1.saved_x + 14 && sy >= mouse1.saved_y && sy < mouse1.saved_y + 27;
}

// The run that grows column 1 card by card, each on the one before.
const char *const RUN = "KS QH JC 10D 9S 8H 7C";
const char *const FILLER = "9C 8D 7S 6H 5D 4S 3D";
const char *const ADDED[] = {"6D", "5S", "4H", "3C", "2D"};

class LongColumn : public ::testing::TestWithParam<LayoutCase> {
protected:
    DATAFILE *dat = nullptr;
    BITMAP *status = nullptr;  // the status bar as the deal left it
    std::vector<int> expect;   // column 1 as it should lie

    void SetUp() override
    {
        const LayoutCase &lc = GetParam();
        dat = harness_boot(lc.layout, 24, lc.w, lc.h);
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        Layout l;
        l.cols[1] = cards((std::string(FILLER) + " " + RUN).c_str());
        l.cols[2] = cards("QC 2D");
        for (int i = 0; i < 4; i++) l.cells[i] = cv(ADDED[i]);
        lay_out(dat, l);
        expect = l.cols[1];
        set_pointer(300, 100);
        run_passes(2);
        status = create_bitmap(lc.w, 28);
        blit(dblbuffer, status, 0, lc.h - 28, 0, 0, lc.w, 28);
    }
    void TearDown() override
    {
        if (status) destroy_bitmap(status);
    }

    int step_for(int n) const { return GetParam().steps[n] ? GetParam().steps[n] : ROW_STEP; }
    int last_y(int n) const { return GetParam().focus_y + step_for(n) * (n - 1); }
    int mid_x() const { return column_x(1) + 35; }

    void click(int x, int y)
    {
        set_pointer(x - 3, y - 3);
        run_passes(2);
        set_pointer(x, y);
        run_passes(2);
        press_left();
        run_passes(1);
        release_left();
        run_passes(2);
    }

    // Pixel faults of one bitmap: each covered card shows its top strip,
    // the last card is whole, below it only table green down to the table's
    // bottom, and the status bar (clock aside) is as it was.
    std::string pixel_faults(BITMAP *b, const char *what)
    {
        const LayoutCase &lc = GetParam();
        const int n = int(expect.size()), step = step_for(n), x0 = column_x(1);
        int wrong_cards = 0, wrong_table = 0, wrong_bar = 0;
        for (int r = 0; r < n; r++) {
            BITMAP *pic = dat_bitmap(dat, expect[r]);
            const int y0 = lc.focus_y + step * r, rows = r == n - 1 ? CARD_H : step;
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < CARD_W; x++) {
                    if (corner(x, y) || under_pointer(x0 + x, y0 + y)) continue;
                    if (getpixel(b, x0 + x, y0 + y) != getpixel(pic, x, y)) wrong_cards++;
                }
        }
        for (int y = last_y(n) + CARD_H; y < lc.bottom; y++)
            for (int x = x0; x < x0 + CARD_W; x++)
                if (!under_pointer(x, y) && getpixel(b, x, y) != colour[COLOUR_TABLE]) wrong_table++;
        if (lc.bottom < lc.h)
            for (int y = 0; y < 28; y++)
                for (int x = 0; x < lc.w - 82; x++)
                    if (!under_pointer(x, lc.h - 28 + y) && getpixel(b, x, lc.h - 28 + y) != getpixel(status, x, y))
                        wrong_bar++;
        if (wrong_cards + wrong_table + wrong_bar == 0) return "";
        return std::string(what) + ": " + std::to_string(wrong_cards) + " card pixels, " + std::to_string(wrong_table) +
               " table pixels below the column, " + std::to_string(wrong_bar) + " status-bar pixels wrong; ";
    }

    void check_column()
    {
        const int n = int(expect.size()), step = step_for(n);
        SCOPED_TRACE(std::to_string(n) + " cards");
        ASSERT_EQ(cards_in_column(1), n);
        for (int r = 0; r < n; r++) {
            ASSERT_EQ(current_table().card[1][r], expect[r]) << "row " << r;
            const Widget &w = form[widget_of_card(expect[r])];
            EXPECT_EQ(w.x, column_x(1)) << "row " << r;
            EXPECT_EQ(w.y, GetParam().focus_y + step * r) << "row " << r;
        }
        EXPECT_LE(last_y(n) + CARD_H, GetParam().bottom);
        const std::string f = pixel_faults(dblbuffer, "back buffer") + pixel_faults(screen, "screen");
        EXPECT_EQ(f, "");
        if (!f.empty()) save_shot(dblbuffer, std::string("long_column_") + GetParam().name);
    }

    // Grows column 1 to 19 cards by the player's clicks.
    void grow_to_nineteen()
    {
        for (int i = 0; i < 4; i++) {
            click(cell_point_x(i), cell_point_y(i));
            const int n = int(expect.size());
            click(mid_x(), last_y(n) + 90);
            expect.push_back(cv(ADDED[i]));
            ASSERT_EQ(cell_card(i), NO_CARD) << ADDED[i] << " went nowhere";
            check_column();
        }
        click(column_x(2) + 35, GetParam().focus_y + ROW_STEP + 80);
        click(mid_x(), last_y(18) + 90);
        expect.push_back(cv("2D"));
        check_column();
    }
};

TEST_P(LongColumn, GrowingByClicksSqueezesTheColumnAboveTheTableBottom)
{
    check_column();
    grow_to_nineteen();
}

TEST_P(LongColumn, TheSqueezedLastCardTakesClicksOnItsOwnPlaceOnly)
{
    grow_to_nineteen();
    const int y = last_y(19), w2d = widget_of_card(cv("2D"));
    // Just below its lower edge: where an unsqueezed card would still be.
    click(mid_x(), y + CARD_H + 2);
    EXPECT_EQ(global.card_selected, 0);
    EXPECT_EQ(form[w2d].state, 0);
    check_column();

    click(mid_x(), y + CARD_H - 4);
    ASSERT_EQ(global.card_selected, 1);
    ASSERT_EQ(form[w2d].state, 1);
    // Drawn inverted where it lies.
    invert_card_color(dat_bitmap(dat, cv("2D")));
    int wrong = 0;
    for (int py = 0; py < CARD_H; py++)
        for (int px = 0; px < CARD_W; px++) {
            if (corner(px, py) || under_pointer(column_x(1) + px, y + py)) continue;
            if (getpixel(dblbuffer, column_x(1) + px, y + py) !=
                getpixel(buffer, HIGHLIGHT_OUT_X + px, HIGHLIGHT_OUT_Y + py))
                wrong++;
        }
    EXPECT_EQ(wrong, 0) << "the highlight is not over the squeezed card";

    // Into a free cell: the column gets its room back.
    click(cell_point_x(0), cell_point_y(0));
    ASSERT_EQ(cell_card(0), cv("2D"));
    expect.pop_back();
    check_column();

    // Back again: a drop counts only on the last card's own place.
    click(cell_point_x(0), cell_point_y(0));
    ASSERT_EQ(global.card_selected, 1);
    const int y18 = last_y(18);
    set_pointer(mid_x(), y18 + CARD_H + 2);
    run_passes(2);
    set_pointer(mid_x(), y18 + CARD_H + 1);
    run_passes(2);
    if (GetParam().bottom > y18 + CARD_H + 2) {
        EXPECT_NE(flag.cursor_shape, POINTER_SHAPE_DROP) << "below the card";
    }
    click(mid_x(), y18 + CARD_H - 4);
    ASSERT_EQ(cell_card(0), NO_CARD);
    expect.push_back(cv("2D"));
    check_column();
}

TEST_P(LongColumn, PeekingIntoTheSqueezedColumnShowsTheCardAndPutsTheColumnBack)
{
    grow_to_nineteen();
    const int step = step_for(19), row = 9, y = GetParam().focus_y + step * row;
    set_pointer(mid_x(), y + step / 2);
    run_passes(1);
    press_right();
    run_passes(2);
    ASSERT_EQ(global.peek_active, 1);
    ASSERT_EQ(form[global.peek_widget].value, expect[row]);
    BITMAP *pic = dat_bitmap(dat, expect[row]);
    int wrong = 0;
    for (int py = 0; py < CARD_H; py++)
        for (int px = 0; px < CARD_W; px++) {
            if (corner(px, py) || under_pointer(column_x(1) + px, y + py)) continue;
            if (getpixel(dblbuffer, column_x(1) + px, y + py) != getpixel(pic, px, py)) wrong++;
        }
    EXPECT_EQ(wrong, 0) << "the peeked card is not shown whole";
    release_right();
    run_passes(2);
    EXPECT_EQ(global.peek_active, 0);
    check_column();
}

INSTANTIATE_TEST_SUITE_P(Layouts, LongColumn, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

// Every length a column can reach, in every layout: the last card stays
// whole above the table's bottom with the largest step that allows it.
TEST(RowStep, LargestWholeStepThatKeepsTheLastCardAboveTheBottom)
{
    for (const LayoutCase &lc : LAYOUTS) {
        ASSERT_NE(harness_boot(lc.layout, 24, lc.w, lc.h), nullptr);
        ASSERT_EQ(screen_layout.FOCUS_Y, lc.focus_y);
        EXPECT_EQ(table_bottom(), lc.bottom) << lc.name;
        for (int n = 1; n <= 19; n++) {
            const int s = column_row_step(n);
            SCOPED_TRACE(std::string(lc.name) + ", " + std::to_string(n) + " cards");
            EXPECT_EQ(s, lc.steps[n] ? lc.steps[n] : ROW_STEP);
            EXPECT_LE(lc.focus_y + s * (n - 1) + CARD_H, lc.bottom);
            if (s < ROW_STEP) {
                EXPECT_GT(lc.focus_y + (s + 1) * (n - 1) + CARD_H, lc.bottom);
            }
        }
    }
}

}  // namespace
