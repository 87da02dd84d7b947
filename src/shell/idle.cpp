#include "shell/idle.h"

#include <allegro.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace {

int wake_fd = -1;
// Set from the first wake-up of a sleep until the loop takes it, so that a
// burst of mouse motion costs one write.
std::atomic<bool> wake_pending{false};

using Steady = std::chrono::steady_clock;
Steady::time_point last_wakeup = Steady::time_point::min();

int min_of(int a, int b) { return a < b ? a : b; }

}  // namespace

int idle_wait_ms(const IdleView &v)
{
    if (v.busy || v.ms_since_input < IDLE_LINGER_MS) return IDLE_PACE_MS;
    int wait = IDLE_WAIT_BOUND_MS;
    // A leap second (ms_into_minute past 59999) ends its minute at its own end.
    const int into_second = v.ms_into_minute % MS_PER_SECOND;
    const int minute_left =
        v.ms_into_minute < MS_PER_MINUTE ? MS_PER_MINUTE - v.ms_into_minute : MS_PER_SECOND - into_second;
    if (v.clock_shown) wait = min_of(wait, minute_left + IDLE_TICK_MARGIN_MS);
    if (v.tip_shown) wait = min_of(wait, MS_PER_SECOND - into_second + IDLE_TICK_MARGIN_MS);
    return wait;
}

int wall_ms_into_minute()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    const time_t secs = now.tv_sec;
    localtime_r(&secs, &local);
    return local.tm_sec * MS_PER_SECOND + static_cast<int>(now.tv_nsec / 1000000);
}

void open_wakeup()
{
    if (wake_fd < 0) wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

void wake_main_loop()
{
    if (wake_fd < 0 || wake_pending.exchange(true)) return;
    const uint64_t one = 1;
    ssize_t written = write(wake_fd, &one, sizeof one);
    (void)written;  // a full counter wakes the loop just the same
}
END_OF_FUNCTION(wake_main_loop)

bool idle_wait(int ms)
{
    if (ms <= 0) return false;
    if (wake_fd < 0) {
        rest(ms);
        return false;
    }
    pollfd p{wake_fd, POLLIN, 0};
    if (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
        uint64_t count;
        ssize_t got = read(wake_fd, &count, sizeof count);
        (void)got;
        // Lowered after the read: a callback in between finds it raised and
        // skips its write, but its input is already there for the coming pass.
        wake_pending = false;
        last_wakeup = Steady::now();
        return true;
    }
    return false;
}

int ms_since_wakeup()
{
    if (last_wakeup == Steady::time_point::min()) return MS_PER_MINUTE;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - last_wakeup).count();
    return ms > MS_PER_MINUTE ? MS_PER_MINUTE : static_cast<int>(ms);
}
