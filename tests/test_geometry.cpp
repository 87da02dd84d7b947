// Where the table lies: the columns, the dealt table of game 1 as widgets and
// pictures, the card lookups and the rounded card corners.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include <optional>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/widget_query.h"
#include "shell/datafile.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/transfer.h"

namespace {

// Twelve pixels, three at each corner of a 71 x 96 card picture, counted from the card's own top
// left: x runs 0 to 70 and y 0 to 95.
const int CORNERS[12][2] = {{0, 0},   {0, 1},   {1, 0},   {0, 95}, {1, 95}, {0, 94},
                            {70, 95}, {70, 94}, {69, 95}, {70, 0}, {70, 1}, {69, 0}};

// Takes coordinates within the card, not on the screen, so callers subtract the widget's x and y
// or loop over the picture itself.
bool is_corner(int x, int y)
{
    for (const auto &c : CORNERS)
        if (c[0] == x && c[1] == y) return true;
    return false;
}

// Boots a layout and deals game 1 with the pointer parked below the columns.
void deal_game_one(char layout, int w = 800, int h = 600)
{
    // A failed ASSERT returns from this helper alone, not from its caller, which is why the
    // fixtures test harness_data() again after calling it.
    ASSERT_NE(harness_boot(layout, 24, w, h), nullptr);
    // The longest dealt column ends at y 160 + 18 * 6 + 96 = 364 at the lowest, so 450 is clear of
    // the cards in each layout.
    mouse1.saved_x = 600;
    mouse1.saved_y = 450;
    deal_game(1);
}

// What one layout must give: the left edge of each column, stored from index 0 although the game
// counts columns from 1, and in focus_y the top of the row 0 cards.
struct LayoutCase {
    const char *name;
    char layout;
    int w, h;
    int columns[8];
    int focus_y;
};

// Columns are 79 pixels apart in the windows and 80 in full screen, so a card 71 wide leaves 8 or
// 9 pixels of green beside it.
const LayoutCase LAYOUTS[] = {
    {"WindowWithBars", 'W', 648, 520, {12, 91, 170, 249, 328, 407, 486, 565}, 160},
    {"PlainWindow", 'N', 648, 520, {12, 91, 170, 249, 328, 407, 486, 565}, 133},
    {"FullScreen", 'F', 800, 600, {80, 160, 240, 320, 400, 480, 560, 640}, 160},
};

class DealtTable : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        const LayoutCase &c = GetParam();
        deal_game_one(c.layout, c.w, c.h);
        ASSERT_NE(harness_data(), nullptr);
    }
};

TEST_P(DealtTable, ColumnsLieWhereTheLayoutSays)
{
    for (int c = 1; c <= 8; c++) EXPECT_EQ(column_x(c), GetParam().columns[c - 1]) << "column " << c;
}

TEST_P(DealtTable, OneWidgetPerCardAfterTheFrameWidgets)
{
    const LayoutCase &lc = GetParam();
    EXPECT_EQ(widget_count, 3 + 52);
    EXPECT_EQ(active_number, 4 + 8);
    EXPECT_EQ(form[0].id, ID_GAME_MENU) << "the frame widgets come first";
    // i runs over the card widgets, 3 to 54, column by column, while listed runs over the active
    // list entries 4 to 11 and moves on only at the end of a column.
    int i = 3, listed = 4;
    for (int c = 1; c <= 8; c++) {
        // Four columns of seven and four of six make the 52 cards.
        const int rows = c <= 4 ? 7 : 6;
        for (int r = 0; r < rows; r++, i++) {
            const Widget &w = form[i];
            EXPECT_EQ(w.kind, KIND_CARD) << i;
            EXPECT_EQ(w.value, current_table().card[c][r]) << i;
            EXPECT_EQ(w.top, r == rows - 1 ? 1 : 0) << i;
            EXPECT_EQ(w.id, ID_CARD) << i;
            EXPECT_EQ(w.w, 71) << i;
            EXPECT_EQ(w.h, 96) << i;
            EXPECT_EQ(w.col, c) << i;
            EXPECT_EQ(w.row, r) << i;
            EXPECT_EQ(w.x, lc.columns[c - 1]) << i;
            EXPECT_EQ(w.y, lc.focus_y + 18 * r) << i;
            EXPECT_EQ(w.focus_y, lc.focus_y) << i;
            EXPECT_EQ(w.state, 0) << i;
            EXPECT_EQ(w.hover, 2) << i;
            // Only the uncovered card of each column is listed, in column order.
            if (r == rows - 1) {
                EXPECT_EQ(activeform[listed++], i) << "column " << c;
            }
        }
    }
    // Game 1 as dealt: column 1 from the top, and row 0 of column 5.
    const int col1[7] = {41, 49, 7, 12, 11, 21, 23};
    for (int r = 0; r < 7; r++) EXPECT_EQ(form[3 + r].value, col1[r]);
    // Columns 1 to 4 take 4 * 7 = 28 widgets after the three frame widgets, so column 5 starts at
    // widget 31.
    EXPECT_EQ(form[3 + 28].value, 17);
}

