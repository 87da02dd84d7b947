// The selected card shown inverted, with the pointer kept whole, and the
// right-button peek at a covered card.
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "game/cards.h"
#include "harness.h"
#include "pixels.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/menus.h"

namespace {

const Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0}, RED{255, 0, 0}, CYAN{0, 255, 255};

// Treats three pixels at each corner of the 71 by 96 card as cut away. cx and cy are distances to
// the nearest edge, so (69, 95) gives 1 + 0 and counts, while (69, 94) gives 1 + 1 and belongs to
// the card.
bool corner(int x, int y)
{
    const bool left = x <= 1, right = x >= 69, top = y <= 1, bottom = y >= 94;
    if (!((left || right) && (top || bottom))) return false;
    const int cx = x <= 1 ? x : 70 - x, cy = y <= 1 ? y : 95 - y;
    return cx + cy <= 1;
}

// Tests against the whole save-under rectangle, right and bottom ends excluded, so the transparent
// pixels of the pointer's picture count as covered too.
bool under_pointer(int sx, int sy)
{
    return sx >= mouse1.saved_x && sx < mouse1.saved_x + mouse1.cursor_w && sy >= mouse1.saved_y &&
           sy < mouse1.saved_y + mouse1.cursor_h;
}

class Highlight : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
    }
    // Lays out one card in column 1 and selects it with the pointer at
    // (dx, dy) of the card.
    int select_single(const char *name, int dx, int dy)
    {
        // Passes run between the pointer move, the press and the release, so the program sees each
        // as a separate step. Returning a value rules out ASSERT macros in here, so a caller that
        // depends on the selection checks form[w].state itself.
        Layout l;
        l.cols[1] = cards(name);
        lay_out(dat, l);
        const int w = widget_of_card(cv(name));
        set_pointer(form[w].x + dx, form[w].y + dy);
        run_passes(1);
        press_left();
        run_passes(1);
        release_left();
        run_passes(2);
        return w;
    }
};

// What each pixel of a picture must look like when highlighted.
enum Look { RED_NUMBER, BLACK_NUMBER, COURT };

// Starts from the plain negative, then swaps one result for cyan. On a red number card black
// becomes cyan, as red already does by inversion; on a black one the white ground becomes cyan and
// black pips turn white. Court cards keep the plain negative.
Rgb highlighted(Look look, Rgb p)
{
    const Rgb inv{255 - p.r, 255 - p.g, 255 - p.b};
    if (look == RED_NUMBER && inv == WHITE) return CYAN;
    if (look == BLACK_NUMBER && inv == BLACK) return CYAN;
    return inv;
}

TEST_F(Highlight, ColoursOfTheSelectedCard)
{
    struct Case {
        const char *card;
        Look look;
        Rgb ground, pip;  // what the white ground and the pips turn into
    };
    const Case cases[] = {
        {"5H", RED_NUMBER, BLACK, CYAN},
        {"5S", BLACK_NUMBER, CYAN, WHITE},
        {"KH", COURT, BLACK, CYAN},
    };
    // In 16 bits the pure colours survive; only the exact negative of every
    // other shade is left to the 24-bit run.
    for (int depth : {24, 16}) {
        // Booting again replaces the data file loaded by SetUp, so dat must be taken anew before
        // any picture is fetched from it.
        dat = harness_boot('N', depth);
        ASSERT_NE(dat, nullptr);
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.card) + " in " + std::to_string(depth) + " bits");
            const int w = select_single(k.card, 8, 8);
            ASSERT_EQ(form[w].state, 1);
            // The picture from the data file stays uninverted and serves as the reference for each
            // screen pixel.
            BITMAP *pic = dat_bitmap(dat, cv(k.card));
            // Built from colour[8] with getr, getg and getb, so the expected table green carries
            // the rounding of the current colour depth.
            const Rgb green{getr(colour[8]), getg(colour[8]), getb(colour[8])};
            int grounds = 0, pips = 0, wrong = 0;
            for (int y = 0; y < 96; y++) {
                for (int x = 0; x < 71; x++) {
                    const int sx = form[w].x + x, sy = form[w].y + y;
                    if (under_pointer(sx, sy)) continue;
                    const Rgb got = pixel_rgb(screen, sx, sy);
                    if (corner(x, y)) {
                        // The cut corners must show the table, not an inverted square.
                        EXPECT_EQ(got, green) << "corner " << x << "," << y;
                        continue;
                    }
                    const Rgb p = pixel_rgb(pic, x, y);
                    // Counted only at 24 bits; in the 16-bit run wrong stays 0 and the ground and
                    // pip checks below carry the test.
                    if (depth == 24 && !(got == highlighted(k.look, p))) wrong++;
                    if (p == WHITE) {
                        grounds++;
                        EXPECT_EQ(got, k.ground) << x << "," << y;
                    }
                    // Court pictures are left out here, so the pip colour in their table row is
                    // not compared.
                    if ((p == RED || p == BLACK) && k.look != COURT) {
                        pips++;
                        EXPECT_EQ(got, k.pip) << x << "," << y;
                    }
                    // Leaves only the current row. Since wrong stays above 5, each later row stops
                    // after its first compared pixel, which keeps a broken picture from flooding
                    // the log.
                    if (wrong > 5) break;
                }
            }
            EXPECT_EQ(wrong, 0);
            // Guards against passing with nothing compared: a card has 71 * 96 = 6816 pixels, and
            // a good share of them must have been white ground.
            EXPECT_GT(grounds, 1000);
            if (k.look != COURT) {
                EXPECT_GT(pips, 30);
            }
        }
    }
}

