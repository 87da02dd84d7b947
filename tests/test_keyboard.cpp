// The keyboard through real passes: shortcuts that act in the next pass,
// the menus opened and walked from the keys, Enter and the letters, Esc, and
// digits and Backspace in the two number boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks.h"
#include "commands/commands.h"
#include "commands/controls.h"
#include "commands/keyboard.h"
#include "commands/select_game.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "shell/input.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/hover.h"
#include "ui/menus.h"

namespace {

const int W = 648, H = 520;
// A spot inside the 648 by 520 screen where the pointer is left so that hovering does not alter
// the highlight the keys set. Tests that move the pointer bring it back here before reading
// highlights or comparing pixels.
const int PARK_X = 600, PARK_Y = 480;

// What press_key receives for one keystroke. The character matters as much as the scancode:
// {KEY_G, 0} opens the Game menu, while {KEY_G, 'g'} must do nothing.
struct Key {
    int scancode, ascii;
};
const Key F1 = {KEY_F1, 0}, F2 = {KEY_F2, 0}, F3 = {KEY_F3, 0}, F4 = {KEY_F4, 0}, F5 = {KEY_F5, 0};
const Key F10 = {KEY_F10, 0};
// Alt combinations are told from plain letters by the character 0, so these must not be built with
// letter().
const Key ALT_G = {KEY_G, 0}, ALT_H = {KEY_H, 0}, ALT_X = {KEY_X, 0};
const Key LEFT = {KEY_LEFT, 0}, RIGHT = {KEY_RIGHT, 0}, DOWN = {KEY_DOWN, 0}, UP = {KEY_UP, 0};
const Key ENTER = {KEY_ENTER, 13}, ESC = {KEY_ESC, 27}, BACKSPACE = {KEY_BACKSPACE, 8};
// Kept apart from DIALOG_NONE because Help, Credits and About Author do open a dialog
// (dialog_record is at least 1) while global.dialog_kind stays DIALOG_NONE.
const int NO_DIALOG = -1;  // the key opens no dialog
// Takes 'a' to 'z' only, relying on the letter scancodes being consecutive: 'n' gives KEY_A + 13
// with the character 'n'.
Key letter(char c) { return {KEY_A + (c - 'a'), c}; }
Key digit(char c) { return {KEY_0 + (c - '0'), c}; }

// Copies the whole bitmap into a new one that the caller owns and must pass to destroy_bitmap.
// Tests use it to freeze the screen before a key and compare afterwards.
BITMAP *copy_of(BITMAP *b)
{
    BITMAP *c = create_bitmap(b->w, b->h);
    blit(b, c, 0, 0, 0, 0, b->w, b->h);
    return c;
}

// Table-driven tests call SetUp and TearDown by hand around each case, on top of the calls the
// framework makes. Both must therefore stand being run repeatedly, and a case must not rely on
// anything an earlier one left behind.
class Keyboard : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;

    void SetUp() override
    {
        dat = harness_boot('W', 24, W, H);
        // A failed assertion here returns from SetUp. The framework then skips the test body, but
        // a loop that called SetUp by hand carries on.
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        // Zero is the mark of an undealt table: tests expect 0 as long as no deal has run and 52
        // after one.
        set_cards_left(0);
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
    }
    void TearDown() override
    {
        // A dialog_record below 1 means that no dialog is open. Setting it to 0 afterwards makes a
        // second TearDown in a row skip the removal.
        if (dialog_record >= 1) remove_dialog(dat);
        dialog_record = 0;
        // The Alt+X case sets this to 1, which would otherwise carry over into the next case.
        EXIT_PROGRAM = 0;
    }

