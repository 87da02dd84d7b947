// Shared state records: the running program's state and the selection/pointer flags.
#pragma once

// global.game_state
enum GameState {
    GAME_PLAYING = 0,
    GAME_NONE = 1,  // before the first deal, after a win
};

// global.dialog_kind: which dialog is open. Help, Credits and the About
// dialogs have no kind of their own and leave it as it was.
enum DialogKind {
    DIALOG_NONE = 0,
    DIALOG_QUIT = 1,  // the quit confirmation
    DIALOG_SELECT_GAME = 2,
    DIALOG_RESTART_EMPTY = 3,  // written by Restart Game on an empty table; no dialog opens
    DIALOG_STATISTICS = 4,
    DIALOG_OPTIONS = 5,
};

// flag.cursor_shape
enum PointerShape {
    CURSOR_ARROW = 0,
    CURSOR_DROP_ARROW = 1,  // over a column the selection may be dropped on
    CURSOR_CELL_ARROW = 2,  // over a cell the selection may go to
};

// flag.drop_target: what the next left click drops on.
enum DropTarget {
    DROP_NONE = 0,
    DROP_COLUMN = 1,  // global.target_widget
    DROP_CELL = 2,    // global.target_cell
};

struct GlobalState {
    int gfx_kind;             // 1 = 8-bit palette mode, 2 = 16/24-bit mode
    int modal_open;           // 1 while a dialog window is open
    int cursor_tracking;      // 1 = the pointer code moves the pointer picture
    int peek_active;          // 1 while a right-button peek is shown
    int card_selected;        // 1 while a card is selected
    int selected_widget;      // widget of the selected card (the moving card during a group move)
    int peek_widget;          // widget shown by the peek
    int target_cell;          // cell record (0-7) under the cell arrow
    int target_widget;        // column widget under the drop arrow
    int extra_capacity;       // cards a group move may carry besides the first
    int free_cells_empty;     // empty free cells
    int empty_columns;        // empty columns
    int game_state;           // GameState
    int dialog_kind;          // DialogKind
    int king_tracking;        // 1 = the king follows the pointer
    int table_input_enabled;  // 1 = no dialog window is open
};

struct FlagState {
    int recalc_targets;     // a card was just selected: hover recomputes the targets
    int drop_cursor_armed;  // the pointer may turn into the drop arrow
    int cursor_shape;       // PointerShape
    int cell_cursor_armed;  // the pointer may turn into the cell arrow
    int click_selects;      // this click may still select or deselect
    int drop_target;        // DropTarget
};

extern GlobalState global;
extern FlagState flag;

// Set by a command to end the main loop.
extern int EXIT_PROGRAM;

// Sets `global` and `flag` to their start values.
void reset_shared_state();