// Every card shows its picture where its widget says: the covered ones their
// top 18 rows, the uncovered one whole, with table green in the rounded corners
// that lie over the table.
TEST_P(DealtTable, CardsDrawnAtTheirPlacesWithRoundedCorners)
{
    DATAFILE *dat = harness_data();
    for (int i = 3; i < widget_count; i++) {
        const Widget &w = form[i];
        BITMAP *pic = dat_bitmap(dat, w.value);
        // The next card in the column starts 18 pixels lower and hides the rest of a covered one.
        const int rows = w.top ? 96 : 18;
        // Differing pixels are counted and checked once, so a misplaced card gives one message
        // instead of thousands.
        int bad = 0;
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < 71; x++) {
                // The corners are left out of the drawing, so they show what lies beneath and are
                // checked separately below.
                if (is_corner(x, y)) continue;
                if (getpixel(dblbuffer, w.x + x, w.y + y) != getpixel(pic, x, y)) bad++;
            }
        EXPECT_EQ(bad, 0) << "card " << w.value << " in column " << w.col << " row " << w.row;
        const int green = colour[8];
        if (w.row == 0) {
            EXPECT_EQ(getpixel(dblbuffer, w.x, w.y), green);
            EXPECT_EQ(getpixel(dblbuffer, w.x + 1, w.y), green);
            EXPECT_EQ(getpixel(dblbuffer, w.x + 70, w.y + 1), green);
        } else {
            // The card above shows through the top corners.
            BITMAP *above = dat_bitmap(dat, form[i - 1].value);
            // The card above starts 18 pixels higher, so row 0 of this card lies over row 18 of
            // that one; its widget is the previous one because a column's widgets run from the top
            // down.
            EXPECT_EQ(getpixel(dblbuffer, w.x, w.y), getpixel(above, 0, 18));
            EXPECT_EQ(getpixel(dblbuffer, w.x + 69, w.y), getpixel(above, 69, 18));
        }
        if (w.top) {
            EXPECT_EQ(getpixel(dblbuffer, w.x, w.y + 95), green);
            EXPECT_EQ(getpixel(dblbuffer, w.x + 1, w.y + 95), green);
            EXPECT_EQ(getpixel(dblbuffer, w.x + 70, w.y + 94), green);
            EXPECT_EQ(getpixel(dblbuffer, w.x + 71, w.y + 50), green) << "nothing right of the card";
            EXPECT_EQ(getpixel(dblbuffer, w.x + 30, w.y + 96), green) << "nothing below the card";
        }
    }
    // Everything drawn was copied to the screen.
    int bad = 0;
    // The range reaches down to the end of a seven card column: with focus_y 160 it covers y 160
    // to 363, over the full width.
    for (int y = GetParam().focus_y; y < GetParam().focus_y + 18 * 6 + 96; y++)
        for (int x = 0; x < GetParam().w; x++)
            if (getpixel(screen, x, y) != getpixel(dblbuffer, x, y)) bad++;
    EXPECT_EQ(bad, 0);
}

TEST_P(DealtTable, GameNumberLabel)
{
    const int W = GetParam().w;
    // Without the bars the label sits 27 pixels higher, the same shift as between the focus_y
    // values 160 and 133.
    const int y = GetParam().layout == 'N' ? 3 : 30;
    int black = 0;
    for (int yy = y; yy < y + 16; yy++)
        for (int x = W - 100; x < W - 20; x++) {
            if (getpixel(dblbuffer, x, yy) == 0) black++;
            EXPECT_EQ(getpixel(screen, x, yy), getpixel(dblbuffer, x, yy)) << "label copied to the screen";
        }
    EXPECT_GT(black, 20) << "\"#MS 1\" printed at (" << W - 100 << ", " << y << ")";
    // ASSERT stops at the first stray black pixel, where EXPECT would report each one.
    for (int x = 110; x < W - 101; x++)
        for (int yy = y; yy < y + 14; yy++) ASSERT_NE(getpixel(dblbuffer, x, yy), 0) << "nothing left of the label";
}

