// The widget table: registration, the list of live widgets and delete_form.
#include <gtest/gtest.h>

#include <vector>

#include "state/widgets.h"

namespace {

// Checks the shared widget table, in which form holds the records and activeform names, by record
// number, those registered as listed. The tests fill it through register_widget, mostly from the
// same five records of frame_and_cards with or without the Game menu on top, then call delete_form
// and compare both records and list with what should remain. The table is global and outlives a
// test, so each test that uses it starts from empty_table, directly or through frame_and_cards.
Widget gui(int kind, int id, int x = 0)
{
    Widget w{};
    w.kind = kind;
    w.value = GUI_VALUE;
    w.id = id;
    w.x = x;
    w.y = 30;
    w.w = 50;
    w.h = 16;
    w.hover = 1;
    return w;
}

// Columns count from 1 and rows from 0: column 2, row 0 lies at x 91, y 160, and each further row
// 18 lower. The id stays zero here, yet the tests expect ID_CARD in the record after registration.
Widget card_widget(int value, int col, int row)
{
    Widget w{};
    w.kind = KIND_CARD;
    w.value = value;
    w.top = 1;
    w.col = col;
    w.row = row;
    w.x = 12 + 79 * (col - 1);
    w.y = 160 + 18 * row;
    w.w = 71;
    w.h = 96;
    w.focus_y = 160;
    w.hover = 2;
    return w;
}

// active_number is the next free list position and positions start at 1, so an empty list has 1
// here, not 0. Clearing the records too keeps one test's fields out of the next.
void empty_table()
{
    widget_count = 0;
    active_number = 1;
    for (Widget &w : form) w = Widget{};
}

// The three frame widgets, two cards (one listed), then what the test adds.
void frame_and_cards()
{
    empty_table();
    register_widget(gui(KIND_TITLE, ID_GAME_MENU, 7), true);
    register_widget(gui(KIND_TITLE, ID_HELP_MENU, 57), true);
    register_widget(gui(KIND_CLOSE_BOX, ID_CLOSE_BOX, 621), true);
    register_widget(card_widget(41, 1, 0), false);
    register_widget(card_widget(49, 1, 1), true);
}

// The Game drop-down as the menu code shows it: its panel, then its items.
void open_game_menu()
{
    // The panel has the same kind and id as the Game title in record 0; x 1000 against 7 tells
    // them apart.
    register_widget(gui(KIND_TITLE, ID_GAME_MENU, 1000), true);
    // Each item takes its id as x, so a test can see whether the other fields moved along with the
    // id.
    for (int id = ID_NEW_GAME_ITEM; id <= ID_EXIT_ITEM; id++) register_widget(gui(KIND_MENU_ITEM, id, id), true);
}

std::vector<int> ids_in_records()
{
    std::vector<int> v;
    for (int r = 0; r < widget_count; r++) v.push_back(form[r].id);
    return v;
}

std::vector<int> listed_ids()
{
    std::vector<int> v;
    for (int p = 1; p < active_number; p++) v.push_back(form[activeform[p]].id);
    return v;
}

// The return value is the new record's number. The unlisted card still uses up record 1, so the
// second list entry names record 2, and two listed widgets leave active_number at 3.
TEST(Widgets, RegistrationAppendsAndListsWhenAsked)
{
    empty_table();
    EXPECT_EQ(register_widget(gui(KIND_TITLE, ID_GAME_MENU), true), 0);
    EXPECT_EQ(register_widget(card_widget(5, 2, 0), false), 1);
    EXPECT_EQ(register_widget(card_widget(49, 1, 1), true), 2);
    EXPECT_EQ(widget_count, 3);
    EXPECT_EQ(active_number, 3);
    EXPECT_EQ(activeform[1], 0);
    EXPECT_EQ(activeform[2], 2);
    EXPECT_EQ(form[1].value, 5);
    EXPECT_EQ(form[2].row, 1);
    EXPECT_EQ(form[2].focus_y, 160);
}

// A record a card used before becomes a whole menu title: what the title's
// kind sets wins over the old record and over what the caller passed; a menu
// item starts unhighlighted whatever the record held.
TEST(Widgets, AReusedRecordTakesWhatItsNewKindSets)
{
    empty_table();
    register_widget(card_widget(17, 5, 3), true);
    // Resets the counters alone: record 0 still holds the card's fields when the title takes it,
    // which empty_table would have wiped.
    widget_count = 0;
    active_number = 1;
    Widget title = gui(KIND_TITLE, ID_GAME_MENU);
    title.top = 7;
    register_widget(title, true);
    EXPECT_EQ(form[0].kind, KIND_TITLE);
    EXPECT_EQ(form[0].id, ID_GAME_MENU);
    EXPECT_EQ(form[0].value, GUI_VALUE);
    EXPECT_EQ(form[0].w, 50);
    EXPECT_EQ(form[0].top, 1);
    EXPECT_EQ(listed_ids(), std::vector<int>({ID_GAME_MENU}));
    // Record 1 is the next one to be handed out, so the old highlight is waiting in it.
    form[1].highlighted = 1;
    register_widget(gui(KIND_MENU_ITEM, ID_NEW_GAME_ITEM), true);
    EXPECT_EQ(form[1].highlighted, 0);
}

// Title and panel share one id. The title is at list position 1, which the search by id passes
// over, so the panel at position 5 is the one that goes.
TEST(Widgets, DeletingAPanelByIdKeepsItsMenuTitle)
{
    frame_and_cards();
    open_game_menu();
    const int fn_before = widget_count, active_before = active_number;
    delete_form(ID_GAME_MENU, -1);
    EXPECT_EQ(widget_count, fn_before - 1);
    EXPECT_EQ(active_number, active_before - 1);
    EXPECT_EQ(form[0].id, ID_GAME_MENU) << "the title at list position 1 stays";
    EXPECT_EQ(form[0].x, 7);
    EXPECT_EQ(ids_in_records(), (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD, ID_CARD,
                                                  ID_NEW_GAME_ITEM, ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM,
                                                  ID_RESTART_ITEM, ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_UNDO_ITEM,
                                                  ID_REDO_ITEM, ID_HINT_ITEM, ID_COPY_MOVES_ITEM, ID_EXIT_ITEM}));
    EXPECT_EQ(listed_ids(), (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD, ID_NEW_GAME_ITEM,
                                              ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_RESTART_ITEM,
                                              ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_UNDO_ITEM, ID_REDO_ITEM,
                                              ID_HINT_ITEM, ID_COPY_MOVES_ITEM, ID_EXIT_ITEM}));
}

