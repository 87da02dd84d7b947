/*
 * Runs the game pass by pass: button state becomes short-lived events in mouse1, handlers act on
 * them, and the loop rests until more is due. Within a pass look_for_mouse_click raises clicks
 * before the handlers run and process_mouse_click retires them afterwards, so a release, raised at
 * the end, is handled in the next pass. The arming flags carry over between passes and keep a held
 * button from clicking again. After a pass, loop_idle_view gathers what decides the length of the
 * sleep.
 */
#include "shell/mainloop.h"

#include "commands/commands.h"
#include "commands/controls.h"
#include "commands/dead_end.h"
#include "commands/file_notice.h"
#include "commands/hint.h"
#include "commands/keyboard.h"
#include "commands/replay.h"
#include "render/animation.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/zoom.h"
#include "shell/clipboard.h"
#include "shell/idle.h"
#include "shell/input.h"
#include "state/pending_commands.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/card_drag.h"
#include "ui/drag.h"
#include "ui/hover.h"
#include "ui/menus.h"
#include "ui/peek.h"
#include "ui/table_input.h"

int left_armed = 1, right_armed = 1;

void reset_button_arming()
{
    left_armed = 1;
    right_armed = 1;
}

void look_for_mouse_click()
{
    // Held, or pressed since the last pass.
    const int pass_buttons = buttons_down_or_latched();
    if ((pass_buttons & 1) && left_armed == 1) {
        mouse1.left_down = 1;
        mouse1.left_click = 1;
    }
    if ((pass_buttons & 2) && right_armed == 1) {
        mouse1.right_down = 1;
        mouse1.right_click = 1;
    }
}

void process_mouse_click()
{
    int held = mouse_b & 3;
    // The last pass's release is cleared before a new one may be raised below; in the other order
    // the new one would be lost before its handler ran.
    if (mouse1.left_release == 1) mouse1.left_release = 0;
    if (mouse1.left_click == 1) {
        mouse1.left_click = 0;
        left_armed = 0;
    }
    // A tap latched between passes gets here with left_down 1 and the button already up, so the
    // same call ends its click and raises its release.
    if (mouse1.left_down == 1 && !(held & 1)) {
        mouse1.left_down = 0;
        mouse1.left_release = 1;
        left_armed = 1;
    }
    if (mouse1.right_release == 1) mouse1.right_release = 0;
    if (mouse1.right_click == 1) {
        mouse1.right_click = 0;
        right_armed = 0;
    }
    if (mouse1.right_down == 1 && !(held & 2)) {
        mouse1.right_down = 0;
        mouse1.right_release = 1;
        right_armed = 1;
    }
}

void mouse_click_events(DATAFILE *dat)
{
    if (dialog_record >= 1) dialog_press_events(dat);
    menu_click_events(dat);
    if (menu_state.click_taken_by_menu == 0) table_click_events(dat);
}

bool main_loop_pass(DATAFILE *dat)
{
    look_for_mouse_click();
    // A click lets a hint's marker go before anything it does is drawn.
    if (mouse1.left_click == 1 || mouse1.right_click == 1) hint_let_go(dat, false);
    if (mouse1.left_release == 1) mouse_released_events(dat);
    // Cards held by a drag keep the desktop's close request until they land.
    if (lifted_card_widget() < 0 && take_close_button()) desktop_close_events(dat);
    draw_mouse(dat);
    card_drag_pass(dat);
    if (mouse1.left_click == 1) mouse_click_events(dat);
    if (mouse1.right_click == 1) mouse_rclick_events(dat);
    if (mouse1.left_down == 1 && dialog_record > 0 && form[dialog_record].state == 1) drag_open_dialog();
    if (mouse1.right_release == 1) mouse_rrelease_events(dat);
    // An exit asked for further down, by a command or a key, is seen here in the next pass.
    if (EXIT_PROGRAM == 1) return false;
    if (any_command_pending == 1) {
        card_drag_cancel(dat);
        run_pending_commands(dat);
    }
    if (mouse1.moved_x != 0 || mouse1.moved_y != 0 || do_mouse_over == 1) {
        // Lowered before the call, so a request made during mouse_over_events lasts until the next
        // pass.
        do_mouse_over = 0;
        mouse_over_events(dat);
    }
    if (bars_shown() && lifted_card_widget() < 0) time_disp(dat);
    dead_end_poll(dat);
    hint_poll(dat);
    file_notice_poll(dat);
    replay_pass(dat);
    clipboard_serve();
    // Takes one key per pass; others still queued make loop_has_work true, which cuts the idle
    // wait to IDLE_PACE_MS.
    if (key_waiting()) {
        const int k = read_key();
        if (!card_drag_key(dat, k)) hotkeys(dat, k);
    }
    process_mouse_click();
    if ((key[KEY_ALT] || key[KEY_ALTGR]) && key[KEY_X]) return false;
    if (quit_signalled()) return false;
    return true;
}

bool loop_has_work()
{
    const PointerRecord &m = mouse1;
    return (mouse_b & 3) || m.left_down || m.right_down || m.left_click || m.right_click || m.left_release ||
           m.right_release || do_mouse_over == 1 || any_command_pending == 1 || key_waiting() || any_key_held() ||
           replay_running();
}

IdleView loop_idle_view()
{
    IdleView v;
    // With nothing under way and the clock drawn, 59950 here gives a wait of 50 + 5 = 55 ms, under
    // the 100 ms bound.
    v.ms_into_minute = wall_ms_into_minute();
    v.clock_shown = bars_shown();
    v.tip_shown = v.clock_shown && date_tip_state == 0;
    v.busy = loop_has_work();
    v.ms_since_input = ms_since_wakeup();
    return v;
}

// Sleeps until input wakes the loop or the clock or the tip must turn.
static void rest_until_due() { idle_wait(idle_wait_ms(loop_idle_view())); }

void run_main_loop(DATAFILE *dat, LoopPacing pacing)
{
    // A pass that returns false is followed by neither zoom_present nor a rest.
    while (main_loop_pass(dat)) {
        zoom_present();
        switch (pacing) {
        case LOOP_WAKE_UP: rest_until_due(); break;
        case LOOP_REST_1MS: rest(1); break;
        case LOOP_FLAT_OUT: break;
        }
    }
}
