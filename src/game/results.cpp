/*
 * Turns a finished or abandoned game into changes of the totals and streaks in setastat, then
 * saves them. Both entry points act only while game_closed is 0 and set it to 1 before saving, so
 * a result is booked once. current_streak counts wins upwards from 1 and losses downwards from -1.
 */
#include "game/results.h"

#include <cstdint>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/move_log.h"
#include "state/deal_record.h"
#include "state/settings.h"

// A file may hold any values; counting stops at the ends of the range
// instead of wrapping round.
static int32_t plus_one(int32_t v) { return v < INT32_MAX ? v + 1 : v; }
static int32_t minus_one(int32_t v) { return v > INT32_MIN ? v - 1 : v; }

static void note_loss_streak()
{
    // Widened before negating, since -INT32_MIN does not fit in 32 bits. Callers update
    // current_streak first; -3 gives 3 losses.
    int64_t losses = -(int64_t)setastat.current_streak;
    if (losses > setastat.best_loss_streak)
        setastat.best_loss_streak = losses > INT32_MAX ? INT32_MAX : (int32_t)losses;
}

void startup_accounting()
{
    if (setastat.game_closed != 0) return;
    setastat.game_closed = 1;
    setastat.total_lost = plus_one(setastat.total_lost);
    // last_result still holds the previous game's result here, so it is overwritten only
    // afterwards.
    if (setastat.last_result == 1)
        setastat.current_streak = -1;
    else
        setastat.current_streak = minus_one(setastat.current_streak);
    setastat.last_result = 0;
    note_loss_streak();
    save_settings();
}

void do_statistics()
{
    // A game is counted once: abandoned through Select Game and then kept
    // by Cancel, its loss is already booked.
    if (setastat.game_closed != 0) return;
    if (current_table().cards_left > 0) {
        if (setastat.last_result == 1)
            setastat.current_streak = -1;
        else
            setastat.current_streak = minus_one(setastat.current_streak);
        setastat.total_lost = plus_one(setastat.total_lost);
        // startup_accounting leaves this count alone and changes only setastat.
        curr_loss += 1;
        setastat.last_result = 0;
        note_loss_streak();
    } else {
        // A win after three losses takes the streak from -3 to 1, not to -2.
        if (setastat.last_result == 0)
            setastat.current_streak = 1;
        else
            setastat.current_streak = plus_one(setastat.current_streak);
        setastat.last_result = 1;
        setastat.total_won = plus_one(setastat.total_won);
        curr_win += 1;
        if (setastat.current_streak > setastat.best_win_streak) setastat.best_win_streak = setastat.current_streak;
        deal_record_won(game_number, int(move_log.size()));
    }
    setastat.game_closed = 1;
    save_settings();
}
