#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <jpgalleg.h>
#include <string>
#include <unistd.h>
#include <vector>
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
#include "shell/folder_lock.h"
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

// Whether the desktop's size is known; a desktop of no size is not.
static bool desktop_size(int &w, int &h)
{
    w = h = 0;
    return get_desktop_resolution(&w, &h) == 0 && w > 0 && h > 0;
}

// The half steps a window of the try's size gets: the request, lowered
// (with a line saying so) to the largest that fits the desktop; auto, the
// largest that fits with room for panels.
static int zoom_for(const ModeTry &t, int zoom_request)
{
    int w = 0, h = 0;
    const bool known = desktop_size(w, h);
    int steps = zoom_request;
    if (zoom_request == ZOOM_AUTO) {
        steps = known ? auto_zoom_steps(w, h, t.w, t.h) : ZOOM_STEP_1X;
    } else if (known) {
        steps = fitting_zoom_steps(zoom_request, w, h, t.w, t.h);
        if (steps < zoom_request) {
            printf("ZOOM %s DOES NOT FIT THE %dx%d DESKTOP: LOWERED TO %s \n", zoom_steps_text(zoom_request), w, h,
                   zoom_steps_text(steps));
        }
    }
    // Half steps scale pixels in pairs: an odd size takes the whole step below.
    if (steps % 2 == 1 && (t.w % 2 || t.h % 2)) steps--;
    return steps;
}

// A w x h mode showing the game's picture, at the try's depth, scaled by
// `steps`. Where the desktop's pixels are 32 bits and the game's 24, the
// mode is asked for at 32: the X driver then draws straight into the
// window's image, where at 24 it keeps a converted copy of the whole
// window (12 MiB at 3.5x). New bitmaps stay at the game's depth.
static bool open_zoomed_mode(const ModeTry &t, int w, int h, int steps)
{
    if (t.depth == 24 && desktop_color_depth() == 32) {
        set_color_depth(32);
        const bool opened = set_gfx_mode(t.driver, w, h, 0, 0) == 0;
        set_color_depth(t.depth);
        if (opened && zoom_begin(screen, steps, t.w, t.h, t.depth)) return true;
    }
    return set_gfx_mode(t.driver, w, h, 0, 0) == 0 && zoom_begin(screen, steps, t.w, t.h);
}

// The window at the zoomed size, else (or when the memory picture cannot be
// made) at the game's own size.
static bool open_window(const ModeTry &t, int zoom_request)
{
    const int steps = zoom_for(t, zoom_request);
    if (steps > ZOOM_STEP_1X) {
        if (open_zoomed_mode(t, zoomed_size(t.w, steps), zoomed_size(t.h, steps), steps)) {
            printf("WINDOW ZOOMED %s TIMES \n", zoom_steps_text(steps));
            return true;
        }
        printf("COULD NOT OPEN THE WINDOW %s TIMES ZOOMED \n", zoom_steps_text(steps));
    }
    return set_gfx_mode(t.driver, t.w, t.h, 0, 0) == 0;
}

// Full screen covers the whole desktop, the picture enlarged by the largest
// half step that fits it, centred on black. Where that mode cannot be set,
// the game's own size is asked for, as the system gives it.
static bool open_full_screen(const ModeTry &t)
{
    int w = 0, h = 0;
    if (desktop_size(w, h) && (w > t.w || h > t.h)) {
        int steps = fitting_zoom_steps(ZOOM_STEP_MAX, w, h, t.w, t.h);
        if (steps % 2 == 1 && (t.w % 2 || t.h % 2)) steps--;
        if (open_zoomed_mode(t, w, h, steps)) {
            printf("FULL SCREEN %dx%d, THE PICTURE ZOOMED %s TIMES \n", w, h, zoom_steps_text(steps));
            return true;
        }
    }
    return set_gfx_mode(t.driver, t.w, t.h, 0, 0) == 0;
}

static bool open_mode(const ModeTry &t, int zoom_request)
{
    return t.driver == GFX_AUTODETECT_FULLSCREEN ? open_full_screen(t) : open_window(t, zoom_request);
}

ExitStatus open_screen(int zoom_request)
{
    jpgalleg_init();
    install_keyboard();
    install_timer();
    srand((unsigned)time(nullptr));

    // Only screens of thousands of colours or more: the pictures have no
    // palette, and on 256 colours the cards and dialogs come out black.
    static const ModeTry full[] = {
        {24, GFX_AUTODETECT_FULLSCREEN, 800, 600, 2},
        {16, GFX_AUTODETECT_FULLSCREEN, 800, 600, 2},
    };
    static const ModeTry windowed[] = {
        {24, GFX_AUTODETECT_WINDOWED, 648, 520, 2},
        {16, GFX_AUTODETECT_WINDOWED, 649, 600, 2},
    };
    const ModeTry *tries = setastat.opt_full_screen == 1 ? full : windowed;
    bool opened = false;
    for (int i = 0; i < 2 && !opened; i++) {
        set_color_depth(tries[i].depth);
        if (open_mode(tries[i], zoom_request)) {
            global.gfx_kind = tries[i].kind;
            set_window_title(WINDOW_TITLE);
            printf("GRAPHICS INITIALIZED SUCCESSFULLY \n");
            opened = true;
        }
    }
    if (!opened) {
        // Say why when only a 256-colour mode would open.
        set_color_depth(8);
        if (set_gfx_mode(tries[0].driver, 800, 600, 0, 0) == 0) {
            fail_to_text_mode("COULD NOT INITIALIZE GRAPHICS: THE SCREEN SHOWS ONLY 256 COLOURS \n",
                              "This screen shows only 256 colours.\n"
                              "Tarnivelo needs thousands of colours (15-bit) or more:\n"
                              "set the display to more colours and start it again.");
            return EXIT_TOO_FEW_COLOURS;
        }
        fail_to_text_mode("COULD NOT INITIALIZE GRAPHICS \n", "Tarnivelo could not open its window or screen.\n"
                                                              "It needs a graphical desktop (X11) of 800x600 or more.");
        return EXIT_NO_GRAPHICS;
    }

    if (install_mouse() < 0) {
        fail_to_text_mode("NO MOUSE DETECTED BUT YOU NEED ONE \n", "NO MOUSE DETECTED BUT YOU NEED ONE");
        return EXIT_NO_MOUSE;
    }
    // The pointer may reach every pixel of the game's picture, zoomed or not.
    zoom_limit_mouse();
    install_input_wakeups();
    install_press_latch();
    install_close_button();
    install_quit_signals();
    printf("MOUSE DETECTED \n");
    fflush(stdout);
    return EXIT_PLAYED;
}

