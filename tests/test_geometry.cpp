// Where the table lies: the columns, the dealt table of game 1 as widgets and
// pictures, the card lookups and the rounded card corners.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "game/cards.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

namespace {

const int CORNERS[12][2] = {{0, 0},   {0, 1},   {1, 0},   {0, 95}, {1, 95}, {0, 94},
                            {70, 95}, {70, 94}, {69, 95}, {70, 0}, {70, 1}, {69, 0}};

bool is_corner(int x, int y)
{
    for (const auto &c : CORNERS)
        if (c[0] == x && c[1] == y) return true;
    return false;
}

// Boots a layout and deals game 1 with the pointer parked below the columns.
void deal_game_one(char layout, int w = 800, int h = 600)
{
    ASSERT_NE(harness_boot(layout, 24, w, h), nullptr);
    mouse1.saved_x = 600;
    mouse1.saved_y = 450;
    deal_game(1);
}

struct LayoutCase {
    const char *name;
    char layout;
    int w, h;
    int columns[8];
    int focus_y;
};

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
    EXPECT_EQ(fn, 3 + 52);
    EXPECT_EQ(active_number, 4 + 8);
    EXPECT_EQ(form[0].id, ID_GAME_MENU) << "the frame widgets come first";
    int i = 3, listed = 4;
    for (int c = 1; c <= 8; c++) {
        const int rows = c <= 4 ? 7 : 6;
        for (int r = 0; r < rows; r++, i++) {
            const Widget &w = form[i];
            EXPECT_EQ(w.kind, KIND_CARD) << i;
            EXPECT_EQ(w.value, card[c][r]) << i;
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
    EXPECT_EQ(form[3 + 28].value, 17);
}

// Every card shows its picture where its widget says: the covered ones their
// top 18 rows, the uncovered one whole, with table green in the rounded corners
// that lie over the table.
TEST_P(DealtTable, CardsDrawnAtTheirPlacesWithRoundedCorners)
{
    DATAFILE *dat = harness_data();
    for (int i = 3; i < fn; i++) {
        const Widget &w = form[i];
        BITMAP *pic = dat_bitmap(dat, w.value);
        const int rows = w.top ? 96 : 18;
        int bad = 0;
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < 71; x++) {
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
    for (int y = GetParam().focus_y; y < GetParam().focus_y + 18 * 6 + 96; y++)
        for (int x = 0; x < GetParam().w; x++)
            if (getpixel(screen, x, y) != getpixel(dblbuffer, x, y)) bad++;
    EXPECT_EQ(bad, 0);
}

TEST_P(DealtTable, GameNumberLabel)
{
    const int W = GetParam().w;
    const int y = GetParam().layout == 'N' ? 3 : 30;
    int black = 0;
    for (int yy = y; yy < y + 16; yy++)
        for (int x = W - 100; x < W - 20; x++) {
            if (getpixel(dblbuffer, x, yy) == 0) black++;
            EXPECT_EQ(getpixel(screen, x, yy), getpixel(dblbuffer, x, yy)) << "label copied to the screen";
        }
    EXPECT_GT(black, 20) << "\"#MS 1\" printed at (" << W - 100 << ", " << y << ")";
    for (int x = 110; x < W - 101; x++)
        for (int yy = y; yy < y + 14; yy++) ASSERT_NE(getpixel(dblbuffer, x, yy), 0) << "nothing left of the label";
}

INSTANTIATE_TEST_SUITE_P(Layouts, DealtTable, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

// Both deal options label the game with the same text.
TEST(GameNumber, BothDealOptionsPrintTheSameLabel)
{
    BITMAP *labels[2];
    for (int alrand = 0; alrand < 2; alrand++) {
        ASSERT_NE(harness_boot('W', 24), nullptr);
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
    // Empties columns 3 and 6 the way transfers do: 98 at row 0 and a placeholder widget.
    void empty_columns_three_and_six()
    {
        for (int c : {3, 6}) {
            for (int r = 0; r < CARD_ROWS; r++) card[c][r] = NO_CARD;
            card[c][0] = EMPTY_COLUMN;
            form[widget_at(c, 0)].value = EMPTY_COLUMN;
            form[widget_at(c, 0)].kind = KIND_PLACEHOLDER;
        }
    }
};

TEST_F(Lookups, CardPositionFindsColumnRowAndWidget)
{
    card_position(43);  // column 5, row 2 of game 1
    EXPECT_EQ(Curr_pos[0], 5);
    EXPECT_EQ(Curr_pos[1], 2);
    EXPECT_EQ(Curr_card, widget_at(5, 2));
    card_position(23);  // the last card of column 1
    EXPECT_EQ(Curr_pos[0], 1);
    EXPECT_EQ(Curr_pos[1], 6);
    EXPECT_EQ(Curr_card, widget_at(1, 6));
}

TEST_F(Lookups, CardPositionTakesTheLastWidgetWithTheValue)
{
    Widget copy = form[widget_at(5, 2)];
    const int extra = register_widget(copy, false);
    card_position(43);
    EXPECT_EQ(Curr_card, extra);
}

TEST_F(Lookups, CardPositionOfACardNotInTheColumnsChangesNothing)
{
    card[1][6] = NO_CARD;  // card 23 has gone to a cell
    Curr_pos[0] = -5;
    Curr_pos[1] = -6;
    Curr_card = -7;
    card_position(23);
    EXPECT_EQ(Curr_pos[0], -5);
    EXPECT_EQ(Curr_pos[1], -6);
    EXPECT_EQ(Curr_card, -7);
}

TEST_F(Lookups, CardPositionWithoutAWidgetKeepsTheOldWidget)
{
    form[widget_at(2, 0)].value = GUI_VALUE;  // no widget carries card 5 now
    Curr_card = -7;
    card_position(5);
    EXPECT_EQ(Curr_pos[0], 2);
    EXPECT_EQ(Curr_pos[1], 0);
    EXPECT_EQ(Curr_card, -7);
}

TEST_F(Lookups, CardPositionOfAnEmptyColumnStopsAtTheFirst)
{
    empty_columns_three_and_six();
    card_position(EMPTY_COLUMN);
    EXPECT_EQ(Curr_pos[0], 3);
    EXPECT_EQ(Curr_pos[1], 0);
    EXPECT_EQ(Curr_card, widget_at(6, 0)) << "the last placeholder widget";
}

TEST_F(Lookups, PreviousCardIsTheOneAbove)
{
    struct Case {
        int c, r;
    };
    for (Case k : {Case{1, 3}, Case{1, 6}, Case{5, 1}, Case{8, 5}}) {
        previous_card(widget_at(k.c, k.r));
        EXPECT_EQ(Prev_pos[0], k.c);
        EXPECT_EQ(Prev_pos[1], k.r - 1);
        EXPECT_EQ(Prev_card, widget_at(k.c, k.r - 1)) << k.c << "," << k.r;
    }
}

TEST_F(Lookups, PreviousCardOfTheDeepestCardIsNone)
{
    previous_card(widget_at(4, 0));
    EXPECT_EQ(Prev_card, -1);
    EXPECT_EQ(Prev_pos[0], 4);
    EXPECT_EQ(Prev_pos[1], -1);
}

TEST_F(Lookups, PreviousCardTakesTheFirstWidgetOfTheCardAbove)
{
    Widget copy = form[widget_at(1, 2)];
    register_widget(copy, false);
    previous_card(widget_at(1, 3));
    EXPECT_EQ(Prev_card, widget_at(1, 2));
}

TEST_F(Lookups, PreviousCardOfAnEmptyColumnIsDecidedByTheLastOne)
{
    empty_columns_three_and_six();
    previous_card(widget_at(3, 0));
    EXPECT_EQ(Prev_card, -1);
    EXPECT_EQ(Prev_pos[0], 6);
    EXPECT_EQ(Prev_pos[1], -1);
}

TEST_F(Lookups, PreviousCardOfACardInACellChangesNothing)
{
    const int w = widget_at(7, 5);
    card[7][5] = NO_CARD;
    Prev_card = -9;
    Prev_pos[0] = -8;
    Prev_pos[1] = -7;
    previous_card(w);
    EXPECT_EQ(Prev_card, -9);
    EXPECT_EQ(Prev_pos[0], -8);
    EXPECT_EQ(Prev_pos[1], -7);
}

// A click addresses a column's uncovered card from anywhere on the column;
// the edges of the zone hit nothing.
TEST(HitZones, ClicksOnTheDealtTable)
{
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
        deal_game_one('W');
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
    DATAFILE *fresh = load_datafile(TARNIVELO_DATA_FILE);
    ASSERT_NE(fresh, nullptr);
    for (int n = OBJ_FIRST_CARD; n < OBJ_CARD_PICTURES; n++) {
        BITMAP *now = dat_bitmap(harness_data(), n), *was = dat_bitmap(fresh, n);
        int corners = 0, changed = 0;
        for (int y = 0; y < 96; y++)
            for (int x = 0; x < 71; x++) {
                if (is_corner(x, y)) {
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
    const Case cases[] = {{0, 0, 0, true}, {1, 729, 504, true}, {2, 0, 0, false}, {-1, 729, 504, false}};
    const int ground = makecol(10, 20, 30);
    for (const Case &c : cases) {
        clear_to_color(b, ground);
        apply_transparent(b, c.mode);
        int masked = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++)
                if (getpixel(b, x, y) != ground) masked++;
        EXPECT_EQ(masked, c.painted ? 12 : 0) << "mode " << c.mode;
        if (c.painted) {
            for (const auto &p : CORNERS)
                EXPECT_EQ(getpixel(b, c.ox + p[0], c.oy + p[1]), colour[7]) << "mode " << c.mode;
        }
    }
    destroy_bitmap(b);
}

}  // namespace
