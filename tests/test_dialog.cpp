// Dialog windows: records, frame, the screen under them put back pixel for
// pixel, the pointer turned into the arrow, the settings written after Options.
#include <gtest/gtest.h>

#include <algorithm>

#include "checks.h"
#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/menus.h"

namespace {

// Opens and closes dialogs in a booted game and compares pictures taken before, during and after.
// The fixture boots the game and moves the pointer; a test then creates a window, shows it where
// pixels matter, and removes it. Pictures come from scene(), which lifts the pointer out, so they
// can be compared even when the pointer has moved, while pointer_and_screen_whole() checks the
// pointer and the screen separately. The widget records, the active list and the global flags are
// shared with the game, so the tests compare them with values noted before the dialog opened.
struct Rect {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Copies the back buffer, then lays the pixels saved under the pointer over the place where it was
// drawn. The caller owns the returned bitmap and must destroy it.
BITMAP *scene()
{
    BITMAP *b = create_bitmap(dblbuffer->w, dblbuffer->h);
    blit(dblbuffer, b, 0, 0, 0, 0, b->w, b->h);
    blit(mouse_bg, b, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    return b;
}

// Pixels that differ within the screen, leaving out `skip`.
int differences(BITMAP *a, BITMAP *b, Rect skip = {0, 0, 0, 0})
{
    // The skipped area is clipped to the screen because the total counts only screen pixels;
    // otherwise pixels that were never counted would be taken off. A skip of {-5, 0, 20, 10}
    // becomes x 0 to 14, and an empty one takes off nothing.
    const int x0 = std::max(skip.x, 0), y0 = std::max(skip.y, 0);
    const int x1 = std::min(skip.x + skip.w, screen->w), y1 = std::min(skip.y + skip.h, screen->h);
    const int skipped = x1 > x0 && y1 > y0 ? differences_in(a, b, x0, y0, x1 - x0, y1 - y0) : 0;
    return differences_in(a, b, 0, 0, screen->w, screen->h) - skipped;
}

// The pointer is whole and the screen shows the back buffer.
::testing::AssertionResult pointer_and_screen_whole()
{
    ::testing::AssertionResult drawn = pointer_whole();
    // A broken pointer is returned with its own message, before the screen is compared.
    if (!drawn) return drawn;
    Rect none = {0, 0, 0, 0};
    int n = differences(screen, dblbuffer, none);
    if (n) return ::testing::AssertionFailure() << n << " screen pixels differ from the back buffer";
    return ::testing::AssertionSuccess();
}

class Dialogs : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, 648, 520);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        set_cards_left(0);
        set_pointer(600, 450);
        run_passes(2);
    }
    void TearDown() override
    {
        // A test stopped early by an ASSERT can leave its dialog open; closing it here keeps it
        // out of the next test.
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }
    // Gives the loop two passes to take up the new position before a test goes on.
    void point(int x, int y)
    {
        set_pointer(x, y);
        run_passes(2);
    }
    // A pattern makes pixels put back in the wrong place visible, which an even background would
    // hide. Painting covers the pointer in the back buffer, so restamp_cursor comes last.
    void pattern_table()
    {
        paint_pattern(dblbuffer, 0, 47);
        blit(dblbuffer, screen, 0, 0, 0, 0, screen->w, screen->h);
        restamp_cursor();
    }
};

TEST_F(Dialogs, OpeningRegistersTheWindowAndItsCloseBoxLast)
{
    deal_game(3);
    // The deal already fills records, so the new ones are checked against these counts: the window
    // takes index `records` and its close box the next.
    int records = widget_count, listed = active_number;
    create_a_form(dat, 200, 150, 250, 120);
    EXPECT_EQ(dialog_record, records);
    EXPECT_EQ(widget_count, records + 2);
    EXPECT_EQ(active_number, listed + 2);
    EXPECT_EQ(activeform[listed], records);
    EXPECT_EQ(activeform[listed + 1], records + 1);
    const Widget &win = form[dialog_record], &box = form[dialog_record + 1];
    for (const Widget *w : {&win, &box}) {
        EXPECT_EQ(w->kind, KIND_DIALOG);
        EXPECT_EQ(w->value, GUI_VALUE);
        EXPECT_EQ(w->id, ID_DIALOG);
        EXPECT_EQ(w->state, 0);
        EXPECT_EQ(w->hover, 0);
    }
    EXPECT_EQ(win.x, 200);
    EXPECT_EQ(win.y, 150);
    EXPECT_EQ(win.w, 250);
    EXPECT_EQ(win.h, 120);
    // The close box sits 20 in from the right edge and 5 down: 200 + 250 - 20 = 430 and 150 + 5 =
    // 155.
    EXPECT_EQ(box.x, 430);
    EXPECT_EQ(box.y, 155);
    EXPECT_EQ(box.w, 16);
    EXPECT_EQ(box.h, 14);
    EXPECT_EQ(global.modal_open, 1);
    EXPECT_EQ(global.table_input_enabled, 0);
    EXPECT_EQ(global.king_tracking, 0);

    // Control positions are given relative to the window and stored as screen positions: 200 + 10
    // = 210 and 150 + 40 = 190.
    int control = add_dialog_control(10, 40, 30, 20);
    EXPECT_EQ(control, dialog_record + 2);
    EXPECT_EQ(form[control].x, 210);
    EXPECT_EQ(form[control].y, 190);
    EXPECT_EQ(form[control].w, 30);
    EXPECT_EQ(form[control].kind, KIND_DIALOG);
    EXPECT_EQ(activeform[active_number - 1], control);
}

