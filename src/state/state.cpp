/*
 * Holds the shared state records; a reset rebuilds both from defaults and carries only gfx_kind
 * over.
 */
#include "state/state.h"

GlobalState global;
FlagState flag;
int EXIT_PROGRAM = 0;

void reset_shared_state()
{
    int kind = global.gfx_kind;  // chosen by init_driver before this runs
    global = GlobalState{};
    global.gfx_kind = kind;
    global.cursor_tracking = 1;
    global.game_state = GAME_NONE;
    global.king_tracking = 1;
    global.table_input_enabled = 1;
    flag = FlagState{};
}