    // Runs just the pass that reads the key. A shortcut or menu choice merely raises its command
    // in that pass, so a test that wants the effect must call run_passes(1) once more.
    void hit(Key k)
    {
        press_key(k.scancode, k.ascii);
        run_passes(1);
    }
    // '<' stands for Backspace and any other character must be a digit, one pass per character.
    // "<<201" is two Backspaces, then 2, 0 and 1.
    void type(const std::string &keys)
    {
        for (char c : keys) hit(c == '<' ? BACKSPACE : digit(c));
    }
    bool no_command_pending()
    {
        // Checks the separate flags as well as the summary in any_command_pending, so the two
        // disagreeing also counts as something pending.
        for (int f : command_pending)
            if (f) return false;
        return any_command_pending == 0;
    }
    // The id of the one highlighted item; 0 when none is, -1 when several are.
    int highlighted_id()
    {
        int id = 0;
        // Skips the first three active positions; with no menu open, three records are all there
        // are. A position indexes activeform, which gives the index into form.
        for (int p = 3; p < active_number; p++) {
            const Widget &w = form[activeform[p]];
            if (w.kind != KIND_MENU_ITEM || w.highlighted != 1) continue;
            if (id != 0) return -1;
            id = w.id;
        }
        // Also returns -1 when menu_state.highlighted_position points at a different item than the
        // one flagged, so a passing comparison proves the two records of the highlight agree. With
        // nothing highlighted the position is not looked at.
        if (id != 0 && form[activeform[menu_state.highlighted_position]].id != id) return -1;
        return id;
    }
    const Widget *item(int id)
    {
        // Null means the item is not among the active records, which is how tests see that a
        // menu's items are gone.
        for (int p = 3; p < active_number; p++)
            if (form[activeform[p]].id == id) return &form[activeform[p]];
        return nullptr;
    }
    // An item's bar as the screen shows it: navy when highlighted.
    bool shown_highlighted(int id)
    {
        // Reads a pixel near the bar's right end from the screen itself, so it catches a highlight
        // that changed in the records but was not painted. An absent item gives false, the same
        // answer as an item shown without highlight.
        const Widget *w = item(id);
        return w && getpixel(screen, w->x + w->w - 4, w->y + 2) == colour[6];
    }
    // Needs two passes, one to read the key and one to run the command that opens the dialog. The
    // assertions end only this helper when they fail; the calling test goes on.
    void open_dialog_by(Key k, int kind)
    {
        hit(k);
        run_passes(1);
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, kind);
    }
};