TEST_F(Highlight, PointerStaysWholeOverTheSelectedCard)
{
    const int w = select_single("5S", 20, 30);
    // A copy, so the position stays fixed while later passes run.
    const Widget card = form[w];
    // The pointer shows where it stands, and under it the save-under holds the
    // inverted card, so moving away leaves no trace of the old picture.
    const int mask = colour[7];
    for (int y = 0; y < mouse1.cursor_h; y++) {
        for (int x = 0; x < mouse1.cursor_w; x++) {
            const int c = getpixel(mouse, x, y);
            // Pixels in the mask colour are the transparent part of the pointer, where the card
            // shows through.
            if (c == mask) continue;
            EXPECT_EQ(getpixel(screen, mouse1.saved_x + x, mouse1.saved_y + y), c) << x << "," << y;
        }
    }
    // Far from the card, so the pointer's old place is restored from the save-under before the
    // pixels are compared.
    set_pointer(700, 580);
    run_passes(3);
    BITMAP *pic = dat_bitmap(dat, cv("5S"));
    int wrong = 0;
    // A 20 by 30 patch around (20, 30), where the pointer stood. It lies well inside the card, so
    // no corner needs skipping.
    for (int y = 25; y < 55; y++)
        for (int x = 15; x < 35; x++)
            if (!(pixel_rgb(screen, card.x + x, card.y + y) == highlighted(BLACK_NUMBER, pixel_rgb(pic, x, y))))
                wrong++;
    EXPECT_EQ(wrong, 0);
}

TEST_F(Highlight, InversionLeavesAMaskedStripAboveItsOutput)
{
    Layout l;
    lay_out(dat, l);
    // Filled with a colour other than the mask, so mask pixels found later must have been written
    // by the inversion.
    clear_to_color(buffer, makecol(1, 2, 3));
    invert_card_color(dat_bitmap(dat, cv("7D")));
    // The output sits in the bottom right of the buffer, as 729 + 71 = 800 and 504 + 96 = 600. The
    // strip above it is as wide as the card and cursor_h + 1 rows high, ending at row 503.
    for (int x = 729; x < 800; x++)
        for (int y = 503 - mouse1.cursor_h; y <= 503; y++)
            ASSERT_EQ(getpixel(buffer, x, y), colour[7]) << x << "," << y;
    // The middle of the card must hold picture, while two opposite corners must hold the mask
    // colour so that they stay transparent when drawn.
    EXPECT_NE(getpixel(buffer, 729 + 35, 504 + 48), colour[7]);
    EXPECT_EQ(getpixel(buffer, 729, 504), colour[7]);
    EXPECT_EQ(getpixel(buffer, 799, 599), colour[7]);
}

class Peek : public Highlight {
protected:
    void SetUp() override
    {
        Highlight::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses dat.
        if (HasFatalFailure()) return;
        Layout l;
        l.cols[1] = cards("KH QS JD 10C 9H");
        l.cols[2] = cards("5C");
        lay_out(dat, l);
    }
};