INSTANTIATE_TEST_SUITE_P(Layouts, DealtTable, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

// Both deal options label the game with the same text.
TEST(GameNumber, BothDealOptionsPrintTheSameLabel)
{
    // Each label is copied out of dblbuffer, because the second pass boots and deals again before
    // the two are compared.
    BITMAP *labels[2];
    for (int alrand = 0; alrand < 2; alrand++) {
        ASSERT_NE(harness_boot('W', 24), nullptr);
        // Exactly one of the two options is on in each pass: the first deals with opt_ms_deals,
        // the second with opt_alrand_deals.
        setastat.opt_ms_deals = alrand ? 0 : 1;
        setastat.opt_alrand_deals = alrand;
        deal_game(617);
        labels[alrand] = create_bitmap(80, 16);
        blit(dblbuffer, labels[alrand], 700, 30, 0, 0, 80, 16);
    }
    int differ = 0, black = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 80; x++) {
            if (getpixel(labels[0], x, y) != getpixel(labels[1], x, y)) differ++;
            if (getpixel(labels[0], x, y) == 0) black++;
        }
    EXPECT_EQ(differ, 0);
    // Two blank rectangles would also be equal, so the label must really have been printed.
    EXPECT_GT(black, 30) << "\"#MS 617\"";
    destroy_bitmap(labels[0]);
    destroy_bitmap(labels[1]);
}

class Lookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        deal_game_one('W');
        ASSERT_NE(harness_data(), nullptr);
    }
    // Widget of the card at column c, row r as place_cards laid them out.
    static int widget_at(int c, int r) { return 3 + (c <= 4 ? 7 * (c - 1) : 28 + 6 * (c - 5)) + r; }
};

TEST_F(Lookups, FindCardGivesColumnRowAndWidget)
{
    const std::optional<CardSpot> a = find_card(43);  // column 5, row 2 of game 1
    ASSERT_TRUE(a);
    EXPECT_EQ(a->col, 5);
    EXPECT_EQ(a->row, 2);
    // widget_at(5, 2) is 3 + 28 + 0 + 2 = 33: the frame widgets, the four long columns, then row
    // 2.
    EXPECT_EQ(a->widget, widget_at(5, 2));
    const std::optional<CardSpot> b = find_card(23);  // the last card of column 1
    ASSERT_TRUE(b);
    EXPECT_EQ(b->col, 1);
    EXPECT_EQ(b->row, 6);
    EXPECT_EQ(b->widget, widget_at(1, 6));
    EXPECT_EQ(card_widget(23), widget_at(1, 6));
}

TEST_F(Lookups, FindCardOfACardInACellIsNone)
{
    // 23 goes to a free cell: it lies in no column, its widget is in the cell.
    shift_card(harness_data(), SHIFT_TO_CELL, 0, widget_at(1, 6));
    EXPECT_FALSE(find_card(23));
    // A card keeps its widget number when it moves: 9 before the shift and after it.
    EXPECT_EQ(card_widget(23), widget_at(1, 6));
    EXPECT_FALSE(find_card(EMPTY_COLUMN)) << "an empty place is no card";
}

TEST_F(Lookups, ColumnWidgetIsTheUncoveredCardOrThePlaceholder)
{
    for (int c = 1; c <= 8; c++) EXPECT_EQ(column_widget(c), widget_at(c, c <= 4 ? 6 : 5)) << c;
    // Column 5 emptied into the free cells: its placeholder stands for it.
    for (int r = 5; r >= 2; r--) shift_card(harness_data(), SHIFT_TO_CELL, 5 - r, widget_at(5, r));
    // Rows 5 to 2 went to cells 0 to 3, last card first. That fills all four cells, so the
    // remaining two cards have to go onto columns 6 and 7.
    const int w = column_widget(5);
    EXPECT_EQ(w, widget_at(5, 1)) << "two cards are left";
    shift_card(harness_data(), SHIFT_TO_COLUMN, widget_at(6, 5), widget_at(5, 1));
    shift_card(harness_data(), SHIFT_TO_COLUMN, widget_at(7, 5), widget_at(5, 0));
    const int p = column_widget(5);
    // A negative result must stop the test here, since p is used as an index into form below.
    ASSERT_GE(p, 0);
    EXPECT_EQ(form[p].kind, KIND_PLACEHOLDER);
    EXPECT_EQ(form[p].col, 5);
    // widget_at names places as dealt, so this is the card that began at column 5, row 1 and now
    // ends column 6.
    EXPECT_EQ(column_widget(6), widget_at(5, 1));
}

TEST_F(Lookups, TheCardAboveIsTheRowAbove)
{
    const model::Table &t = current_table();
    struct Case {
        int c, r;
    };
    // No case uses row 0, because the check reads row - 1. They cover the middle and end of a long
    // column, the second card of a short one and the end of the last column.
    for (Case k : {Case{1, 3}, Case{1, 6}, Case{5, 1}, Case{8, 5}}) {
        const std::optional<CardSpot> s = find_card(form[widget_at(k.c, k.r)].value);
        ASSERT_TRUE(s);
        EXPECT_EQ(card_widget(t.card[s->col][s->row - 1]), widget_at(k.c, k.r - 1)) << k.c << "," << k.r;
    }
}