TEST(Widgets, TheIdSearchSkipsListPositionsOneAndTwo)
{
    frame_and_cards();
    delete_form(ID_HELP_MENU, -1);  // only the Help title carries it
    EXPECT_EQ(widget_count, 5);
    EXPECT_EQ(active_number, 5);
    EXPECT_EQ(form[1].id, ID_HELP_MENU);
    // Position 3 is searched: the close box can go.
    delete_form(ID_CLOSE_BOX, -1);
    EXPECT_EQ(widget_count, 4);
    EXPECT_EQ(form[2].value, 41) << "the records behind moved down";
}

TEST(Widgets, DeletingTheFirstItemMovesTheOthersDownAndTheListStillNamesThem)
{
    frame_and_cards();
    open_game_menu();
    // frame_and_cards fills records 0 to 4, so the panel is record 5 and the eleven items are 6 to
    // 16.
    const int panel = 5, first_item = 6;
    const int fn_before = widget_count, active_before = active_number;
    delete_form(-1, first_item);
    EXPECT_EQ(widget_count, fn_before - 1);
    EXPECT_EQ(active_number, active_before - 1);
    EXPECT_EQ(form[panel].id, ID_GAME_MENU);
    for (int k = 0; k < 10; k++) {
        EXPECT_EQ(form[first_item + k].id, ID_SELECT_GAME_ITEM + k);
        EXPECT_EQ(form[first_item + k].x, ID_SELECT_GAME_ITEM + k) << "all fields move with the record";
    }
    // The list stores record numbers, so entries above 6 must drop by one along with the records;
    // otherwise the last would still say 16, past the end of the table.
    EXPECT_EQ(listed_ids(),
              (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD, ID_GAME_MENU, ID_SELECT_GAME_ITEM,
                                ID_NEXT_UNWON_ITEM, ID_RESTART_ITEM, ID_STATISTICS_ITEM, ID_OPTIONS_ITEM, ID_UNDO_ITEM,
                                ID_REDO_ITEM, ID_HINT_ITEM, ID_COPY_MOVES_ITEM, ID_EXIT_ITEM}));
}

