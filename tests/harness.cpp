#include "harness.h"
#include "game/current_game.h"
#include "render/king.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <jpgalleg.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/commands.h"
#include "commands/dead_end.h"
#include "game/cards.h"
#include "game/results.h"
#include "render/bitmaps.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "shell/input.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "state/deal_record.h"
#include "state/notices.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/card_drag.h"

static bool allegro_up = false;
static DATAFILE *data = nullptr;
static int data_depth = 0;
static std::string workdir;

static pid_t workdir_owner = 0;

// Removes a tree even where a test took away write or read permission.
static void remove_tree(const std::string &dir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    chmod(dir.c_str(), 0700);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (it->is_directory(ec) && !it->is_symlink(ec)) remove_tree(p.string());
    }
    fs::remove_all(dir, ec);
}

// Only the process that made the folder removes it: a forked child that
// exits normally must not pull the parent's working directory away.
static void remove_workdir()
{
    if (workdir.empty() || getpid() != workdir_owner) return;
    if (chdir("/") != 0) return;
    remove_tree(workdir);
    workdir.clear();
}

// One fresh folder per start, under TMPDIR when set; the previous start's
// folder goes, and the last one at exit.
static void make_workdir()
{
    static bool registered = false;
    if (!registered) {
        atexit(remove_workdir);
        registered = true;
    }
    remove_workdir();
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tarnivelo-test-XXXXXX";
    char *d = mkdtemp(tmpl.data());
    if (d) {
        workdir = d;
        workdir_owner = getpid();
        if (chdir(d) != 0) workdir.clear();
    }
}

Setastat player_record()
{
    Setastat s = default_settings();
    s.total_won = 31;
    s.total_lost = 17;
    s.best_win_streak = 6;
    s.best_loss_streak = 3;
    s.current_streak = 2;
    s.last_result = 1;
    s.anim_speed = 120;
    return s;
}

DATAFILE *harness_start(int depth, int w, int h)
{
    if (!allegro_up) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        jpgalleg_init();
        allegro_up = true;
    }
    set_color_depth(depth);
    if (screen) destroy_bitmap(screen);
    screen = create_bitmap(w, h);
    clear_to_color(screen, 0);
    global.gfx_kind = depth == 8 ? 1 : 2;
    // Fresh bitmaps each time: the depth may have changed.
    BITMAP **all[] = {&mouse, &mouse_bg, &temp, &buffer, &dblbuffer, &cardtemp, &cardtemp2, &timetemp};
    for (BITMAP **b : all) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
    create_startup_bitmaps();
    clear_to_color(dblbuffer, 0);
    if (data && data_depth != depth) {
        unload_datafile(data);
        data = nullptr;
    }
    // The game alters its pictures at start-up, so every start gets a fresh copy.
    if (data) unload_datafile(data);
    data = load_datafile(TARNIVELO_DATA_FILE);
    data_depth = depth;
    // A search of the previous test must not answer for this one.
    dead_end_shutdown();
    reset_options();
    make_workdir();
    forget_settings_file();
    clear_notices();
    clear_injected_keys();
    mouse_x = 400;
    mouse_y = 300;
    mouse_b = 0;
    for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
    init_program_state();
    // Nothing of an earlier test's game or dialog may leak into this one.
    reset_current_game();
    reset_widgets();
    reset_shared_state();
    reset_king();
    return data;
}

// The status-bar clock stands still: a picture taken before and after some
// play must not change because a minute turned meanwhile on a slow machine.
static time_t still_clock()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 10;
    t.tm_min = 30;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

static long long deliberate_now = 0;
static long long deliberate_clock() { return deliberate_now += 10 * DOUBLE_CLICK_MS; }

DATAFILE *harness_boot(char layout, int depth, int w, int h)
{
    DATAFILE *dat = harness_start(depth, w, h);
    setastat = default_settings();
    setastat.opt_full_screen = layout == 'F' ? 1 : 0;
    setastat.opt_title_status_bar = layout == 'W' ? 1 : 0;
    save_settings();
    load_options_file();
    load_deal_record();
    reset_shared_state();
    card_drag_reset();
    // A deliberate player: no two presses come close enough to make a
    // double-click, unless a test installs a clock of its own.
    double_click_clock = deliberate_clock;
    // A test that watches the clock installs one of its own.
    clock_source = still_clock;
    if (dat) draw_empty_table(dat);
    startup_accounting();
    return dat;
}

DATAFILE *harness_data() { return data; }
std::string harness_workdir() { return workdir; }

void set_pointer(int x, int y)
{
    mouse_x = x;
    mouse_y = y;
}

void press_left() { mouse_b |= 1; }
void release_left() { mouse_b &= ~1; }
void press_right() { mouse_b |= 2; }
void release_right() { mouse_b &= ~2; }
void press_key(int scancode, int ascii) { inject_key(scancode, ascii); }

void run_passes(int n)
{
    for (int i = 0; i < n; i++) main_loop_pass(data);
}

void click_at(int x, int y)
{
    set_pointer(x, y);
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
}

void right_click_hold_at(int x, int y)
{
    set_pointer(x, y);
    run_passes(1);
    press_right();
    run_passes(1);
}

void deal_game(int number) { deal_new_table(data, number); }

Rgb pixel_rgb(BITMAP *b, int x, int y)
{
    int c = getpixel(b, x, y);
    int d = bitmap_color_depth(b);
    return Rgb{getr_depth(d, c), getg_depth(d, c), getb_depth(d, c)};
}

void save_shot(BITMAP *b, const std::string &name)
{
    save_bitmap((std::string(TARNIVELO_BUILD_DIR) + "/" + name + ".bmp").c_str(), b, nullptr);
}

void set_cards_left(int n)
{
    model::Table t = current_table();
    t.cards_left = int8_t(n);
    install_table(t);
}

void set_free_cell(int i, int v)
{
    model::Table t = current_table();
    t.cell[i] = int8_t(v);
    install_table(t);
}

int cell_card(int i) { return i < 4 ? current_table().cell[i] : current_table().fillcell[i - 4]; }
