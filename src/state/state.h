// Shared state records: the running program's state and the selection/pointer flags.
#pragma once

struct GlobalState {
    int gfx_kind;            // 1 = 8-bit palette mode, 2 = 16/24-bit mode
    int modal_open;          // 1 while a dialog window is open
    int cursor_tracking;     // 1 = the pointer code moves the pointer picture
    int peek_active;         // 1 while a right-button peek is shown
    int card_selected;       // 1 while a card is selected
    int selected_widget;     // widget of the selected card (the moving card during a group move)
    int peek_widget;         // widget shown by the peek
    int target_cell;         // cell record (0-7) under the cell arrow
    int target_widget;       // column widget under the drop arrow
    int extra_capacity;      // cards a group move may carry besides the first
    int free_cells_empty;    // empty free cells
    int empty_columns;       // empty columns
    int game_state;          // 0 playing, 1 no game, 2 Select Game waits for the quit confirmation
    int dialog_kind;         // 0 none, 1 quit, 2 Select Game, 3 restart on empty table, 4 Statistics, 5 Options
    int king_tracking;       // 1 = the king follows the pointer
    int table_input_enabled; // 1 = no dialog window is open
    int restart_pending;     // the open quit confirmation was asked by Restart Game
    int exit_pending;        // the open quit confirmation was asked by Exit or the close box
};

struct FlagState {
    int recalc_targets;      // a card was just selected: hover recomputes the targets
    int drop_cursor_armed;   // the pointer may turn into the drop arrow
    int cursor_shape;        // 0 arrow, 1 drop arrow, 2 cell arrow
    int cell_cursor_armed;   // the pointer may turn into the cell arrow
    int click_selects;       // this click may still select or deselect
    int drop_target;         // 1 column under the drop arrow, 2 cell under the cell arrow, 0 none
};

extern GlobalState global;
extern FlagState flag;

// Set by a command to end the main loop.
extern int EXIT_PROGRAM;

// Sets `global` and `flag` to their start values.
void reset_shared_state();
