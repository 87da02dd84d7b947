// The idle loop's rest: how long it may sleep, and the wake-up that ends the sleep.
#pragma once

// The longest sleep with nothing to do, so that whatever no wake-up reports
// is still seen soon.
const int IDLE_WAIT_BOUND_MS = 100;
// Between passes while input is under way: the pace of the old rest(1) loop.
const int IDLE_PACE_MS = 1;
// Input counts as under way this long after the last wake-up: Allegro calls
// the keyboard callback before it files the key, so one pass right after a
// wake-up may find nothing yet.
const int IDLE_LINGER_MS = 20;
// Past a second's turn before the clock is read again, so that time() has
// turned too (it may lag the fine wall clock by a tick).
const int IDLE_TICK_MARGIN_MS = 5;

const int MS_PER_SECOND = 1000;
const int MS_PER_MINUTE = 60 * MS_PER_SECOND;

// What the wait depends on, gathered by the main loop after a pass.
struct IdleView {
    int ms_into_minute;  // local wall clock, 0 .. 60999 (a leap second)
    bool clock_shown;    // the status bar's clock is drawn
    bool tip_shown;      // the date tip, with its seconds, is up
    bool busy;           // a button held, a release or a command waiting
    int ms_since_input;  // since the last wake-up by input
};

// How long the loop may sleep after a pass: the pace while input is under
// way, else until the clock's next minute or the tip's next second, never
// longer than IDLE_WAIT_BOUND_MS.
int idle_wait_ms(const IdleView &v);

// The local wall clock's milliseconds into the current minute.
int wall_ms_into_minute();

// Opens the wake-up channel (real runs only; without it idle_wait sleeps the
// whole time, as the headless harness never waits).
void open_wakeup();
// Called by the input callbacks, on Allegro's background thread, and by the
// quit signals' handler: lock-free, at most one write per sleep.
void wake_main_loop();
// Sleeps up to ms milliseconds or until woken; true when woken.
bool idle_wait(int ms);
// Milliseconds since the last wake-up seen by idle_wait (large before the first).
int ms_since_wakeup();
