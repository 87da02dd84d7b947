// The menu bar and its drop-down menus, driven through real main-loop passes:
// opening, the highlight, choosing, closing, the switch by hovering, and the
// pointer and table kept whole under the panels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "checks.h"
#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/mainloop.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/hover.h"
#include "ui/menus.h"

namespace {

const int SCREEN_W_WINDOW = 648, SCREEN_H_WINDOW = 520;

// Width and height count pixels, so the last column is x + w - 1. The panels' widget records hold
// one less: GAME_PANEL is 191 by 248, while its record says 190 by 247.
struct Rect {
    int x, y, w, h;
};

// With the title bar: menu origin (3, 45).
const Rect GAME_PANEL = {3, 45, 191, 248};
// The panels overlap: Game covers columns 3 to 193 and Help 45 to 207. Columns 194 to 207
// therefore belong to Help alone, and rows from 139 down to Game alone; the menu-switch test
// relies on both.
const Rect HELP_PANEL = {45, 45, 163, 94};
const int GAME_TITLE_X = 30, HELP_TITLE_X = 75, TITLE_Y = 36;

// The middle of Game item i (0 New Game .. 10 Exit) and Help item i.
const int GAME_TOPS[] = {3, 22, 42, 62, 89, 109, 136, 156, 176, 196, 223};
// Same order as GAME_TOPS: entry i of both arrays describes one item, so a new item needs an entry
// in each, a new GAME_ITEMS and new index names below.
const int GAME_IDS[] = {ID_NEW_GAME_ITEM,   ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_RESTART_ITEM,
                        ID_STATISTICS_ITEM, ID_OPTIONS_ITEM,     ID_UNDO_ITEM,       ID_REDO_ITEM,
                        ID_HINT_ITEM,       ID_COPY_MOVES_ITEM,  ID_EXIT_ITEM};
const int GAME_ITEMS = 11;
const int NEXT_UNWON = 2, RESTART = 3, STATISTICS = 4, OPTIONS = 5, UNDO = 6, REDO = 7, HINT = 8, COPY_MOVES = 9,
          EXIT = 10;
// Tops count from the panel's upper edge, not from the screen's.
const int HELP_TOPS[] = {3, 29, 49, 69};
// Items are 20 rows high, so adding 10 lands in the middle: Restart (3) gives 45 + 62 + 10 = 117.
int game_item_y(int i) { return GAME_PANEL.y + GAME_TOPS[i] + 10; }
int help_item_y(int i) { return HELP_PANEL.y + HELP_TOPS[i] + 10; }

// The back buffer as it would look without the pointer.
BITMAP *scene()
{
    // Copies the back buffer, then lays the background kept in mouse_bg over the place where the
    // pointer was last drawn. The caller owns the new bitmap and must destroy it.
    BITMAP *b = create_bitmap(dblbuffer->w, dblbuffer->h);
    blit(dblbuffer, b, 0, 0, 0, 0, b->w, b->h);
    blit(mouse_bg, b, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    return b;
}

int differences(BITMAP *a, BITMAP *b, const Rect &r) { return differences_in(a, b, r.x, r.y, r.w, r.h); }


::testing::AssertionResult screen_shows_back_buffer()
{
    // The pointer is compared too, since both bitmaps are taken as they are; a picture drawn to
    // one and not copied to the other fails here.
    Rect all = {0, 0, screen->w, screen->h};
    int n = differences(screen, dblbuffer, all);
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ";
}

int item_record(int id)
{
    // Searches the active list from position 3 and returns the index into form, not the list
    // position. It finds panels as well as items, and -1 means the id is not listed, which is how
    // tests tell that a menu's records are gone.
    for (int p = 3; p < active_number; p++)
        if (form[activeform[p]].id == id) return activeform[p];
    return -1;
}

int raised_flags()
{
    // Adds the flags up, so with flags of 0 and 1 a result of 1 together with one known raised
    // flag proves that no other command was asked for.
    int n = 0;
    for (int f : command_pending) n += f;
    return n;
}

class Menus : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, SCREEN_W_WINDOW, SCREEN_H_WINDOW);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        set_cards_left(0);  // no game on the table, as at start-up
        // Parks the pointer on the table, clear of both titles and both panels, so a test starts
        // with nothing in the menu bar under it.
        hover(400, 400);
    }
    void TearDown() override
    {
        // A test may end with its dialog still open. It is taken down here because the widget
        // records and dialog_record are globals that outlive the fixture.
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
    }

    void hover(int x, int y)
    {
        // The passes after the move let the main loop react to the new place before the caller
        // looks at the result.
        set_pointer(x, y);
        run_passes(2);
    }
    // Press in its own pass, then release.
    void click(int x, int y)
    {
        // The pointer has to be on the target before the press. The press shows as a click for one
        // pass only, and a release is noticed at the end of one pass and handled in the next,
        // hence two passes after it.
        hover(x, y);
        press_left();
        run_passes(1);
        release_left();
        run_passes(2);
    }
    void open_game_menu()
    {
        hover(GAME_TITLE_X, TITLE_Y);
        click(GAME_TITLE_X, TITLE_Y);
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(any_menu_open());
        ASSERT_EQ(form[0].state, 1);
    }
    // A patterned table below the menu bar, so restoring is checked pixel by pixel.
    void pattern_table()
    {
        // Painting overwrites the pointer's picture and outdates the background kept for it. The
        // screen is brought level with the back buffer first, then the pointer is stamped anew;
        // without that, scene() would paste old table pixels into the pattern.
        paint_pattern(dblbuffer, 0, 47);
        blit(dblbuffer, screen, 0, 0, 0, 0, screen->w, screen->h);
        restamp_cursor();
    }
};

