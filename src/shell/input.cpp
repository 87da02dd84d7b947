#include "shell/input.h"

#include <allegro.h>
#include <atomic>
#include <csignal>
#include <deque>

#include "commands/keyboard.h"
#include "shell/idle.h"

// A press and release that both fall between two passes would otherwise be
// lost while the loop sleeps; the callback remembers the press. Atomic: the
// callback runs on Allegro's input thread, and a press that lands between the
// loop's read and its reset must not be wiped out.
static std::atomic<int> latched_presses{0};

void press_latch(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN) latched_presses.fetch_or(1);
    if (flags & MOUSE_FLAG_RIGHT_DOWN) latched_presses.fetch_or(2);
    wake_main_loop();
}
END_OF_FUNCTION(press_latch)

void install_press_latch()
{
    LOCK_VARIABLE(latched_presses);
    LOCK_FUNCTION(press_latch);
    mouse_callback = press_latch;
}

void key_wakeup(int) { wake_main_loop(); }
END_OF_FUNCTION(key_wakeup)

// Allegro's key code has no room for Shift: Shift+F10 is filed under a
// code of its own while Shift is still held.
static int mark_shifted_keys(int k)
{
    if ((k >> 8) == KEY_F10 && (key_shifts & KB_SHIFT_FLAG)) return SHIFT_F10;
    return k;
}
END_OF_STATIC_FUNCTION(mark_shifted_keys)

void install_input_wakeups()
{
    open_wakeup();
    LOCK_FUNCTION(wake_main_loop);
    LOCK_FUNCTION(key_wakeup);
    keyboard_lowlevel_callback = key_wakeup;
    LOCK_FUNCTION(mark_shifted_keys);
    keyboard_callback = mark_shifted_keys;
}

bool any_key_held()
{
    for (int k = 1; k < KEY_MAX; k++)
        if (key[k]) return true;
    return false;
}

int buttons_down_or_latched()
{
    int held = mouse_b & 3;
    return held | latched_presses.exchange(0);
}

static std::atomic<bool> close_button_flag{false};

void close_button_pressed()
{
    close_button_flag = true;
    wake_main_loop();
}
END_OF_FUNCTION(close_button_pressed)

void install_close_button()
{
    LOCK_VARIABLE(close_button_flag);
    LOCK_FUNCTION(close_button_pressed);
    set_close_button_callback(close_button_pressed);
}

bool take_close_button() { return close_button_flag.exchange(false); }

static std::deque<int> injected;

bool key_waiting()
{
    if (!injected.empty()) return true;
    return keyboard_driver != nullptr && keypressed();
}

int read_key()
{
    if (!injected.empty()) {
        int k = injected.front();
        injected.pop_front();
        return k;
    }
    return readkey();
}

void inject_key(int scancode, int ascii) { injected.push_back((scancode << 8) | (ascii & 0xFF)); }
void clear_injected_keys() { injected.clear(); }

static volatile sig_atomic_t quit_signal = 0;

static void on_quit_signal(int)
{
    quit_signal = 1;
    wake_main_loop();
}

void install_quit_signals()
{
    std::signal(SIGTERM, on_quit_signal);
    std::signal(SIGINT, on_quit_signal);
}

bool quit_signalled() { return quit_signal != 0; }