// Going backwards from Exit removes the last record each time, so no other record has to move. The
// twelve deletions take the count from 17 back to 5.
TEST(Widgets, ClosingAMenuLastFirstEmptiesTheTail)
{
    frame_and_cards();
    open_game_menu();
    for (int id = ID_EXIT_ITEM; id >= ID_NEW_GAME_ITEM; id--) delete_form(id, -1);
    delete_form(ID_GAME_MENU, -1);
    EXPECT_EQ(widget_count, 5);
    EXPECT_EQ(active_number, 5);
    EXPECT_EQ(listed_ids(), (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD}));
}

struct NoOpCase {
    const char *what;
    int id, record;
};

TEST(Widgets, DeletingWhatIsNotThereChangesNothing)
{
    const NoOpCase cases[] = {
        {"an unlisted record", -1, 3},
        {"a record beyond the table", -1, 40},
        {"an id nobody has", 777, -1},
        {"both arguments left out", -1, -1},
    };
    for (const NoOpCase &c : cases) {
        frame_and_cards();
        delete_form(c.id, c.record);
        EXPECT_EQ(widget_count, 5) << c.what;
        EXPECT_EQ(active_number, 5) << c.what;
        EXPECT_EQ(ids_in_records(), (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD, ID_CARD}))
            << c.what;
        // Both cards show the same id, so the value is what proves that the unlisted one is still
        // in record 3.
        EXPECT_EQ(form[3].value, 41) << c.what;
    }
}

// Positions 1 and 2 are passed over in the search by id but not in the search by record, so the
// Game title goes and Help moves into record 0.
TEST(Widgets, ARecordAtListPositionOneCanBeDeletedByRecord)
{
    frame_and_cards();
    delete_form(-1, 0);
    EXPECT_EQ(widget_count, 4);
    EXPECT_EQ(form[0].id, ID_HELP_MENU);
}

TEST(Widgets, WithBothArgumentsTheIdGoesFirst)
{
    frame_and_cards();
    open_game_menu();
    // Restart is record 9; afterwards record 9 is the Statistics item, which goes next.
    delete_form(ID_RESTART_ITEM, 9);
    // Seventeen less two. With the record taken first, Restart would go and then not be found by
    // id, leaving 16.
    EXPECT_EQ(widget_count, 15);
    EXPECT_EQ(ids_in_records(),
              (std::vector<int>{ID_GAME_MENU, ID_HELP_MENU, ID_CLOSE_BOX, ID_CARD, ID_CARD, ID_GAME_MENU,
                                ID_NEW_GAME_ITEM, ID_SELECT_GAME_ITEM, ID_NEXT_UNWON_ITEM, ID_OPTIONS_ITEM,
                                ID_UNDO_ITEM, ID_REDO_ITEM, ID_HINT_ITEM, ID_COPY_MOVES_ITEM, ID_EXIT_ITEM}));
}

TEST(Widgets, InsideMeansStrictlyInside)
{
    Widget w = card_widget(3, 1, 0);  // x 12, y 160, w 71, h 96
    struct Point {
        int x, y;
        bool in;
    };
    // The card spans x 12 to 83 and y 160 to 256. The first two points lie one pixel inside
    // opposite corners; the other four lie exactly on one edge each.
    const Point points[] = {
        {13, 161, true}, {82, 255, true}, {12, 200, false}, {83, 200, false}, {40, 160, false}, {40, 256, false},
    };
    for (const Point &p : points) EXPECT_EQ(inside_widget(w, p.x, p.y), p.in) << p.x << "," << p.y;
}

}  // namespace