TEST_F(Menus, ClickOnHoveredTitleOpensItsPanelAndItems)
{
    // New records go on the end, so the old widget_count is the index of the panel's record and
    // its items follow it. The active list grows the same way: the panel at listed, item i at
    // listed + 1 + i.
    int records = widget_count, listed = active_number;
    open_game_menu();
    EXPECT_EQ(widget_count, records + 1 + GAME_ITEMS);
    EXPECT_EQ(active_number, listed + 1 + GAME_ITEMS);
    const Widget &panel = form[records];
    EXPECT_EQ(panel.id, ID_GAME_MENU);
    EXPECT_EQ(panel.x, 3);
    EXPECT_EQ(panel.y, 45);
    EXPECT_EQ(panel.w, 190);
    EXPECT_EQ(panel.h, 247);
    for (int i = 0; i < GAME_ITEMS; i++) {
        const Widget &it = form[records + 1 + i];
        EXPECT_EQ(it.kind, KIND_MENU_ITEM);
        EXPECT_EQ(it.id, GAME_IDS[i]);
        // Items start 6 columns inside the panel, 3 + 6 = 9, and their tops are offsets from its
        // y: item 3 lies at 45 + 62 = 107.
        EXPECT_EQ(it.x, 9);
        EXPECT_EQ(it.y, 45 + GAME_TOPS[i]);
        EXPECT_EQ(it.w, 178);
        EXPECT_EQ(it.h, 20);
        // Restart (until a New Game from an empty table), Undo and Redo are
        // disabled.
        EXPECT_EQ(it.hover, (i == RESTART || i == UNDO || i == REDO) ? 0 : 1) << it.id;
        EXPECT_EQ(activeform[listed + 1 + i], records + 1 + i);
    }
    EXPECT_TRUE(pointer_whole());
    EXPECT_TRUE(screen_shows_back_buffer());
}