TEST_F(Dialogs, FrameTitleBarAndCloseBox)
{
    const int w = 320, h = 110;
    create_a_form(dat, 240, 190, w, h);
    // The frame and title are read from form1, so coordinates start at the dialog's own corner and
    // the dialog need not be shown.
    draw_dialog_title(dat, "Tarnivelo");
    struct Px {
        const char *what;
        int x, y, colour;
    };
    const Px pixels[] = {
        {"outer highlight", 0, 0, colour[2]},
        {"inner highlight", 1, 1, colour[5]},
        {"inner shadow, right", w - 1, 50, colour[4]},
        {"inner shadow, bottom", 150, h - 1, colour[4]},
        {"face", 150, 60, colour[3]},
        {"title bar", 200, 12, colour[6]},
        {"title bar corner", 3, 3, colour[6]},
        {"title bar, right of the close box", w - 3, 21, colour[6]},
        {"close box highlight", w - 20, 5, colour[2]},
        {"close box shadow", w - 4, 19, 0},
        {"close box face", w - 17, 8, colour[3]},
        {"cross", w - 16, 15, 0},
        {"cross", w - 12, 11, 0},
        {"cross", w - 8, 8, 0},
        {"cross", w - 16, 8, 0},
    };
    for (const Px &p : pixels) EXPECT_EQ(getpixel(form1, p.x, p.y), p.colour) << p.what;
    int white = 0;
    // The letters are not compared one by one; more than 20 pixels of colour[2] in this 83 by 17
    // area count as a title.
    for (int y = 3; y < 20; y++)
        for (int x = 7; x < 90; x++) white += getpixel(form1, x, y) == colour[2];
    EXPECT_GT(white, 20) << "the title";
}

TEST_F(Dialogs, NothingShowsUntilShownAndClosingPutsTheTableBack)
{
    // The pointer inside, across each edge, and away from the dialog.
    const int spots[][2] = {{300, 200}, {195, 145}, {445, 200}, {300, 265}, {600, 450}};
    // With an arrow 11 wide and 20 high, the spot (445, 200) covers x 445 to 455, across the right
    // edge at 450, and (300, 265) covers y 265 to 284, across the bottom at 270.
    const Rect dialog = {200, 150, 250, 120};
    for (auto &spot : spots) {
        SCOPED_TRACE(::testing::Message() << spot[0] << "," << spot[1]);
        deal_game(3);
        pattern_table();
        point(spot[0], spot[1]);
        BITMAP *before = scene();
        int records = widget_count, listed = active_number;

        create_a_form(dat, dialog.x, dialog.y, dialog.w, dialog.h);
        add_dialog_control(10, 40, 30, 20);
        BITMAP *created = scene();
        EXPECT_EQ(differences(before, created), 0) << "drawn before it was shown";
        show_dialog();
        BITMAP *shown = scene();
        int inside = 0;
        // What is shown must equal form1 pixel for pixel, once the pointer is lifted out.
        for (int y = 0; y < dialog.h; y++)
            for (int x = 0; x < dialog.w; x++)
                inside += getpixel(shown, dialog.x + x, dialog.y + y) != getpixel(form1, x, y);
        EXPECT_EQ(inside, 0);
        EXPECT_EQ(differences(before, shown, dialog), 0);
        EXPECT_TRUE(pointer_and_screen_whole());

        point(spot[0] + 3, spot[1] + 2);  // the pointer moves over it
        EXPECT_TRUE(pointer_and_screen_whole());
        remove_dialog(dat);
        // The pointer has moved by (3, 2) since the first picture, yet the two must match because
        // scene() leaves it out of both.
        BITMAP *after = scene();
        EXPECT_EQ(differences(before, after), 0);
        EXPECT_TRUE(pointer_and_screen_whole());
        EXPECT_EQ(widget_count, records);
        EXPECT_EQ(active_number, listed);
        EXPECT_EQ(dialog_record, -1);
        EXPECT_EQ(global.dialog_kind, DIALOG_NONE);
        EXPECT_EQ(global.modal_open, 0);
        EXPECT_EQ(global.table_input_enabled, 1);
        EXPECT_EQ(global.king_tracking, 1);
        EXPECT_EQ(global.cursor_tracking, 1);
        EXPECT_EQ(form1, nullptr);
        for (BITMAP *b : {before, created, shown, after}) destroy_bitmap(b);
    }
}

