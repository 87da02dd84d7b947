/*
 * Shows and books a won table, and reverses the display and game state, not the booking.
 */
#include "ui/win.h"

#include "game/current_game.h"
#include "game/results.h"
#include "render/winpic.h"
#include "state/state.h"

void check_for_win(DATAFILE *dat)
{
    if (!model::is_won(current_table())) return;
    show_win_picture(dat);
    global.king_tracking = 0;
    global.game_state = GAME_NONE;
    do_statistics();  // books the win, unless this game was booked already
}

void take_win_back(DATAFILE *dat)
{
    // Tests the current table, so it must run before the undo's first step.
    if (!model::is_won(current_table())) return;
    hide_win_picture(dat);
    global.king_tracking = 1;
    global.game_state = GAME_PLAYING;
}