TEST_F(Menus, PanelPictureHasFaceSeparatorsAndEmbossedDisabledItems)
{
    open_game_menu();
    hover(400, 400);
    BITMAP *s = scene();
    // Coordinates count from the panel's corner, so (190, 247) is the last pixel of its 191 by
    // 248.
    auto at = [&](int x, int y) { return getpixel(s, GAME_PANEL.x + x, GAME_PANEL.y + y); };
    EXPECT_EQ(at(0, 0), colour[2]);  // raised bevel
    EXPECT_EQ(at(190, 247), 0);
    EXPECT_EQ(at(189, 246), colour[4]);
    EXPECT_EQ(at(150, 12), colour[3]);  // face
    // Each separator is a line of colour 4 over one of colour 2, in the gap between two items:
    // Restart ends at 62 + 20 = 82 and Statistics starts at 89, which leaves room for rows 84 and
    // 85.
    for (int y : {84, 131, 218}) {
        EXPECT_EQ(at(100, y), colour[4]) << y;
        EXPECT_EQ(at(100, y + 1), colour[2]) << y;
    }
    EXPECT_EQ(at(25, 19), 0);          // New Game's underline, black
    // Embossing draws the mark in colour 4 with a copy in colour 2 one pixel right and down, so
    // (25, 79) pairs with (26, 80).
    EXPECT_EQ(at(25, 79), colour[4]);  // Restart Game's, embossed
    EXPECT_EQ(at(26, 80), colour[2]);
    EXPECT_EQ(at(25, 153), colour[4]);  // Undo's
    EXPECT_EQ(at(26, 154), colour[2]);
    EXPECT_EQ(at(40, 173), colour[4]);  // Redo's
    EXPECT_EQ(at(41, 174), colour[2]);
    EXPECT_EQ(at(25, 193), 0);  // Hint's, black
    EXPECT_EQ(at(75, 59), 0);   // Next Unwon Deal's W
    EXPECT_EQ(at(25, 213), 0);  // Copy Moves' C

    // The disabled label has no black at all, the enabled ones have.
    auto black_in = [&](int top) {
        // Counts pixels of value 0 in a box 140 wide and 14 high over the item's label. It starts
        // at column 20 and stops before 160, so the panel's black outer edge is not counted.
        int n = 0;
        for (int y = top; y < top + 14; y++)
            for (int x = 20; x < 160; x++) n += at(x, y) == 0;
        return n;
    };
    EXPECT_GT(black_in(4), 0);
    EXPECT_EQ(black_in(64), 0);
    EXPECT_EQ(black_in(138), 0);
    EXPECT_EQ(black_in(158), 0);
    EXPECT_GT(black_in(178), 0);
    destroy_bitmap(s);
}

TEST_F(Menus, HighlightFollowsThePointerAndSkipsDisabledItems)
{
    open_game_menu();
    // The record indexes stay good for the whole test because the menu is never closed or switched
    // in it.
    int new_game = item_record(ID_NEW_GAME_ITEM), select = item_record(ID_SELECT_GAME_ITEM);
    int restart = item_record(ID_RESTART_ITEM);
    hover(60, game_item_y(0));
    EXPECT_EQ(form[new_game].highlighted, 1);
    // Column 150 shows the item's ground rather than its label: colour 6 when highlighted, colour
    // 3 when plain.
    EXPECT_EQ(getpixel(dblbuffer, 150, game_item_y(0)), colour[6]);

    hover(60, game_item_y(1));
    EXPECT_EQ(form[new_game].highlighted, 0);
    EXPECT_EQ(form[select].highlighted, 1);
    EXPECT_EQ(getpixel(dblbuffer, 150, game_item_y(0)), colour[3]);
    EXPECT_EQ(getpixel(dblbuffer, 150, game_item_y(1)), colour[6]);

    // Over Restart Game the highlight stays where it was.
    hover(60, game_item_y(RESTART));
    EXPECT_EQ(form[restart].highlighted, 0);
    EXPECT_EQ(form[select].highlighted, 1);
    EXPECT_EQ(getpixel(dblbuffer, 150, game_item_y(RESTART)), colour[3]);
    EXPECT_TRUE(pointer_whole());
    EXPECT_TRUE(screen_shows_back_buffer());
}