TEST_F(Dialogs, OpeningOverTheDropArrowLeavesTheArrowAndNoTrace)
{
    deal_game(3);
    // Select the uncovered card of column 1, then stand over column 2 with the
    // drop arrow.
    int first = -1, second = -1;
    // The last match wins, so each index ends on the card listed last for its column.
    for (int p = 4; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        if (w.kind == KIND_CARD && w.col == 1) first = activeform[p];
        if (w.kind == KIND_CARD && w.col == 2) second = activeform[p];
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    click_at(form[first].x + 30, form[first].y + 60);
    ASSERT_EQ(global.card_selected, 1);
    pattern_table();
    point(form[second].x + 30, form[second].y + 40);
    switch_to_drop_arrow(dat, second);
    run_passes(1);
    // The drop arrow is 27 high and the plain arrow 20, so the height tells which pointer is in
    // use. If the change of pointer put back only 20 rows, 7 would stay behind and show in the
    // comparisons below.
    ASSERT_EQ(mouse1.cursor_h, 27);
    BITMAP *before = scene();

    raise_command(CMD_NEW_GAME);  // New Game with a game running: the confirmation
    run_passes(1);
    ASSERT_GE(dialog_record, 1);
    EXPECT_EQ(mouse1.cursor_h, 20);
    EXPECT_EQ(mouse1.cursor_w, 11);
    EXPECT_EQ(flag.cursor_shape, CURSOR_ARROW);
    EXPECT_EQ(flag.drop_target, DROP_NONE);
    // The selection must outlive the dialog: the shape and the target are reset, but the card
    // stays selected and the drop cursor armed.
    EXPECT_EQ(flag.drop_cursor_armed, 1);
    EXPECT_EQ(global.card_selected, 1);
    const Widget &d = form[dialog_record];
    BITMAP *open = scene();
    EXPECT_EQ(differences(before, open, Rect{d.x, d.y, d.w, d.h}), 0);
    EXPECT_TRUE(pointer_and_screen_whole());

    close_dialog_as_no(dat);
    BITMAP *after = scene();
    EXPECT_EQ(differences(before, after), 0);
    for (BITMAP *b : {before, open, after}) destroy_bitmap(b);
}

TEST_F(Dialogs, AnOpenMenuIsClosedBeforeTheDialogOpens)
{
    pattern_table();
    point(400, 400);
    BITMAP *before = scene();
    int records = widget_count;
    point(30, 36);
    click_at(30, 36);
    ASSERT_TRUE(any_menu_open());
    create_a_form(dat, 240, 190, 320, 110);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(form[0].state, 0);
    EXPECT_EQ(dialog_record, records);
    EXPECT_EQ(widget_count, records + 2);
    show_dialog();
    remove_dialog(dat);
    BITMAP *after = scene();
    // Rows 0 to 45 are left out: the pointer now stands there at (30, 36), while it was at (400,
    // 400) for the first picture. Below them the closed menu and dialog must leave no trace.
    EXPECT_EQ(differences(before, after, Rect{0, 0, 648, 46}), 0);
    destroy_bitmap(before);
    destroy_bitmap(after);
}

TEST_F(Dialogs, ClosingOptionsWritesTheSettingsOthersDoNot)
{
    struct Case {
        int kind, speed, stored_speed;
    };
    // In Options a speed of 0 is stored as 60 and 25 is stored unchanged; for the other kinds the
    // stored value stays at 10.
    const Case cases[] = {{DIALOG_OPTIONS, 0, 60},
                          {DIALOG_OPTIONS, 25, 25},
                          {DIALOG_QUIT, 0, 10},
                          {DIALOG_STATISTICS, 0, 10},
                          {DIALOG_SELECT_GAME, 0, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " speed " << c.speed);
        // Each case boots afresh, since the 60 written by the first one would otherwise still be
        // stored when the next expects 10.
        SetUp();
        ASSERT_EQ(stored_settings().anim_speed, 10);
        create_a_form(dat, 240, 190, 320, 110);
        // create_a_form is not told the kind, so it is set by hand before remove_dialog, whose
        // saving depends on it.
        global.dialog_kind = c.kind;
        setastat.anim_speed = c.speed;
        remove_dialog(dat);
        EXPECT_EQ(stored_settings().anim_speed, c.stored_speed);
        if (c.kind == DIALOG_OPTIONS) {
            EXPECT_EQ(setastat.anim_speed, c.stored_speed);
        }
        // This also runs again when the test ends; dialog_record is then 0, so no dialog is
        // removed twice.
        TearDown();
    }
}

TEST_F(Dialogs, RemovingWithNoDialogOpenChangesNothing)
{
    deal_game(3);
    int records = widget_count;
    BITMAP *before = scene();
    // Closing normally takes records off the end, so without an open dialog the count must not
    // drop.
    remove_dialog(dat);
    BITMAP *after = scene();
    EXPECT_EQ(widget_count, records);
    EXPECT_EQ(differences(before, after), 0);
    destroy_bitmap(before);
    destroy_bitmap(after);
}

}  // namespace