TEST_F(Peek, HoldingTheRightButtonShowsACoveredCardAndReleasingPutsTheColumnBack)
{
    // The uncovered card is selected: it must come back inverted.
    click_column(1);
    const int nine = widget_of_card(cv("9H"));
    ASSERT_EQ(form[nine].state, 1);
    const int jack = widget_of_card(cv("JD"));
    const Widget j = form[jack];
    // Row 9 of the jack lies in the strip left visible above the ten.
    set_pointer(j.x + 40, j.y + 9);
    run_passes(2);
    BITMAP *before = create_bitmap(800, 600);
    // Taken after the passes, so the snapshot includes the pointer in its new place. The pointer
    // must not move until the last comparison, which covers the whole screen.
    blit(screen, before, 0, 0, 0, 0, 800, 600);

    press_right();
    run_passes(2);
    EXPECT_EQ(global.peek_active, 1);
    // The peek must name the card under the pointer, not the selected nine at the end of the
    // column.
    EXPECT_EQ(global.peek_widget, jack);
    BITMAP *pic = dat_bitmap(dat, cv("JD"));
    int wrong = 0;
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < 71; x++) {
            if (corner(x, y) || under_pointer(j.x + x, j.y + y)) continue;
            if (!(pixel_rgb(screen, j.x + x, j.y + y) == pixel_rgb(pic, x, y))) wrong++;
        }
    EXPECT_EQ(wrong, 0) << "the jack is not shown whole";

    release_right_button();
    EXPECT_EQ(global.peek_active, 0);
    int changed = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            if (getpixel(screen, x, y) != getpixel(before, x, y)) changed++;
    EXPECT_EQ(changed, 0) << "the column is not as it was";
    EXPECT_EQ(form[nine].state, 1);
    destroy_bitmap(before);
}

TEST_F(Peek, NothingToShowOffTheCoveredStrips)
{
    struct Where {
        const char *name;
        int x, y;
    };
    const int nine = widget_of_card(cv("9H"));
    const int ten = widget_of_card(cv("10C"));
    // Positions are worked out once from the laid-out widgets; they hold for all rounds because no
    // round moves a card.
    const Where places[] = {
        {"the uncovered card", form[nine].x + 30, form[nine].y + 9},
        {"the lower part of a card is the next card", form[ten].x + 30, form[ten].y + 40},
        {"empty table", 600, 500},
        {"a strip's left edge", form[ten].x, form[ten].y + 9},
    };
    for (const Where &p : places) {
        SCOPED_TRACE(p.name);
        set_pointer(p.x, p.y);
        run_passes(2);
        // A fresh snapshot each round, since the pointer is drawn at a different place each time.
        BITMAP *before = create_bitmap(800, 600);
        blit(screen, before, 0, 0, 0, 0, 800, 600);
        press_right();
        run_passes(2);
        EXPECT_EQ(global.peek_active, 0);
        int changed = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) changed += getpixel(screen, x, y) != getpixel(before, x, y);
        EXPECT_EQ(changed, 0);
        release_right_button();
        destroy_bitmap(before);
    }
}

TEST_F(Peek, NoPeekWhileADialogIsOpen)
{
    raise_command(CMD_HELP);
    run_passes(1);
    ASSERT_EQ(global.modal_open, 1);
    // Row 9 of the covered king, a strip like the one that starts a peek when no dialog is open.
    const Widget k = form[widget_of_card(cv("KH"))];
    set_pointer(k.x + 30, k.y + 9);
    run_passes(2);
    press_right();
    run_passes(2);
    EXPECT_EQ(global.peek_active, 0);
    release_right_button();
}

// A dialog or a menu opening while the right button holds a peek: the peek
// ends first, the dialog or menu keeps the real table underneath, and the
// release later does nothing.
enum Opener { OPEN_F1, OPEN_ALT_G, OPEN_GAME_TITLE };

// The name appears in failure messages and, reduced to letters and digits, in the test's name, so
// two rows must still differ after that reduction.
struct PeekAndOpen {
    const char *name;
    Opener opener;
    bool in_cell;  // the peeked card lies in a free cell
};

class PeekThenOpen : public Highlight, public ::testing::WithParamInterface<PeekAndOpen> {};

// What the opener covers: the dialog, or the menu panel with the menu bar.
void covered_area(int *x0, int *y0, int *x1, int *y1)
{
    // An open dialog is looked for first, then the menu. The right and bottom ends are exclusive
    // for the caller.
    if (dialog_record >= 1) {
        const Widget &d = form[dialog_record];
        *x0 = d.x, *y0 = d.y, *x1 = d.x + d.w, *y1 = d.y + d.h;
        return;
    }
    // The menu's area starts at the screen origin to take in the bar above it, and reaches one
    // pixel past the panel's width and height.
    for (int i = 3; i < widget_count; i++) {
        if (form[i].id != ID_GAME_MENU) continue;
        *x0 = 0, *y0 = 0, *x1 = form[i].x + form[i].w + 1, *y1 = form[i].y + form[i].h + 1;
        return;
    }
    // Not fatal, so the caller goes on with an empty rectangle that excludes no pixel.
    ADD_FAILURE() << "neither a dialog nor the Game menu is open";
    *x0 = *y0 = *x1 = *y1 = 0;
}