TEST_F(Menus, ClicksThatLeaveTheMenuOpen)
{
    // Each click: the menu stays open and no command is raised.
    struct Case {
        const char *what;
        int x, y;
    };
    // Row 86 of the panel lies between Restart, which ends at 82, and Statistics, which starts at
    // 89, so that click hits no item.
    const Case cases[] = {
        {"the open title", GAME_TITLE_X, TITLE_Y},
        {"the panel between items", 100, GAME_PANEL.y + 86},
        {"the disabled Restart Game", 60, game_item_y(RESTART)},
        {"the disabled Undo", 60, game_item_y(UNDO)},
        {"the disabled Redo", 60, game_item_y(REDO)},
    };
    open_game_menu();
    // The menu is opened once, before the loop, so each click also has to leave it fit for the
    // next case.
    for (const Case &c : cases) {
        click(c.x, c.y);
        EXPECT_TRUE(any_menu_open()) << c.what;
        EXPECT_EQ(form[0].state, 1) << c.what;
        EXPECT_EQ(raised_flags(), 0) << c.what;
        EXPECT_EQ(EXIT_PROGRAM, 0) << c.what;
    }
}

TEST_F(Menus, PressOnTheWindowCloseBoxLeavesTheMenuOpen)
{
    open_game_menu();
    hover(SCREEN_W_WINDOW - 17, 15);
    // The button is not released here: with no game on the table, the release over the close box
    // would set EXIT_PROGRAM.
    press_left();
    run_passes(1);
    EXPECT_EQ(form[2].state, 1);
    EXPECT_TRUE(any_menu_open());
    EXPECT_EQ(form[0].state, 1);
    EXPECT_EQ(raised_flags(), 0);
    // The pressed box: sunken, black at its top-left.
    EXPECT_EQ(getpixel(dblbuffer, SCREEN_W_WINDOW - 27, 6), 0);
    EXPECT_TRUE(screen_shows_back_buffer());
}

TEST_F(Menus, ClickOnEmptyTableClosesWithoutCommandAndRestoresTheTable)
{
    pattern_table();
    // Taken after the pattern is painted and before the menu opens, so it shows what closing has
    // to bring back.
    BITMAP *before = scene();
    int records = widget_count, listed = active_number;
    hover(GAME_TITLE_X, 40);  // the pointer hangs over the panel's top rows
    open_game_menu();
    EXPECT_TRUE(pointer_whole());
    // This point is right of and below the Game panel, which ends at column 193 and row 292.
    click(400, 450);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(form[0].state, 0);
    EXPECT_EQ(raised_flags(), 0);
    EXPECT_EQ(any_command_pending, 0);
    EXPECT_EQ(widget_count, records);
    EXPECT_EQ(active_number, listed);
    BITMAP *after = scene();
    EXPECT_EQ(differences(before, after, GAME_PANEL), 0);
    EXPECT_TRUE(pointer_whole());
    EXPECT_TRUE(screen_shows_back_buffer());
    destroy_bitmap(before);
    destroy_bitmap(after);
}

TEST_F(Menus, ClickOnAListedCardKeepsTheMenuOpenAndSelectsNothing)
{
    deal_game(1);
    hover(400, 400);
    open_game_menu();
    // An uncovered card outside the panel.
    int card_widget = -1;
    for (int p = 3; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        // Column 250 is well past the panel's right edge, so the click lands on the card and not
        // on a menu item.
        if (w.kind == KIND_CARD && w.x > 250) {
            card_widget = activeform[p];
            break;
        }
    }
    ASSERT_GE(card_widget, 0);
    const Widget &w = form[card_widget];
    click(w.x + 30, w.y + 60);
    EXPECT_TRUE(any_menu_open());
    EXPECT_EQ(global.card_selected, 0);
}