TEST_F(Keyboard, ShortcutsRaiseTheirCommandWhichRunsInTheNextPass)
{
    struct Case {
        const char *name;
        Key key;
        Command command;
        int dialog_kind;  // NO_DIALOG: none opens
    };
    const Case cases[] = {
        {"F1 Help", F1, CMD_HELP, DIALOG_NONE},
        {"F2 New Game", F2, CMD_NEW_GAME, NO_DIALOG},
        {"F3 Select Game", F3, CMD_SELECT_GAME, DIALOG_SELECT_GAME},
        {"F4 Statistics", F4, CMD_STATISTICS, DIALOG_STATISTICS},
        {"F5 Options", F5, CMD_OPTIONS, DIALOG_OPTIONS},
        {"Alt+X Exit", ALT_X, CMD_EXIT, NO_DIALOG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh boot per case leaves no game in progress. That is why F2 can deal and Alt+X can
        // exit at once here; with a game running both ask for confirmation first.
        SetUp();
        hit(c.key);
        EXPECT_EQ(command_pending[c.command], 1);
        EXPECT_EQ(any_command_pending, 1);
        EXPECT_LT(dialog_record, 1) << "nothing runs in the pass that read the key";
        EXPECT_EQ(current_table().cards_left, 0);
        run_passes(1);
        EXPECT_EQ(command_pending[c.command], 0);
        if (c.dialog_kind != NO_DIALOG) {
            EXPECT_GE(dialog_record, 1);
            EXPECT_EQ(global.dialog_kind, c.dialog_kind);
        }
        // Expected for all six cases, so a key that also triggered another's command would show:
        // just F2 deals the 52 cards, and just Alt+X sets EXIT_PROGRAM.
        EXPECT_EQ(current_table().cards_left, c.key.scancode == KEY_F2 ? 52 : 0);
        EXPECT_EQ(EXIT_PROGRAM, c.key.scancode == KEY_X ? 1 : 0);
        TearDown();
    }
}

TEST_F(Keyboard, KeysThatDoNothing)
{
    struct Case {
        const char *what;
        int open_menu;  // 0 none, 1 Game, 2 Help
        Key key;
    };
    // Shift+N and Caps Lock both arrive as KEY_N with 'N', and both must be ignored although 'n'
    // deals from the same menu. Several rows repeat a key that works elsewhere, with the wrong
    // menu open, with none open, or with its item disabled.
    const Case cases[] = {
        {"F10 with nothing to undo", 0, F10},
        {"Shift+N in the Game menu", 1, {KEY_N, 'N'}},
        {"N with Caps Lock in the Game menu", 1, {KEY_N, 'N'}},
        {"R while Restart Game is disabled", 1, letter('r')},
        {"U while Undo is disabled", 1, letter('u')},
        {"F10 in the Game menu", 1, F10},
        {"n with no menu open", 0, letter('n')},
        {"s with no menu open", 0, letter('s')},
        {"d while Redo is disabled", 1, letter('d')},
        {"Ctrl+Z with nothing to undo", 0, {KEY_Z, 26}},
        {"Ctrl+Y with nothing to redo", 0, {KEY_Y, 25}},
        {"Shift+F10 with nothing to redo", 0, {KEY_F10, SHIFT_F10 & 0xFF}},
        {"n with the Help menu open", 2, letter('n')},
        {"Enter with no menu open", 0, ENTER},
        {"Down with no menu open", 0, DOWN},
        {"Right with no menu open", 0, RIGHT},
        {"Left with the Game menu open", 1, LEFT},
        {"Right with the Help menu open", 2, RIGHT},
        {"Alt+G with the Game menu open", 1, ALT_G},
        {"F2 in the Game menu", 1, F2},
        {"F1 in the Help menu", 2, F1},
        {"a plain g", 0, letter('g')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The menu is opened before the state and screen are recorded, so the comparison is with
        // the open menu and not with the bare table.
        if (c.open_menu) hit(c.open_menu == 1 ? ALT_G : ALT_H);
        int records = widget_count;
        bool menu = any_menu_open();
        int game = form[0].state, help = form[1].state;
        int highlighted = highlighted_id();
        BITMAP *before = copy_of(screen);
        hit(c.key);
        // By now a command raised by mistake would have run and cleared its flag. It would then
        // show up in the records, the dialog, the card count or the pixels compared below.
        run_passes(1);
        EXPECT_TRUE(no_command_pending());
        EXPECT_EQ(widget_count, records);
        EXPECT_EQ(any_menu_open(), menu);
        EXPECT_EQ(form[0].state, game);
        EXPECT_EQ(form[1].state, help);
        EXPECT_EQ(highlighted_id(), highlighted);
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(current_table().cards_left, 0);
        EXPECT_EQ(area_differences(screen, 0, 0, before, 0, 0, W, H), 0);
        destroy_bitmap(before);
        TearDown();
    }
}

TEST_F(Keyboard, FunctionKeysAreIgnoredWhileADialogIsOpen)
{
    open_dialog_by(F4, DIALOG_STATISTICS);
    int open = dialog_record;
    // There is no new SetUp inside this loop: the same Statistics dialog has to survive all seven
    // keys in turn, under the same record number.
    for (Key k : {F1, F2, F3, F5, ALT_X, ALT_G, ALT_H}) {
        hit(k);
        run_passes(1);
        EXPECT_TRUE(no_command_pending()) << k.scancode;
        EXPECT_EQ(dialog_record, open);
        EXPECT_EQ(global.dialog_kind, DIALOG_STATISTICS);
        EXPECT_FALSE(any_menu_open());
    }
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(EXIT_PROGRAM, 0);
}

TEST_F(Keyboard, AltGAndAltHOpenTheirMenuWithTheFirstItemHighlighted)
{
    struct Case {
        Key key;
        // Indexes into form: record 0 is the Game title and record 1 the Help title. A title's
        // state is 1 while its menu is open.
        int title, other, first_id;
    };
    const Case cases[] = {{ALT_G, 0, 1, ID_NEW_GAME_ITEM}, {ALT_H, 1, 0, ID_HELP_ITEM}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first_id);
        SetUp();
        hit(c.key);
        EXPECT_TRUE(any_menu_open());
        EXPECT_EQ(form[c.title].state, 1);
        EXPECT_EQ(form[c.other].state, 0);
        EXPECT_EQ(hovered_widget, c.title);
        EXPECT_EQ(menu_state.menu_replacing, -1);
        EXPECT_EQ(highlighted_id(), c.first_id);
        EXPECT_TRUE(shown_highlighted(c.first_id));
        // Checks the item after the first on the screen, since a highlight painted on more than
        // one bar would pass the check above.
        EXPECT_FALSE(shown_highlighted(c.first_id + 1));
        EXPECT_TRUE(no_command_pending());
        TearDown();
    }
}

TEST_F(Keyboard, RightAndLeftSwitchBetweenTheMenus)
{
    BITMAP *before = copy_of(screen);
    hit(ALT_G);
    // Moves the highlight off the first item, so the test can tell that switching menus starts at
    // the top again: after Right and then Left the highlight is on New Game, not on Select Game.
    hit(DOWN);
    hit(RIGHT);
    EXPECT_EQ(form[1].state, 1);
    EXPECT_EQ(form[0].state, 0);
    EXPECT_EQ(form[0].hover, 1);
    EXPECT_EQ(highlighted_id(), ID_HELP_ITEM) << "\"Help\" highlighted";
    EXPECT_TRUE(shown_highlighted(ID_HELP_ITEM));
    EXPECT_EQ(item(ID_NEW_GAME_ITEM), nullptr) << "the Game items are gone";
    // The part of the Game panel the Help panel does not cover is the table again.
    EXPECT_EQ(area_differences(screen, 3, 45, before, 3, 45, 42, 208), 0);
    EXPECT_EQ(area_differences(screen, 3, 140, before, 3, 140, 191, 113), 0);

    hit(LEFT);
    EXPECT_EQ(form[0].state, 1);
    EXPECT_EQ(form[1].state, 0);
    EXPECT_EQ(highlighted_id(), ID_NEW_GAME_ITEM);
    EXPECT_EQ(item(ID_HELP_ITEM), nullptr);
    // This strip, x 195 to 214 and y 45 to 139, must show the table again once the Help menu has
    // gone, even with the Game menu open beside it.
    EXPECT_EQ(area_differences(screen, 195, 45, before, 195, 45, 20, 95), 0);

    hit(ESC);
    EXPECT_EQ(area_differences(screen, 0, 0, before, 0, 0, W, H), 0);
    destroy_bitmap(before);
}

TEST_F(Keyboard, DownAndUpSkipDisabledItemsAndStopAtTheEnds)
{
    struct Case {
        const char *what;
        Key open;
        int restart;
        std::vector<Key> keys;
        // Must be as long as keys, because the loop reads ids[i] for each key.
        std::vector<int> ids;  // highlighted after each key
    };
    // With Restart disabled, Down goes from Next Unwon straight to Statistics, so seven presses
    // reach Exit and the eighth stays there. With it enabled, eight are needed and the ninth
    // stays.
    const Case cases[] = {
        {"Game, Restart disabled, down",
         ALT_G,
         0,
         {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN},
         {ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_HINT_ITEM,
          ID_COPY_MOVES_ITEM, ID_EXIT_ITEM, ID_EXIT_ITEM}},
        {"Game, Restart enabled, down",
         ALT_G,
         1,
         {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN},
         {ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_RESTART_ITEM, ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_HINT_ITEM,
          ID_COPY_MOVES_ITEM, ID_EXIT_ITEM, ID_EXIT_ITEM}},
        {"Game, down to Exit then up",
         ALT_G,
         0,
         {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, UP, UP, UP, UP, UP, UP, UP, UP},
         {ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_HINT_ITEM,
          ID_COPY_MOVES_ITEM, ID_EXIT_ITEM, ID_COPY_MOVES_ITEM, ID_HINT_ITEM, ID_OPTIONS_ITEM, ID_STATISTICS_ITEM,
          ID_NEXT_UNWON_ITEM, ID_SELECT_GAME_ITEM, ID_NEW_GAME_ITEM, ID_NEW_GAME_ITEM}},
        {"Game, Restart enabled, up",
         ALT_G,
         1,
         {DOWN, DOWN, DOWN, DOWN, UP, UP},
         {ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_RESTART_ITEM, ID_STATISTICS_ITEM, ID_RESTART_ITEM,
          ID_NEXT_UNWON_ITEM}},
        {"Game, up at the top", ALT_G, 0, {UP}, {ID_NEW_GAME_ITEM}},
        {"Help, down and up",
         ALT_H,
         0,
         {DOWN, DOWN, DOWN, DOWN, UP, UP, UP, UP},
         {ID_CREDITS_ITEM, ID_ABOUT_ITEM, ID_ABOUT_AUTHOR_ITEM, ID_ABOUT_AUTHOR_ITEM, ID_ABOUT_ITEM, ID_CREDITS_ITEM,
          ID_HELP_ITEM, ID_HELP_ITEM}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Set after SetUp and before the menu is opened, so that the menu opens with Restart in
        // the wanted state.
        show_restart = c.restart;
        hit(c.open);
        int previous = highlighted_id();
        for (size_t i = 0; i < c.keys.size(); i++) {
            SCOPED_TRACE(i);
            hit(c.keys[i]);
            EXPECT_EQ(highlighted_id(), c.ids[i]);
            EXPECT_TRUE(shown_highlighted(c.ids[i]));
            // At either end the highlight stays on the same item. Checking that the previous bar
            // is cleared would then contradict the check just made.
            if (previous != c.ids[i]) {
                EXPECT_FALSE(shown_highlighted(previous));
            }
            previous = c.ids[i];
        }
        EXPECT_TRUE(no_command_pending());
        TearDown();
    }
}

TEST_F(Keyboard, DownInAMenuOpenedByTheMouseStartsAtTheTop)
{
    click_at(30, 36);  // the Game title
    // Takes the pointer off the menu so that hovering highlights nothing. From there the first
    // Down lands on New Game; after Alt+G, which highlights New Game at once, it would land on
    // Select Game.
    set_pointer(PARK_X, PARK_Y);
    run_passes(1);
    ASSERT_TRUE(any_menu_open());
    ASSERT_EQ(highlighted_id(), 0);
    hit(DOWN);
    EXPECT_EQ(highlighted_id(), ID_NEW_GAME_ITEM);
    hit(DOWN);
    EXPECT_EQ(highlighted_id(), ID_SELECT_GAME_ITEM);
}

TEST_F(Keyboard, EnterChoosesTheHighlightedItemAndClosesTheMenu)
{
    struct Case {
        Key open;
        // Steps from the first item, counting enabled items: 3 in the Game menu passes Select Game
        // and Next Unwon and ends on Statistics.
        int downs;
        Command command;
        int dialog_kind;
    };
    const Case cases[] = {
        {ALT_G, 1, CMD_SELECT_GAME, DIALOG_SELECT_GAME},
        {ALT_G, 3, CMD_STATISTICS, DIALOG_STATISTICS},  // Restart skipped
        {ALT_G, 4, CMD_OPTIONS, DIALOG_OPTIONS},
        {ALT_H, 1, CMD_CREDITS, DIALOG_NONE},
        {ALT_H, 3, CMD_ABOUT_AUTHOR, DIALOG_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        BITMAP *before = copy_of(screen);
        hit(c.open);
        for (int i = 0; i < c.downs; i++) hit(DOWN);
        hit(ENTER);
        EXPECT_EQ(command_pending[c.command], 1);
        EXPECT_EQ(any_command_pending, 1);
        EXPECT_FALSE(any_menu_open());
        EXPECT_EQ(widget_count, 3) << "panel and items deleted";
        // Enter has raised the command but the dialog is not open yet, so this is the one moment
        // when the closed menu's repaint can be compared with the full screen.
        EXPECT_EQ(area_differences(screen, 0, 0, before, 0, 0, W, H), 0) << "the screen as before the menu";
        run_passes(1);
        EXPECT_GE(dialog_record, 1);
        EXPECT_EQ(global.dialog_kind, c.dialog_kind);
        destroy_bitmap(before);
        TearDown();
    }
}

TEST_F(Keyboard, MenuLettersChooseTheirCommandAndCloseTheMenu)
{
    struct Case {
        Key open;
        char c;
        Command command;
    };
    // The open menu decides what a letter means: 'h' is Hint in the Game menu and Help in the Help
    // menu, 'c' is Copy Moves in one and Credits in the other.
    const Case cases[] = {
        {ALT_G, 'n', CMD_NEW_GAME},     {ALT_G, 's', CMD_SELECT_GAME}, {ALT_G, 'r', CMD_RESTART},
        {ALT_G, 't', CMD_STATISTICS},   {ALT_G, 'o', CMD_OPTIONS},     {ALT_G, 'x', CMD_EXIT},
        {ALT_G, 'w', CMD_NEXT_UNWON},   {ALT_G, 'c', CMD_COPY_MOVES},  {ALT_G, 'h', CMD_HINT},
        {ALT_H, 'h', CMD_HELP},         {ALT_H, 'c', CMD_CREDITS},     {ALT_H, 'a', CMD_ABOUT},
        {ALT_H, 'b', CMD_ABOUT_AUTHOR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.c);
        SetUp();
        // Without this Restart would be disabled and 'r' would raise nothing.
        show_restart = 1;
        hit(c.open);
        // No hover pass may run between the key and the check.
        press_key(letter(c.c).scancode, c.c);
        ASSERT_TRUE(key_waiting());
        // Hands the key straight to hotkeys instead of running a pass, so the hover fields checked
        // below hold what closing the menu itself left in them.
        hotkeys(dat, read_key());
        EXPECT_EQ(command_pending[c.command], 1);
        EXPECT_EQ(any_command_pending, 1);
        EXPECT_FALSE(any_menu_open());
        EXPECT_EQ(form[0].state + form[1].state, 0);
        EXPECT_EQ(widget_count, 3);
        EXPECT_EQ(hovered_widget, -1);
        EXPECT_EQ(menu_state.menu_replacing, -1);
        EXPECT_EQ(do_mouse_over, 1);
        TearDown();
    }
}

TEST_F(Keyboard, NInTheGameMenuClosesItNowAndDealsInTheNextPass)
{
    hit(ALT_G);
    hit(letter('n'));
    EXPECT_FALSE(any_menu_open());
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(command_pending[CMD_NEW_GAME], 1);
    run_passes(1);
    EXPECT_EQ(current_table().cards_left, 52);
    // Dealing also enables Restart Game, which was disabled on the empty table.
    EXPECT_EQ(show_restart, 1);
}

TEST_F(Keyboard, EscClosesTheMenuAndPutsTheTableBack)
{
    for (Key open : {ALT_G, ALT_H}) {
        SetUp();
        BITMAP *before = copy_of(screen);
        hit(open);
        hit(DOWN);
        hit(ESC);
        EXPECT_FALSE(any_menu_open());
        EXPECT_EQ(widget_count, 3);
        EXPECT_TRUE(no_command_pending());
        EXPECT_EQ(form[0].state + form[1].state, 0);
        // A closed title has hover 1, so the two together give 2.
        EXPECT_EQ(form[0].hover + form[1].hover, 2);
        EXPECT_EQ(area_differences(screen, 0, 0, before, 0, 0, W, H), 0);
        destroy_bitmap(before);
        TearDown();
    }
}

TEST_F(Keyboard, EscClosesEachDialog)
{
    struct Case {
        const char *what;
        bool game;
        int kind;
    };
    const Case cases[] = {
        {"Select Game, no game", false, DIALOG_SELECT_GAME},
        {"Statistics, no game", false, DIALOG_STATISTICS},
        {"Statistics, a game", true, DIALOG_STATISTICS},
        {"Options", false, DIALOG_OPTIONS},
        {"Help", true, DIALOG_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.game) deal_game(33);
        // Help has no dialog kind of its own here, so DIALOG_NONE falls through to F1.
        Key k = c.kind == DIALOG_SELECT_GAME  ? F3
                : c.kind == DIALOG_STATISTICS ? F4
                : c.kind == DIALOG_OPTIONS    ? F5
                                              : F1;
        // Taken after the deal and before the key, so in the cases with a game the dealt table is
        // what must come back.
        BITMAP *before = copy_of(screen);
        hit(k);
        run_passes(1);
        ASSERT_GE(dialog_record, 1);
        // One pass is enough: Esc closes the dialog in the pass that reads it and does not go
        // through a pending command.
        hit(ESC);
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(global.dialog_kind, DIALOG_NONE);
        EXPECT_EQ(global.game_state, c.game ? GAME_PLAYING : GAME_NONE);
        EXPECT_EQ(global.table_input_enabled, 1);
        EXPECT_EQ(area_differences(screen, 0, 0, before, 0, 0, W, H), 0);
        destroy_bitmap(before);
        TearDown();
    }
}

TEST_F(Keyboard, EscInTheQuitConfirmationCountsAsNo)
{
    for (Key k : {F2, ALT_X, F3}) {
        SCOPED_TRACE(k.scancode);
        SetUp();
        // A game in progress is what makes F2, Alt+X and F3 open the quit confirmation in place of
        // their usual action.
        deal_game(77);
        hit(k);
        run_passes(1);
        ASSERT_EQ(global.dialog_kind, DIALOG_QUIT);
        hit(ESC);
        // Gives the new deal, exit or Select Game dialog a pass in which it would show if Esc had
        // been taken as Yes. The checks then want the same game 77 with its 52 cards and no loss
        // counted.
        run_passes(1);
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(setastat.total_lost, 0);
        EXPECT_EQ(current_table().cards_left, 52);
        EXPECT_EQ(game_number, 77);
        // Tests the exit bit alone; the other bits of quit_follow_up may hold anything.
        EXPECT_EQ(quit_follow_up & QUIT_THEN_EXIT, 0);
        EXPECT_EQ(global.game_state, GAME_PLAYING);
        EXPECT_EQ(EXIT_PROGRAM, 0);
        TearDown();
    }
}

TEST_F(Keyboard, EscInOptionsSavesTheSettings)
{
    open_dialog_by(F5, DIALOG_OPTIONS);
    type("<<");
    hit(ESC);
    // Reads the stored settings rather than setastat, so it proves that closing with Esc wrote
    // them out.
    EXPECT_EQ(stored_settings().anim_speed, 60);
}

TEST_F(Keyboard, EnterInSelectGameDoesNothing)
{
    open_dialog_by(F3, DIALOG_SELECT_GAME);
    type("42");
    hit(ENTER);
    // The extra pass would let a command raised by Enter run, which would close the dialog, deal
    // or change the typed 42.
    run_passes(1);
    EXPECT_GE(dialog_record, 1);
    EXPECT_EQ(global.dialog_kind, DIALOG_SELECT_GAME);
    EXPECT_EQ(typed_game_number, 42);
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_TRUE(no_command_pending());
}

// The box's pixels as they must be for this value, against the dialog picture.
int box_differences(const NumberBox &box, int value)
{
    // Needs an open dialog that has a control taking digits. The expected picture is a copy of
    // form1 with the box painted afresh, and just the box is compared, so faults elsewhere in the
    // dialog are not seen here.
    const Widget &d = form[dialog_record];
    const DialogTable &t = *dialog_table(global.dialog_kind);
    // control_with_key returns a pointer into t.controls; subtracting the start of that array
    // gives the index control_record wants.
    const Widget &r = control_record(static_cast<int>(control_with_key(t, CONTROL_KEY_DIGITS) - t.controls));
    // Records hold screen positions while form1 starts at the dialog's own corner, so the dialog's
    // origin is taken off.
    int bx = r.x - d.x, by = r.y - d.y;
    BITMAP *want = copy_of(form1);
    paint_bevel(want, bx, by, bx + r.w, by + r.h, BEVEL_WHITE_FIELD, BEVEL_COMPOSE);
    // A value of 0 is shown as an empty box, without a "0".
    if (value > 0) textprintf_ex(want, game_font(harness_data()), box.text_x, box.text_y, 0, -1, "%d", value);
    // The caret stands after the last digit at 8 pixels a digit: for 105 it is 24 pixels right of
    // caret_x.
    int x = box.caret_x + 8 * digit_count(value);
    rectfill(want, x, box.caret_y1, x + box.caret_w - 1, box.caret_y2, 0);
    // One more than the width and height, to take in the edges at bx + r.w and by + r.h that were
    // passed to paint_bevel.
    int n = area_differences(form1, bx, by, want, bx, by, r.w + 1, r.h + 1);
    destroy_bitmap(want);
    return n;
}

TEST_F(Keyboard, TypingIntoTheNumberBoxes)
{
    struct Case {
        const char *what;
        bool speed;
        const char *keys;  // digits, '<' for Backspace
        int value;
    };
    // A digit is refused when the result would pass the limit, 200 for speed and 32000 for the
    // game number, and what was typed before stays. "50" after the initial 10 gives 105, then 1050
    // is refused; "32001" stops at 3200.
    const Case cases[] = {
        {"speed 2, 0, 0", true, "<<200", 200},
        {"speed: a fourth digit is refused", true, "<<2000", 200},
        {"speed: 201 is refused at its last digit", true, "<<201", 20},
        {"speed: 0 into the empty box", true, "<<0", 0},
        {"speed: Backspace on the empty box", true, "<<<<", 0},
        {"speed: one digit off 10", true, "<", 1},
        {"speed: 10, 5 then a refused 0", true, "50", 105},
        {"game 3, 2, 0, 0, 0", false, "32000", 32000},
        {"game: a sixth digit is refused", false, "320000", 32000},
        {"game: 32001 is refused at its last digit", false, "32001", 3200},
        {"game: 0 into the empty box", false, "0", 0},
        {"game: leading 0 refused, then 5", false, "05", 5},
        {"game: Backspace on the empty box", false, "<", 0},
        {"game: Backspace", false, "123<", 12},
        {"game: emptied by Backspace", false, "123<<<", 0},
        {"game: retyped after emptying", false, "9<<7", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Set before the dialog opens so the speed box starts with two digits, which "<<" clears.
        // The game number box starts empty and needs no such prefix.
        setastat.anim_speed = 10;
        open_dialog_by(c.speed ? F5 : F3, c.speed ? DIALOG_OPTIONS : DIALOG_SELECT_GAME);
        type(c.keys);
        int value = c.speed ? setastat.anim_speed : typed_game_number;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(caret_position, digit_count(c.value));
        const NumberBox &box = c.speed ? SPEED_BOX : GAME_NUMBER_BOX;
        EXPECT_EQ(box_differences(box, c.value), 0);
        const Widget &d = form[dialog_record];
        // The box check above looks at form1 alone; this one catches a change that was drawn there
        // but not copied to the screen.
        EXPECT_EQ(area_differences(screen, d.x, d.y, form1, 0, 0, d.w, d.h), 0) << "the box reached the screen";
        TearDown();
    }
}

TEST_F(Keyboard, AnyKeyWithADigitCharacterTypesIt)
{
    open_dialog_by(F3, DIALOG_SELECT_GAME);
    hit({KEY_1_PAD, '1'});
    // The character decides, not the key: KEY_Q carrying '2' types a 2, while KEY_2 carrying '@'
    // types nothing and leaves 12.
    hit({KEY_Q, '2'});
    EXPECT_EQ(typed_game_number, 12);
    hit({KEY_2, '@'});  // Shift+2
    EXPECT_EQ(typed_game_number, 12);
}

TEST_F(Keyboard, OneKeyPerPass)
{
    open_dialog_by(F3, DIALOG_SELECT_GAME);
    // Queues all three keys without a pass between them, which hit() would not do. The passes then
    // take them one at a time: 4, 45, 456.
    for (char c : std::string("456")) press_key(KEY_0 + (c - '0'), c);
    run_passes(1);
    EXPECT_EQ(typed_game_number, 4);
    run_passes(1);
    EXPECT_EQ(typed_game_number, 45);
    run_passes(1);
    EXPECT_EQ(typed_game_number, 456);
}

TEST_F(Keyboard, TypingUnderThePointerLeavesNoTrails)
{
    for (bool speed : {false, true}) {
        SCOPED_TRACE(speed ? "speed box" : "game number box");
        SetUp();
        setastat.anim_speed = 10;
        open_dialog_by(speed ? F5 : F3, speed ? DIALOG_OPTIONS : DIALOG_SELECT_GAME);
        // The offsets 5 and 4 pick the number box's record within its dialog, so they depend on
        // the order in which the dialog's records are created.
        const Widget r = form[dialog_record + (speed ? 5 : 4)];
        const Widget d = form[dialog_record];
        set_pointer(r.x + 6, r.y + 4);
        run_passes(2);
        type(speed ? "<<123" : "321");
        BITMAP *scene = copy_of(dblbuffer);
        // Builds the scene without the pointer, using the dialog's current picture at its place on
        // the screen. The pointer must then appear complete on top of it, though the box beneath
        // was repainted while typing.
        blit(form1, scene, 0, 0, d.x, d.y, d.w, d.h);
        EXPECT_TRUE(pointer_whole_over(scene));
        destroy_bitmap(scene);
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
        // With the pointer gone, the dialog on the screen must equal form1 exactly; any leftover
        // piece of pointer or old digit counts as a difference.
        EXPECT_EQ(area_differences(screen, d.x, d.y, form1, 0, 0, d.w, d.h), 0);
        TearDown();
    }
}

}  // namespace
