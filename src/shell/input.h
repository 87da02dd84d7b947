// Input seam: button presses latched between passes, and the key queue.
#pragma once

// Allegro's mouse driver calls this on every mouse event (MOUSE_FLAG_*).
void press_latch(int flags);
// Installs the mouse callback that latches presses (real runs only).
void install_press_latch();
// Every key press and release, any mouse event, the close button and the
// quit signals wake the sleeping main loop (real runs only).
void key_wakeup(int scancode);
void install_input_wakeups();
// True while any key is held: Allegro files a held key's repeats itself,
// with no callback to wake the loop.
bool any_key_held();
// Returns the buttons held now or pressed since the last call (bit 0 left, bit 1 right).
int buttons_down_or_latched();

// The desktop's close button (the window manager's WM_DELETE_WINDOW).
// Allegro calls the callback on its background thread, so it only raises a
// flag; the main loop pass acts on it where the close box's release is handled.
void close_button_pressed();
void install_close_button();
// True once per press of the desktop's close button; lowers the flag.
bool take_close_button();

// SIGTERM and SIGINT end the loop as Alt+X does (Allegro's own handlers can
// hang inside the X driver).
void install_quit_signals();
bool quit_signalled();

// Keys: Allegro's key buffer, or the queue tests fill.
bool key_waiting();
int read_key();  // (scancode << 8) | character, as readkey()
void inject_key(int scancode, int ascii);
void clear_injected_keys();