TEST_F(Menus, ChoosingAnItemRaisesItsFlagAndClosesTheMenu)
{
    open_game_menu();
    hover(60, game_item_y(OPTIONS));
    // The click handler alone: the flag is up and the menu is gone before
    // the command runs.
    menu_click_events(dat);
    EXPECT_EQ(command_pending[CMD_OPTIONS], 1);
    EXPECT_EQ(any_command_pending, 1);
    EXPECT_EQ(raised_flags(), 1);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(item_record(ID_OPTIONS_ITEM), -1);
    EXPECT_EQ(item_record(ID_GAME_MENU), -1);
    EXPECT_EQ(menu_state.click_taken_by_menu, 1);
    // Running the command lowers its own flag and the shared any_command_pending, which the
    // handler had raised together.
    run_pending_commands(dat);
    EXPECT_EQ(command_pending[CMD_OPTIONS], 0);
    EXPECT_EQ(any_command_pending, 0);
}

TEST_F(Menus, FlagOfEveryItem)
{
    struct Case {
        bool help;
        int item;
        Command command;
    };
    // Restart, Undo and Redo are left out because they are disabled while no game is on the table
    // and raise nothing.
    const Case cases[] = {
        {false, 0, CMD_NEW_GAME},
        {false, 1, CMD_SELECT_GAME},
        {false, NEXT_UNWON, CMD_NEXT_UNWON},
        {false, STATISTICS, CMD_STATISTICS},
        {false, OPTIONS, CMD_OPTIONS},
        {false, HINT, CMD_HINT},
        {false, COPY_MOVES, CMD_COPY_MOVES},
        {false, EXIT, CMD_EXIT},
        {true, 0, CMD_HELP},
        {true, 1, CMD_CREDITS},
        {true, 2, CMD_ABOUT},
        {true, 3, CMD_ABOUT_AUTHOR},
    };
    for (const Case &c : cases) {
        hover(c.help ? HELP_TITLE_X : GAME_TITLE_X, TITLE_Y);
        click(c.help ? HELP_TITLE_X : GAME_TITLE_X, TITLE_Y);
        ASSERT_TRUE(any_menu_open());
        // Column 60 lies inside the items of both panels, which start at 9 for Game and 51 for
        // Help.
        hover(60, c.help ? help_item_y(c.item) : game_item_y(c.item));
        menu_click_events(dat);
        EXPECT_EQ(command_pending[c.command], 1) << c.help << " " << c.item;
        EXPECT_EQ(raised_flags(), 1) << c.help << " " << c.item;
        EXPECT_FALSE(any_menu_open());
        // Only the click handler ran, so the flag is still up. Left there, it would make
        // raised_flags() return 2 in the next round.
        for (int &f : command_pending) f = 0;
        any_command_pending = 0;
        hover(400, 400);
    }
}

TEST_F(Menus, ChosenCommandRunsInTheSamePassAfterTheMenuIsGone)
{
    hover(HELP_TITLE_X, TITLE_Y);
    click(HELP_TITLE_X, TITLE_Y);
    hover(60, help_item_y(1));  // Credits
    // One pass with the press alone must close the menu, run the command and open the dialog; the
    // release comes only after the checks.
    press_left();
    run_passes(1);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(any_command_pending, 0);
    EXPECT_EQ(raised_flags(), 0);
    ASSERT_GE(dialog_record, 1);
    // The dialog's records are the last ones; nothing of the menu is left.
    for (int r = dialog_record; r < widget_count; r++) EXPECT_EQ(form[r].id, ID_DIALOG);
    EXPECT_EQ(item_record(ID_CREDITS_ITEM), -1);
    EXPECT_EQ(item_record(ID_HELP_MENU), -1);
    EXPECT_TRUE(pointer_whole());
    release_left();
    run_passes(2);
}

