#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <jpgalleg.h>
#include <xalleg.h>

#include "commands/commands.h"
#include "commands/copy_moves.h"
#include "commands/dead_end.h"
#include "commands/replay.h"
#include "game/results.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/zoom.h"
#include "shell/clipboard.h"
#include "shell/cmdline.h"
#include "shell/datafile.h"
#include "shell/idle.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "state/deal_record.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "ui/hover.h"
#include "ui/menus.h"
#include "ui/table_input.h"

static void fail_to_text_mode(const char *stdout_text, const char *box_text)
{
    printf("%s", stdout_text);
    fflush(stdout);
    zoom_end();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s", box_text);
}

// What the desktop shows: the title, and the X class that task bars match
// with the desktop entry's StartupWMClass (not the executable's name).
const char *const WINDOW_TITLE = "Tarnivelo";
const char *const WINDOW_INSTANCE = "tarnivelo";
const char *const WINDOW_CLASS = "Tarnivelo";

struct ModeTry {
    int depth, driver, w, h, kind;
};

// The factor a window of the try's size gets; full screen is never zoomed.
static int zoom_for(const ModeTry &t, int zoom_request)
{
    if (t.driver != GFX_AUTODETECT_WINDOWED) return 1;
    if (zoom_request != ZOOM_AUTO) return zoom_request;
    int w = 0, h = 0;
    if (get_desktop_resolution(&w, &h) != 0) return 1;
    return auto_zoom_factor(w, h, t.w, t.h);
}

// The window at the zoomed size, else (or when the memory picture cannot be
// made) at the game's own size.
static bool open_mode(const ModeTry &t, int zoom_request)
{
    const int k = zoom_for(t, zoom_request);
    if (k > 1) {
        if (set_gfx_mode(t.driver, t.w * k, t.h * k, 0, 0) == 0 && zoom_begin(screen, k)) {
            printf("WINDOW ZOOMED %d TIMES \n", k);
            return true;
        }
        printf("COULD NOT OPEN THE WINDOW %d TIMES ZOOMED \n", k);
    }
    return set_gfx_mode(t.driver, t.w, t.h, 0, 0) == 0;
}

int init_driver(int zoom_request)
{
    jpgalleg_init();
    install_keyboard();
    install_timer();
    srand((unsigned)time(nullptr));

    static const ModeTry full[] = {
        {24, GFX_AUTODETECT_FULLSCREEN, 800, 600, 2},
        {16, GFX_AUTODETECT_FULLSCREEN, 800, 600, 2},
        {8, GFX_AUTODETECT_FULLSCREEN, 800, 600, 1},
    };
    static const ModeTry windowed[] = {
        {24, GFX_AUTODETECT_WINDOWED, 648, 520, 2},
        {16, GFX_AUTODETECT_WINDOWED, 649, 600, 2},
        {8, GFX_AUTODETECT_WINDOWED, 800, 600, 1},
    };
    const ModeTry *tries = setastat.opt_full_screen == 1 ? full : windowed;
    int result = 0;
    for (int i = 0; i < 3; i++) {
        set_color_depth(tries[i].depth);
        if (open_mode(tries[i], zoom_request)) {
            global.gfx_kind = tries[i].kind;
            set_window_title(WINDOW_TITLE);
            printf("GRAPHICS INITIALIZED SUCCESSFULLY \n");
            result = 1;
            break;
        }
    }
    if (!result) fail_to_text_mode("COULD NOT INITIALIZE GRAPHICS \n", "COULD NOT INITIALIZE GRAPHICS \n");

    if (install_mouse() < 0) {
        fail_to_text_mode("NO MOUSE DETECTED BUT YOU NEED ONE", "NO MOUSE DETECTED BUT YOU NEED ONE");
        return 0;
    }
    // The pointer may reach every pixel of the window, zoomed or not.
    if (BITMAP *w = zoom_window()) set_mouse_range(0, 0, w->w - 1, w->h - 1);
    install_input_wakeups();
    install_press_latch();
    install_close_button();
    install_quit_signals();
    printf("MOUSE DETECTED \n");
    fflush(stdout);
    return result;
}