int init_driver(int zoom_request) { return open_screen(zoom_request) == EXIT_PLAYED ? 1 : 0; }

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
    BITMAP *const all[] = {mouse, mouse_bg, temp, buffer, dblbuffer, cardtemp, cardtemp2, timetemp};
    if (!std::all_of(std::begin(all), std::end(all), [](const BITMAP *b) { return b != nullptr; })) return false;
    // The clock compares a corner of `buffer` before any tip was drawn there.
    for (BITMAP *b : all) clear_bitmap(b);
    return true;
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
    reset_session_results();
    EXIT_PROGRAM = 0;
    init_menu_texts();
    reset_pending_commands();
    reset_hover();
    reset_menus();
    reset_button_arming();
    reset_pointer();
    install_pointer_targets();
    after_player_move = dead_end_table_changed;
    dead_end_answered = wake_main_loop;
}

std::string data_file_path()
{
    // The executable's own path, however long; Allegro's answer (argv[0]
    // searched on PATH) when /proc is not there.
    std::string exe;
    for (size_t size = 256; size <= (1U << 20); size *= 2) {
        std::string buf(size, '\0');
        const ssize_t n = readlink("/proc/self/exe", buf.data(), size);
        if (n < 0) break;
        if ((size_t)n < size) {
            exe = buf.substr(0, (size_t)n);
            break;
        }
    }
    if (exe.empty()) {
        std::vector<char> buf(1 << 16);
        get_executable_name(buf.data(), (int)buf.size());
        exe = buf.data();
    }
    const size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) + "data.dat";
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
    if (options.help) return EXIT_PLAYED;

    // The X driver reads the class only while it starts.
    xwin_set_window_name(WINDOW_INSTANCE, WINDOW_CLASS);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        printf("COULD NOT INITIALIZE GRAPHICS \n");
        // Allegro's own reason, for whoever reads the error output; it says
        // none when no X display answered.
        const char *display = getenv("DISPLAY");
        fprintf(stderr, "tarnivelo: %s (DISPLAY=%s)\n", allegro_error[0] ? allegro_error : "no X display answered",
                display ? display : "unset");
        return EXIT_NO_GRAPHICS;
    }
    // Before anything is read: a second copy would book this one's game as
    // lost and overwrite its results.
    const FolderLock lock = take_folder_lock();
    if (lock == LOCK_TAKEN) {
        fail_to_text_mode("TARNIVELO IS ALREADY RUNNING IN THIS FOLDER \n",
                          "Tarnivelo is already running in this folder.\n"
                          "Only one copy plays here at a time, so that no\n"
                          "result of the other one is lost.");
        allegro_exit();
        return EXIT_ALREADY_RUNNING;
    }
    if (lock == LOCK_NOT_SUPPORTED) printf("THE FOLDER CANNOT BE LOCKED: A SECOND COPY WOULD NOT BE NOTICED \n");
    load_settings();
    load_options_file();
    load_deal_record();
    // The command line wins over the options file.
    const int zoom = options.zoom != ZOOM_UNSET ? options.zoom : option_value(OPTION_ZOOM);
    const ExitStatus screen_status = open_screen(zoom);
    if (screen_status != EXIT_PLAYED) {
        allegro_exit();
        return screen_status;
    }
    if (!create_startup_bitmaps()) {
        fail_to_text_mode("NOT ENOUGH MEMORY \n", "Not enough memory");
        destroy_startup_bitmaps();
        allegro_exit();
        return EXIT_NO_MEMORY;
    }
    init_program_state();

    const std::string path = data_file_path();
    DATAFILE *dat = datafile_loadable(path.c_str()) ? load_datafile(path.c_str()) : nullptr;
    if (dat && !datafile_usable(dat)) {
        unload_datafile(dat);
        dat = nullptr;
    }
    if (!dat) {
        const bool there = access(path.c_str(), F_OK) == 0;
        const std::string line = "COULD NOT LOAD DATA FILE " + path + (there ? ": it is damaged" : ": it is missing");
        const std::string box = std::string("Tarnivelo could not load its data file:\n") + path + "\n" +
                                (there ? "The file is damaged." : "The file is missing.") +
                                " Installing the game again brings it back.";
        fail_to_text_mode((line + " \n").c_str(), box.c_str());
        destroy_startup_bitmaps();
        allegro_exit();
        return EXIT_NO_DATA_FILE;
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
    return EXIT_PLAYED;
}