TEST_F(Menus, ChoosingAnItemOverAColumnDoesNotReachTheCards)
{
    deal_game(1);
    hover(400, 400);
    open_game_menu();
    // Exit lies over the first columns, inside their click zone.
    hover(60, game_item_y(EXIT));
    // Confirms that the click is a real trial: Exit's middle is at 45 + 223 + 10 = 278, below the
    // top of the columns.
    ASSERT_GT(game_item_y(EXIT), screen_layout.FOCUS_Y);
    press_left();
    run_passes(1);
    EXPECT_EQ(global.card_selected, 0);
    for (int r = 0; r < widget_count; r++) {
        if (form[r].value != GUI_VALUE) {
            EXPECT_EQ(form[r].state, 0) << r;
        }
    }
    // With a game running, Exit asks first.
    EXPECT_EQ(global.dialog_kind, DIALOG_QUIT);
    EXPECT_EQ(EXIT_PROGRAM, 0);
    release_left();
    run_passes(2);
}

TEST_F(Menus, HoveringOntoTheOtherTitleSwitchesMenus)
{
    pattern_table();
    BITMAP *before = scene();
    int records = widget_count;
    open_game_menu();
    hover(HELP_TITLE_X, TITLE_Y);
    EXPECT_EQ(form[0].state, 0);
    EXPECT_EQ(form[1].state, 1);
    EXPECT_EQ(hovered_widget, 1);
    EXPECT_TRUE(any_menu_open());
    // The Help menu adds one panel and four items, in the place of the twelve records of the Game
    // menu.
    EXPECT_EQ(widget_count, records + 5);
    EXPECT_EQ(form[records].id, ID_HELP_MENU);
    EXPECT_EQ(item_record(ID_NEW_GAME_ITEM), -1);
    EXPECT_EQ(item_record(ID_HELP_ITEM), records + 1);
    // What only the Game panel covered is table again.
    BITMAP *mid = scene();
    // Help starts at column 45, so columns 3 to 44 were under Game alone. It ends at row 45 + 94 =
    // 139, so the 154 rows from there to Game's end at 293 must be table again too.
    EXPECT_EQ(differences(before, mid, Rect{3, 45, 42, 248}), 0);
    EXPECT_EQ(differences(before, mid, Rect{3, 139, 191, 154}), 0);
    EXPECT_TRUE(pointer_whole());
    EXPECT_TRUE(screen_shows_back_buffer());

    hover(GAME_TITLE_X, TITLE_Y);
    EXPECT_EQ(form[0].state, 1);
    EXPECT_EQ(form[1].state, 0);
    EXPECT_EQ(hovered_widget, 0);
    EXPECT_EQ(widget_count, records + 1 + GAME_ITEMS);
    EXPECT_EQ(item_record(ID_HELP_ITEM), -1);
    EXPECT_EQ(item_record(ID_NEW_GAME_ITEM), records + 1);
    // The Help panel's right part, beyond the Game panel, is table again.
    BITMAP *back = scene();
    // Game ends at column 3 + 191 = 194 and Help at 45 + 163 = 208, which leaves a strip 14 wide.
    EXPECT_EQ(differences(before, back, Rect{194, 45, 14, 94}), 0);

    click(400, 450);
    BITMAP *after = scene();
    EXPECT_EQ(differences(before, after, Rect{0, 45, 250, 210}), 0);
    EXPECT_TRUE(pointer_whole());
    EXPECT_TRUE(screen_shows_back_buffer());
    for (BITMAP *b : {before, mid, back, after}) destroy_bitmap(b);
}

TEST_F(Menus, PointerBesideThePanelNeverSpoilsTheKeptTable)
{
    // The keyboard walks the menu while the pointer stands anywhere; here it
    // stands where its place relative to the panel falls on the kept table.
    pattern_table();
    hover(520, 100);
    BITMAP *before = scene();
    open_drop_down(dat, 0);  // as Alt+G opens it
    // The eleven items are the last entries of the active list, so this is the position of item 4,
    // Statistics, and the loop goes on to items 5 and 6. draw_submenu is given the list position,
    // not the record index.
    int first = active_number - 7;
    for (int step = 0; step < 3; step++) {
        form[activeform[first + step]].highlighted = 1;
        draw_submenu(dat, first + step);
    }
    close_menu(dat, 0);
    BITMAP *after = scene();
    EXPECT_EQ(differences(before, after, GAME_PANEL), 0);
    EXPECT_TRUE(pointer_whole());
    destroy_bitmap(before);
    destroy_bitmap(after);
}

