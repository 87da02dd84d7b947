// The widget table shared by cards and GUI elements, and its list of live widgets.
#pragma once

struct Widget {
    int kind;   // see the kind codes below
    int value;  // card value, 98 placeholder, or 61 for a GUI widget
    int top;    // cards: 1 = the uncovered card of its column
    int id;     // identity for finding and deleting
    int h;
    int col;
    int row;
    int w;
    int x;
    int y;
    int focus_y;      // cards: top of the click zone
    int state;        // 1 pressed / menu open / being dragged / card selected
    int highlighted;  // drop-down items: drawn highlighted
    int hover;        // 1 may take the hover frame now, 0 may not, 2 card
};

const int FORM_CAPACITY = 250;
const int ACTIVE_CAPACITY = 100;
const int GUI_VALUE = 61;  // value of every widget that is no card

// Widget kinds.
const int KIND_CARD = 1;         // card on the table or in a free cell
const int KIND_PLACEHOLDER = 2;  // empty column
const int KIND_TITLE = 3;        // menu-bar title or drop-down panel (GUI); card on a home cell (card)
const int KIND_HOME_CARD = 3;
const int KIND_CLOSE_BOX = 4;
const int KIND_MENU_ITEM = 5;
const int KIND_DIALOG = 11;

// Widget ids.
const int ID_CLOSE_BOX = 501;
const int ID_GAME_MENU = 502;
const int ID_HELP_MENU = 503;
const int ID_DIALOG = 99;
const int ID_CARD = 0;  // card widgets and empty-column placeholders
// Menu items, top to bottom.
const int ID_NEW_GAME_ITEM = 402;
const int ID_SELECT_GAME_ITEM = 403;
const int ID_NEXT_UNWON_ITEM = 404;
const int ID_RESTART_ITEM = 405;
const int ID_STATISTICS_ITEM = 406;
const int ID_OPTIONS_ITEM = 407;
const int ID_UNDO_ITEM = 408;
const int ID_REDO_ITEM = 409;
const int ID_HINT_ITEM = 410;
const int ID_COPY_MOVES_ITEM = 411;
const int ID_EXIT_ITEM = 412;
// Help's ids start past a range kept for the Game menu, so a new Game item
// does not move them.
const int GAME_ITEM_ID_RANGE = 18;
const int ID_HELP_ITEM = ID_NEW_GAME_ITEM + GAME_ITEM_ID_RANGE;
const int ID_CREDITS_ITEM = ID_HELP_ITEM + 1;
const int ID_ABOUT_ITEM = ID_HELP_ITEM + 2;
const int ID_ABOUT_AUTHOR_ITEM = ID_HELP_ITEM + 3;
const int GAME_ITEM_COUNT = ID_EXIT_ITEM - ID_NEW_GAME_ITEM + 1;
const int HELP_ITEM_COUNT = ID_ABOUT_AUTHOR_ITEM - ID_HELP_ITEM + 1;

extern Widget form[FORM_CAPACITY];
extern int activeform[ACTIVE_CAPACITY];  // list positions 1..active_number-1
extern int widget_count;                 // records in use
extern int active_number;                // one more than the listed widgets
extern int dialog_record;                // record of the open dialog window; below 1 = none

// An empty widget table and click list, for a table drawn afresh; a dialog
// record stays as it was.
void clear_widget_table();
// clear_widget_table, and no dialog: a fresh start.
void reset_widgets();

// Appends a widget at record widget_count (listed at position active_number when `listed`)
// and returns its record index. Writes kind, value, id, x, y, w, h, state and
// hover; also top, col, row, focus_y for card widgets (value not 61) and
// highlighted for drop-down items. Other fields keep what the record held.
int register_widget(const Widget &w, bool listed);

// Removes the first listed widget with this id (positions 3 on), then the
// given record if listed; -1 leaves an argument out.
void delete_form(int id, int record);

// Strictly inside the widget's rectangle (the outline does not count).
bool inside_widget(const Widget &w, int px, int py);
