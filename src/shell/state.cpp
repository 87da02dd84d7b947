/*
 * Defines the shell's shared state and bitmap pointers, reports the screen size, and resets the
 * state for a fresh start without losing the graphics kind.
 */
#include "shell/state.h"

GlobalState global;
FlagState flag;
int EXIT_PROGRAM = 0;

BITMAP *dblbuffer = nullptr, *buffer = nullptr, *temp = nullptr;
BITMAP *mouse = nullptr, *mouse_bg = nullptr;
BITMAP *cardtemp = nullptr, *cardtemp2 = nullptr;
BITMAP *timetemp = nullptr;
BITMAP *form1 = nullptr, *form2 = nullptr, *form3 = nullptr;

int screen_width()
{
    if (SCREEN_W > 0) return SCREEN_W;
    return screen ? screen->w : 0;
}

int screen_height()
{
    if (SCREEN_H > 0) return SCREEN_H;
    return screen ? screen->h : 0;
}

void reset_shared_state()
{
    int kind = global.gfx_kind;   // chosen by init_driver before this runs
    global = GlobalState{};
    // The assignment above replaced every field, so the saved kind has to go back after it.
    global.gfx_kind = kind;
    global.cursor_tracking = 1;
    global.game_state = GAME_NONE;
    global.king_tracking = 1;
    global.table_input_enabled = 1;
    flag = FlagState{};
}
