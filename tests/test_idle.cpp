// The idle loop's rest: the wait it computes after a pass, the work that keeps
// it awake, and the wake-up that ends a sleep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "commands/dead_end.h"
#include "harness.h"
#include "render/clock.h"
#include "render/pointer.h"
#include "shell/idle.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "state/pending_commands.h"
#include "ui/hover.h"

namespace {

// Checks how long the main loop rests and what cuts the rest short. idle_wait_ms is tested as
// plain arithmetic on an IdleView, then loop_has_work and loop_idle_view are tested against the
// real input state, one pending thing at a time. The last group opens the wake-up channel and
// sleeps in idle_wait, which returns true when woken and false when the time ran out. LONG_AGO has
// to be at least IDLE_LINGER_MS, or the recent input would shorten the waits under test.
const int LONG_AGO = MS_PER_MINUTE;  // no input for a long while
// Added to a wait that aims at a clock turn, so that the loop wakes just after the turn and not
// before it, when the old time would still be showing.
const int M = IDLE_TICK_MARGIN_MS;

struct WaitCase {
    const char *what;
    IdleView view;  // ms_into_minute, clock_shown, tip_shown, busy, ms_since_input
    int wait;
};

// A wait is the time to the next turn plus the margin, unless the bound is shorter. At 59950 the
// minute is 60000 - 59950 = 50 ms off; in a leap second, 60950 counts towards 61000, again 50.
// With the tip shown seconds count too: 12960 is 40 ms before 13000. Busy or recent input
// overrides all this with the pace, and the linger ends exactly at IDLE_LINGER_MS.
const WaitCase WAITS[] = {
    {"nothing shown: the bound", {30000, false, false, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"nothing shown, just before a minute: the bound", {59990, false, false, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"clock, minute far off: the bound", {12000, true, false, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"clock, 50 ms to the minute", {59950, true, false, false, LONG_AGO}, 50 + M},
    {"clock, 1 ms to the minute", {59999, true, false, false, LONG_AGO}, 1 + M},
    {"clock, the minute just turned: the bound", {0, true, false, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"clock, the bound exactly to the minute",
     {60000 - IDLE_WAIT_BOUND_MS, true, false, false, LONG_AGO},
     IDLE_WAIT_BOUND_MS},
    {"clock, a leap second ends its minute", {60950, true, false, false, LONG_AGO}, 50 + M},
    {"tip, second far off: the bound", {12300, true, true, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"tip, 40 ms to the next second", {12960, true, true, false, LONG_AGO}, 40 + M},
    {"tip, the second just turned: the bound", {13000, true, true, false, LONG_AGO}, IDLE_WAIT_BOUND_MS},
    {"tip and clock at the minute: the nearer", {59980, true, true, false, LONG_AGO}, 20 + M},
    {"busy: the pace", {59950, true, true, true, LONG_AGO}, IDLE_PACE_MS},
    {"input just now: the pace", {30000, false, false, false, 0}, IDLE_PACE_MS},
    {"input a moment ago: the pace", {30000, false, false, false, IDLE_LINGER_MS - 1}, IDLE_PACE_MS},
    {"input the linger ago: the bound", {30000, false, false, false, IDLE_LINGER_MS}, IDLE_WAIT_BOUND_MS},
};

TEST(IdleWait, TableOfCases)
{
    for (const WaitCase &c : WAITS) EXPECT_EQ(idle_wait_ms(c.view), c.wait) << c.what;
}

TEST(IdleWait, NeverLongerThanTheBoundNorShorterThanTheTurn)
{
    // Every millisecond of a minute, clock and tip shown or not: the wait
    // ends within the bound and never before the next turn it waits for.
    for (int shown = 0; shown < 3; shown++) {
        for (int ms = 0; ms < MS_PER_MINUTE; ms++) {
            // The three rounds are: nothing shown, the clock alone, the clock with the tip.
            IdleView v{ms, shown >= 1, shown == 2, false, LONG_AGO};
            const int w = idle_wait_ms(v);
            ASSERT_GE(w, 1) << ms;
            ASSERT_LE(w, IDLE_WAIT_BOUND_MS) << ms;
            // With the tip up the next second decides, as it never comes later than the next
            // minute: at 12300 it is 1000 - 300 = 700 ms away.
            const int next_turn = shown == 2 ? MS_PER_SECOND - ms % MS_PER_SECOND : MS_PER_MINUTE - ms;
            // A wait equal to the bound may end before the turn; the loop then simply computes a
            // new one. A shorter wait has to hit its turn exactly.
            if (shown >= 1 && w < IDLE_WAIT_BOUND_MS) {
                ASSERT_EQ(w, next_turn + M) << ms;
            }
        }
    }
}

TEST(IdleWait, WallClockIsWithinAMinute)
{
    const int ms = wall_ms_into_minute();
    EXPECT_GE(ms, 0);
    // One second more than a minute, because a leap second carries the count up to 60999.
    EXPECT_LT(ms, MS_PER_MINUTE + MS_PER_SECOND);
}

// Gives each test a loop at rest: the pointer lies still and three passes have used up the work of
// starting. The tests below rely on that, since they blame any work they find on the one thing
// they set.
class LoopWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness_boot('N');
        set_pointer(400, 500);
        run_passes(3);
    }
};

TEST_F(LoopWork, NoneAfterTheStartPasses) { EXPECT_FALSE(loop_has_work()); }

TEST_F(LoopWork, EachPendingThingKeepsTheLoopAwake)
{
    struct Case {
        const char *what;
        void (*set)();
        void (*clear)();
    };
    const Case cases[] = {
        {"left button held", [] { mouse_b = 1; }, [] { mouse_b = 0; }},
        {"right button held", [] { mouse_b = 2; }, [] { mouse_b = 0; }},
        {"left release to handle", [] { mouse1.left_release = 1; }, [] { mouse1.left_release = 0; }},
        {"right release to handle", [] { mouse1.right_release = 1; }, [] { mouse1.right_release = 0; }},
        {"left still down", [] { mouse1.left_down = 1; }, [] { mouse1.left_down = 0; }},
        {"hover pass asked for", [] { do_mouse_over = 1; }, [] { do_mouse_over = 0; }},
        {"command pending", [] { any_command_pending = 1; }, [] { any_command_pending = 0; }},
        {"key waiting", [] { press_key(KEY_F2, 0); }, [] { clear_injected_keys(); }},
        {"key held (its repeats come without a callback)", [] { key[KEY_2] = 1; }, [] { key[KEY_2] = 0; }},
        {"modifier held", [] { key[KEY_LSHIFT] = 1; }, [] { key[KEY_LSHIFT] = 0; }},
    };
    // No pass runs between set and clear, so the answer comes straight from the state just set.
    // Each clear must undo its set completely, or the next case would find the loop busy for the
    // wrong reason.
    for (const Case &c : cases) {
        c.set();
        EXPECT_TRUE(loop_has_work()) << c.what;
        EXPECT_EQ(loop_idle_view().busy, true) << c.what;
        c.clear();
        EXPECT_FALSE(loop_has_work()) << c.what;
    }
}

// A click takes three passes: held, release noted, release handled. If the loop slept after the
// second, the click would have no effect until something ended the sleep.
TEST_F(LoopWork, AClickKeepsItAwakeUntilTheReleaseIsHandled)
{
    set_pointer(400, 500);
    press_left();
    run_passes(1);
    EXPECT_TRUE(loop_has_work()) << "held";
    release_left();
    run_passes(1);
    EXPECT_TRUE(loop_has_work()) << "release seen, handled in the next pass";
    run_passes(1);
    EXPECT_FALSE(loop_has_work()) << "all done: the loop may sleep";
}

TEST_F(LoopWork, AKeyIsTakenInOnePass)
{
    press_key(KEY_F2, 0);  // New Game
    run_passes(1);
    // Only the key queue is checked, so work that the deal itself starts does not matter here.
    EXPECT_FALSE(key_waiting());
}

TEST(LoopView, ClockOnlyWithTheStatusBarTipOnlyWithThePointerOnTheClock)
{
    // Two boots in one test: the first mode has no clock to show, the second has.
    harness_boot('N');
    set_pointer(400, 300);
    run_passes(2);
    EXPECT_FALSE(loop_idle_view().clock_shown);
    EXPECT_FALSE(loop_idle_view().tip_shown);

    harness_boot('W');
    set_pointer(400, 300);
    run_passes(2);
    EXPECT_TRUE(loop_idle_view().clock_shown);
    EXPECT_FALSE(loop_idle_view().tip_shown);
    // Measured from the right and bottom edges, where the clock stands, so it follows the size of
    // the screen.
    set_pointer(screen->w - 50, screen->h - 15);  // on the clock
    run_passes(2);
    EXPECT_TRUE(loop_idle_view().tip_shown);
    set_pointer(400, 300);
    run_passes(2);
    EXPECT_FALSE(loop_idle_view().tip_shown);
}

// The wake-up channel itself; the harness never opens it, these tests do.
class WakeUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_wakeup();
        // Each true answer uses up a wake; the first false one means the channel is empty.
        while (idle_wait(1)) {}  // nothing left from before
    }
};

TEST_F(WakeUp, NotWokenWithoutAWake) { EXPECT_FALSE(idle_wait(20)); }

TEST_F(WakeUp, AWakeBeforeTheSleepEndsItAtOnceAndOnlyOnce)
{
    wake_main_loop();
    wake_main_loop();
    wake_main_loop();
    // The minute is only a ceiling: the wake is already waiting, so this returns at once, and a
    // lost wake would give false.
    EXPECT_TRUE(idle_wait(60000));
    EXPECT_LT(ms_since_wakeup(), MS_PER_MINUTE);
    EXPECT_FALSE(idle_wait(20)) << "the three wakes were one";
    wake_main_loop();
    // Wakes are merged until a sleep takes them; were that state not reset by the sleep, this wake
    // would be lost.
    EXPECT_TRUE(idle_wait(60000)) << "the next wake after a sleep writes again";
}

TEST_F(WakeUp, AWakeFromAnotherThreadEndsALongSleep)
{
    std::thread waker([] {
        // The delay lets the main thread fall asleep first. Should it be late, the wake still
        // waits for it and the result is the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        wake_main_loop();
    });
    EXPECT_TRUE(idle_wait(60000));
    waker.join();
}

TEST_F(WakeUp, TheCallbacksWake)
{
    struct Case {
        const char *what;
        void (*call)();
    };
    const Case cases[] = {
        {"mouse motion", [] { press_latch(MOUSE_FLAG_MOVE); }},
        {"left press", [] { press_latch(MOUSE_FLAG_LEFT_DOWN); }},
        {"key", [] { key_wakeup(KEY_F2); }},
        {"key release", [] { key_wakeup(KEY_F2 | 0x80); }},
        {"close button", [] { close_button_pressed(); }},
    };
    for (const Case &c : cases) {
        c.call();
        EXPECT_TRUE(idle_wait(60000)) << c.what;
    }
    // Takes the press made by the last case, so that it is not left for a later test.
    EXPECT_TRUE(take_close_button());
    buttons_down_or_latched();
}

TEST_F(WakeUp, TheDeadEndWorkersAnswerWakesTheLoop)
{
    harness_boot('N');  // the start-up hooks the worker to the wake-up
    // Starting up may itself have caused wakes; they are drained so that the one awaited below is
    // the worker's.
    while (idle_wait(1)) {}
    set_pointer(600, 470);
    press_key(KEY_F2, 0);  // a deal: its table goes to the worker
    run_passes(2);
    EXPECT_LT(dead_end_verdict(), 0) << "still searching";
    EXPECT_TRUE(idle_wait(20000)) << "woken by the answer";
    // The wake only ends the sleep; the verdict stays negative until a pass collects the answer.
    run_passes(1);  // the pass after the wake-up takes it
    EXPECT_GE(dead_end_verdict(), 0);
    dead_end_shutdown();
}

TEST_F(WakeUp, AQuitSignalWakesAndEndsTheLoop)
{
    // Must come before the raise: without a handler SIGTERM ends the whole test process. raise
    // returns after the handler has run, so the wake is already there when the wait begins.
    install_quit_signals();
    std::raise(SIGTERM);
    EXPECT_TRUE(idle_wait(60000));
    EXPECT_TRUE(quit_signalled());
}

}  // namespace