TEST_P(PeekThenOpen, ThePeekEndsFirstAndItsReleaseDoesNothing)
{
    const PeekAndOpen c = GetParam();
    // Column 1 lies under the Game menu, column 4 and the cells 2 and 3 under Help.
    Layout l;
    l.cols[1] = cards("KH QS JD 10C 9H");
    l.cols[4] = cards("KD QC JH 10S 9D");
    l.cells[0] = cv("5C");
    l.cells[3] = cv("7D");
    lay_out(dat, l);
    const bool under_menu = c.opener != OPEN_F1;
    // Picks a card that the opener will overlap: Help with in_cell gives 7D in the last cell,
    // Alt+G without it gives QS in column 1.
    const int peeked = widget_of_card(cv(c.in_cell ? (under_menu ? "5C" : "7D") : (under_menu ? "QS" : "QC")));
    const Widget p = form[peeked];
    set_pointer(p.x + 40, p.y + 9);
    run_passes(2);
    BITMAP *before = create_bitmap(800, 600);
    blit(screen, before, 0, 0, 0, 0, 800, 600);

    press_right();
    run_passes(2);
    ASSERT_EQ(global.peek_active, 1);
    ASSERT_EQ(global.peek_widget, peeked);
    // A card in a cell is already fully visible, so its peek need not change the screen. In a
    // column the part from row 20 down, 71 by 76 pixels, was hidden by the next cards and must now
    // differ.
    if (!c.in_cell) {
        ASSERT_GT(differences_in(screen, before, p.x, p.y + 20, 71, 76), 1000) << "no peek shown";
    }

    // The right button stays down through all three ways of opening.
    switch (c.opener) {
    case OPEN_F1:
        press_key(KEY_F1, 0);
        run_passes(2);
        ASSERT_EQ(global.modal_open, 1);
        break;
    case OPEN_ALT_G:
        press_key(KEY_G, 0);
        run_passes(1);
        ASSERT_TRUE(any_menu_open());
        break;
    case OPEN_GAME_TITLE:
        click_at(form[0].x + 20, form[0].y + 8);
        ASSERT_TRUE(any_menu_open());
        break;
    }
    // Checked before the release, so it is the opening that ended the peek.
    EXPECT_EQ(global.peek_active, 0);
    int x0, y0, x1, y1;
    covered_area(&x0, &y0, &x1, &y1);
    ASSERT_LT(x0, p.x + 71) << "the opener must cover part of the peeked card";
    ASSERT_LT(y0, p.y + 96);
    // Beside the opener the column is back as it was.
    int wrong = 0;
    for (int y = p.y; y < p.y + 96; y++)
        for (int x = p.x; x < p.x + 71; x++) {
            if ((x >= x0 && x < x1 && y >= y0 && y < y1) || under_pointer(x, y)) continue;
            wrong += getpixel(screen, x, y) != getpixel(before, x, y);
        }
    EXPECT_EQ(wrong, 0) << "the peeked card still shows beside the " << c.name;

    // With the dialog or menu drawn, this second snapshot is what the release must leave
    // unchanged.
    BITMAP *open = create_bitmap(800, 600);
    blit(screen, open, 0, 0, 0, 0, 800, 600);
    release_right_button();
    EXPECT_EQ(differences_in(screen, open, 0, 0, 800, 600), 0) << "the release painted over the " << c.name;
    EXPECT_EQ(global.peek_active, 0);

    press_key(KEY_ESC, 27);
    run_passes(2);
    ASSERT_EQ(global.modal_open, 0);
    ASSERT_FALSE(any_menu_open());
    // Back to where the pointer stood for the first snapshot; elsewhere the pointer itself would
    // count as a difference.
    set_pointer(p.x + 40, p.y + 9);
    run_passes(3);
    EXPECT_EQ(differences_in(screen, before, 0, 0, 800, 600), 0) << "the table under the " << c.name << " was the peek";
    destroy_bitmap(open);
    destroy_bitmap(before);
}

INSTANTIATE_TEST_SUITE_P(Openers, PeekThenOpen,
                         ::testing::Values(PeekAndOpen{"Help dialog", OPEN_F1, false},
                                           PeekAndOpen{"Game menu by Alt+G", OPEN_ALT_G, false},
                                           PeekAndOpen{"Game menu by its title", OPEN_GAME_TITLE, false},
                                           PeekAndOpen{"Help dialog over a cell", OPEN_F1, true},
                                           PeekAndOpen{"Game menu over a cell", OPEN_ALT_G, true}),
                         [](const ::testing::TestParamInfo<PeekAndOpen> &i) {
                             // Test names may not hold spaces or signs, so "Game menu by Alt+G"
                             // becomes "GamemenubyAltG".
                             std::string n;
                             for (const char *q = i.param.name; *q; q++)
                                 if (isalnum(static_cast<unsigned char>(*q))) n += *q;
                             return n;
                         });

}  // namespace