bool create_startup_bitmaps()
{
    mouse = create_bitmap(14, 27);
    mouse_bg = create_bitmap(14, 27);
    temp = create_bitmap(800, 600);
    buffer = create_bitmap(800, 600);
    dblbuffer = create_bitmap(800, 600);
    cardtemp = create_bitmap(CARD_W, CARD_H);
    cardtemp2 = create_bitmap(CARD_W, CARD_H);
    timetemp = create_bitmap(150, 18);
    return mouse && mouse_bg && temp && buffer && dblbuffer && cardtemp && cardtemp2 && timetemp;
}

static void destroy_startup_bitmaps()
{
    BITMAP **all[] = {&mouse, &mouse_bg, &temp, &buffer, &dblbuffer, &cardtemp, &cardtemp2, &timetemp};
    for (BITMAP **b : all) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
}

void init_program_state()
{
    curr_win = 0;
    curr_loss = 0;
    EXIT_PROGRAM = 0;
    init_menu_texts();
    for (int &f : menus_flag) f = 0;
    quit_follow_up = 0;
    menustart = 14;
    overed = -1;
    menuselected = 0;
    main_menu_sel_f = 0;
    do_mouse_over = 0;
    show_undo = 0;
    show_restart = 0;
    P_submenu = 0;
    menu_select_F = 0;
    mouse_ready = 1;
    mouse_rready = 1;
    mouse1 = PointerRecord{};
    mouse1.cursor_w = ARROW_W;
    mouse1.cursor_h = ARROW_H;
    first_time = 1;
    install_pointer_targets();
    after_player_move = dead_end_table_changed;
    dead_end_answered = wake_main_loop;
}

void data_file_path(char *out, int size)
{
    get_executable_name(out, size);
    replace_filename(out, out, "data.dat", size);
}

void draw_empty_table(DATAFILE *dat)
{
    do_it_one_time(dat);
    init_screen(dat);
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    draw_freecell(dat);
    add_transparent(dat);
}

int tarnivelo_main(int argc, char **argv, LoopPacing pacing)
{
    const CommandLine options = parse_command_line(argc, argv);
    if (options.help) return 0;

    // The X driver reads the class only while it starts.
    xwin_set_window_name(WINDOW_INSTANCE, WINDOW_CLASS);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        printf("COULD NOT INITIALIZE GRAPHICS \n");
        return 0;
    }
    load_settings();
    load_options_file();
    load_deal_record();
    // The command line wins over the options file.
    const int zoom = options.zoom != ZOOM_UNSET ? options.zoom : option_value(OPTION_ZOOM);
    if (!init_driver(zoom)) {
        allegro_exit();
        return 0;
    }
    if (!create_startup_bitmaps()) {
        fail_to_text_mode("NOT ENOUGH MEMORY \n", "Not enough memory");
        destroy_startup_bitmaps();
        allegro_exit();
        return 0;
    }
    init_program_state();

    char path[256];
    data_file_path(path, sizeof path);
    DATAFILE *dat = datafile_loadable(path) ? load_datafile(path) : nullptr;
    if (dat && !datafile_usable(dat)) {
        unload_datafile(dat);
        dat = nullptr;
    }
    if (!dat) {
        fail_to_text_mode("COULD NOT LOAD DATA FILE \n", "Error loading Datafile");
        destroy_startup_bitmaps();
        allegro_exit();
        return 0;
    }

    draw_empty_table(dat);
    reset_shared_state();
    startup_accounting();
    clipboard_put = clipboard_offer;
    if (options.replay) replay_load(options.replay);
    run_main_loop(dat, pacing);
    dead_end_shutdown();
    clipboard_close();

    unload_datafile(dat);
    destroy_startup_bitmaps();
    zoom_end();
    allegro_exit();
    return 0;
}