// A click addresses a column's uncovered card from anywhere on the column;
// the edges of the zone hit nothing.
TEST(HitZones, ClicksOnTheDealtTable)
{
    // dx and dy are offsets from the column's left edge and from focus_y.
    struct Case {
        const char *what;
        int dx, dy;
        bool selects;
    };
    // Column 2 of game 1 in the window with bars: x 91, rows from y 160,
    // uncovered card at row 6 (y 268 .. 364).
    const Case cases[] = {
        {"inside the uncovered card", 30, 150, true}, {"on the strip of a covered card", 30, 20, true},
        {"on the left edge", 0, 150, false},          {"one pixel right of the left edge", 1, 150, true},
        {"on the right edge", 71, 150, false},        {"on focus_y", 30, 0, false},
        {"one pixel below focus_y", 30, 1, true},     {"on the bottom edge", 30, 108 + 96, false},
    };
    for (const Case &c : cases) {
        // A fresh deal for each case, so that a card selected by the case before cannot affect the
        // result.
        deal_game_one('W');
        // All four edges are exclusive: x 91 and 162 miss while 92 hits, and y 160 and 364 miss
        // while 161 hits. With dy 20 the click lands at y 180, on the strip of row 1, yet selects
        // the card in row 6.
        click_at(91 + c.dx, 160 + c.dy);
        EXPECT_EQ(global.card_selected, c.selects ? 1 : 0) << c.what;
        if (c.selects) {
            EXPECT_EQ(global.selected_widget, 3 + 7 + 6) << c.what;
            EXPECT_EQ(form[3 + 7 + 6].state, 1) << c.what;
        }
    }
}

TEST(CardCorners, StartUpRoundsEveryCardPicture)
{
    ASSERT_NE(harness_boot('W', 24), nullptr);
    // A second copy of the pictures, as stored. It is loaded after the boot because Allegro
    // converts bitmaps to the colour depth in force at loading, and the pixels are compared
    // directly.
    DATAFILE *fresh = load_datafile(TARNIVELO_DATA_FILE);
    ASSERT_NE(fresh, nullptr);
    for (int n = OBJ_FIRST_CARD; n < OBJ_CARD_PICTURES; n++) {
        BITMAP *now = dat_bitmap(harness_data(), n), *was = dat_bitmap(fresh, n);
        int corners = 0, changed = 0;
        for (int y = 0; y < 96; y++)
            for (int x = 0; x < 71; x++) {
                if (is_corner(x, y)) {
                    // A corner pixel counts only if it holds colour[7]; any other pixel must equal
                    // the stored picture.
                    if (getpixel(now, x, y) == colour[7]) corners++;
                } else if (getpixel(now, x, y) != getpixel(was, x, y)) {
                    changed++;
                }
            }
        EXPECT_EQ(corners, 12) << "object " << n;
        EXPECT_EQ(changed, 0) << "object " << n;
    }
    unload_datafile(fresh);
}

TEST(CardCorners, ModesPlaceTheCornersOrNothing)
{
    ASSERT_NE(harness_boot('W', 24), nullptr);
    BITMAP *b = create_bitmap(800, 600);
    struct Case {
        int mode;
        int ox, oy;
        bool painted;
    };
    // Mode 0 treats the bitmap as a single card picture; mode 1 puts the corners around a card at
    // the bottom right of 800 x 600, from 800 - 71 = 729 and 600 - 96 = 504. The other two modes
    // must leave the bitmap alone.
    const Case cases[] = {{0, 0, 0, true}, {1, 729, 504, true}, {2, 0, 0, false}, {-1, 729, 504, false}};
    // The ground has to differ from colour[7], or painted corners would not be counted.
    const int ground = makecol(10, 20, 30);
    for (const Case &c : cases) {
        clear_to_color(b, ground);
        apply_transparent(b, c.mode);
        int masked = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++)
                if (getpixel(b, x, y) != ground) masked++;
        // Together with the check of the twelve places below, a count of exactly 12 shows that
        // nothing else was painted.
        EXPECT_EQ(masked, c.painted ? 12 : 0) << "mode " << c.mode;
        if (c.painted) {
            for (const auto &p : CORNERS)
                EXPECT_EQ(getpixel(b, c.ox + p[0], c.oy + p[1]), colour[7]) << "mode " << c.mode;
        }
    }
    destroy_bitmap(b);
}

}  // namespace