TEST_F(Menus, NoMenuOpensWhileADialogIsOpen)
{
    hover(GAME_TITLE_X, TITLE_Y);
    ASSERT_EQ(hovered_widget, 0);  // the title carries its frame
    raise_command(CMD_CREDITS);    // as its key would ask
    run_passes(1);
    ASSERT_GE(dialog_record, 1);
    // Counted with the dialog's records already in, so only a menu opening could change the
    // number.
    int records = widget_count;
    click(GAME_TITLE_X, TITLE_Y);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(form[0].state, 0);
    EXPECT_EQ(widget_count, records);
}

TEST_F(Menus, StaleHoverRecordDoesNotOpenAMenuFromAClickElsewhere)
{
    // New Game from an empty table leaves hovered_widget on the Game title.
    raise_command(CMD_NEW_GAME);
    set_pointer(400, 450);
    run_passes(1);
    // Sets by hand a record that names the Game title while the pointer is at (400, 450). The
    // press must go by where the pointer is, not by this record alone.
    hovered_widget = 0;
    form[0].hover = 1;
    press_left();
    run_passes(1);
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(form[0].state, 0);
    release_left();
    run_passes(2);
}

TEST_F(Menus, RestartGameIsEnabledOnceNewGameDealtFromAnEmptyTable)
{
    deal_game(5);  // as Select Game deals
    // Dealing directly does not raise show_restart; only the New Game command further down, given
    // on an emptied table, does.
    EXPECT_EQ(show_restart, 0);
    hover(400, 400);
    open_game_menu();
    EXPECT_EQ(form[item_record(ID_RESTART_ITEM)].hover, 0);
    // Closes the menu by a click on the table, so that the later open_game_menu() builds new
    // records with Restart's new state.
    click(400, 450);

    set_cards_left(0);  // the game was won
    raise_command(CMD_NEW_GAME);
    run_passes(1);
    EXPECT_EQ(show_restart, 1);
    hover(400, 400);
    open_game_menu();
    EXPECT_EQ(form[item_record(ID_RESTART_ITEM)].hover, 1);
    hover(60, game_item_y(RESTART));
    EXPECT_EQ(form[item_record(ID_RESTART_ITEM)].highlighted, 1);
}

TEST(MenusPlainWindow, PanelsSitBelowTheMenuBarAtTheTop)
{
    // Without the title bar the menu origin is (0, 18) instead of (3, 45), so the titles are
    // pointed at in row 9.
    DATAFILE *dat = harness_boot('N', 24, SCREEN_W_WINDOW, SCREEN_H_WINDOW);
    ASSERT_NE(dat, nullptr);
    set_pointer(400, 400);
    run_passes(1);
    set_pointer(30, 9);
    run_passes(1);
    click_at(30, 9);
    ASSERT_TRUE(any_menu_open());
    int panel = item_record(ID_GAME_MENU);
    ASSERT_GE(panel, 0);
    EXPECT_EQ(form[panel].x, 0);
    EXPECT_EQ(form[panel].y, 18);
    // The offsets inside the panel are the same as with bars: 0 + 6 and 18 + 3.
    EXPECT_EQ(form[panel + 1].x, 6);
    EXPECT_EQ(form[panel + 1].y, 21);
    set_pointer(70, 9);
    run_passes(2);
    panel = item_record(ID_HELP_MENU);
    ASSERT_GE(panel, 0);
    // Help keeps column 45 in both layouts, although the Game panel moves from 3 to 0.
    EXPECT_EQ(form[panel].x, 45);
    EXPECT_EQ(form[panel].y, 18);
    EXPECT_EQ(form[panel + 1].x, 51);
}

}  // namespace
