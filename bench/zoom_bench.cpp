// Zoom in a real window (the X display bench/run.sh starts): at factor 1 and
// 3, the time of a full-window redraw, of a card-move step and of a 1-pixel
// pointer move, each as the game presents it; and the present step's own
// scaler against Allegro's stretch_blit. Each factor runs in a child process
// of its own, since Allegro starts once per process.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "commands/commands.h"
#include "game/results.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/zoom.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median milliseconds of one call of f over `runs` rounds of `n` calls.
double median_ms(int runs, int n, const std::function<void()> &f)
{
    std::vector<double> per;
    for (int r = 0; r < runs; r++) {
        auto t0 = Clock::now();
        for (int i = 0; i < n; i++) f();
        per.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n);
    }
    std::sort(per.begin(), per.end());
    return per[per.size() / 2];
}

// "LABEL at Kx (ms)"; k = 0 for a label that says its factor itself.
void row(const char *label, double ms, int k)
{
    char l[100];
    if (k > 0)
        snprintf(l, sizeof l, "%s at %dx (ms)", label, k);
    else
        snprintf(l, sizeof l, "%s (ms)", label);
    printf("%-58s %.4f\n", l, ms);
    fflush(stdout);
}

int steps = 0;
void count_step(int, int) { steps++; }

int measure(int k)
{
    // The game's start-up talks on standard output; the rows must stand alone.
    fflush(stdout);
    const int out = dup(1);
    if (!freopen("/dev/null", "w", stdout)) return 1;
    bool up = install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0;
    load_settings();
    load_options_file();
    up = up && init_driver(k) == 1 && zoom_factor() == k && create_startup_bitmaps();
    fflush(stdout);
    dup2(out, 1);
    close(out);
    DATAFILE *dat = up ? load_datafile("data.dat") : nullptr;
    if (!dat) {
        char path[512];
        snprintf(path, sizeof path, "%s/data.dat", TARNIVELO_BUILD_DIR);
        dat = up ? load_datafile(path) : nullptr;
    }
    if (!dat) {
        printf("%-58s n/a (no window or no data.dat)\n", k == 1 ? "zoom benchmarks at 1x" : "zoom benchmarks at 3x");
        return 1;
    }
    init_program_state();
    draw_empty_table(dat);
    reset_shared_state();
    startup_accounting();
    deal_new_table(dat, 1);
    mouse_x = 150 * k;
    mouse_y = 420 * k;
    for (int i = 0; i < 20; i++) {
        main_loop_pass(dat);
        zoom_present();
    }

    // Full-window redraw: the dealt table and its negative by turns, so every row changes.
    BITMAP *table = create_bitmap(screen->w, screen->h), *negative = create_bitmap(screen->w, screen->h);
    blit(screen, table, 0, 0, 0, 0, screen->w, screen->h);
    for (int y = 0; y < table->h; y++)
        for (int x = 0; x < table->w; x++) {
            int c = getpixel(table, x, y);
            putpixel(negative, x, y, makecol(255 - getr(c), 255 - getg(c), 255 - getb(c)));
        }
    int turn = 0;
    row("full-window redraw",
        median_ms(5, 20,
                  [&] {
                      blit(++turn % 2 ? negative : table, screen, 0, 0, 0, 0, screen->w, screen->h);
                      zoom_present();
                  }),
        k);
    blit(table, screen, 0, 0, 0, 0, screen->w, screen->h);
    zoom_present();

    // 1-pixel pointer moves: whole main-loop passes along a line across the columns.
    int x = 150, dir = 1;
    row("1-pixel pointer move, a whole pass",
        median_ms(5, 300,
                  [&] {
                      if (x + dir > 450 || x + dir < 150) dir = -dir;
                      x += dir;
                      mouse_x = x * k;
                      main_loop_pass(dat);
                      zoom_present();
                  }),
        k);

    // Card-move steps, unpaced: a card over the table moved 300 pixels back and forth.
    setastat = default_settings();
    animation_pacing = 0;
    Widget w{};
    w.kind = KIND_CARD;
    w.value = 40;
    w.w = CARD_W;
    w.h = CARD_H;
    w.x = 100;
    w.y = 300;
    w.hover = 2;
    const int card = register_widget(w, false);
    animation_step_hook = count_step;
    int moves = 0;
    steps = 0;
    auto t0 = Clock::now();
    for (; moves < 20; moves++) {
        const int to = moves % 2 == 0 ? 400 : 100;
        show_card_movement_on_screen(dat, card, to, 300);
        form[card].x = to;  // the animation only draws: the card is placed where it landed
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    row("card-move step, speed 10", ms / steps, k);

    if (k > 1) {
        // The scaler alone, the whole picture into memory: ours and stretch_blit.
        BITMAP *big = create_bitmap(screen->w * k, screen->h * k);
        row("scale the picture 3x, own row-widening scaler",
            median_ms(5, 20, [&] { zoom_scale_rect(table, big, 0, 0, table->w, table->h, k); }), 0);
        row("scale the picture 3x, stretch_blit",
            median_ms(5, 20, [&] { stretch_blit(table, big, 0, 0, table->w, table->h, 0, 0, big->w, big->h); }), 0);
        destroy_bitmap(big);
    }
    zoom_end();
    return 0;
}

}  // namespace

int main()
{
    if (!getenv("DISPLAY")) {
        printf("%-58s n/a (no X display)\n", "zoom benchmarks");
        return 0;
    }
    for (int k : {1, 3}) {
        fflush(stdout);
        pid_t child = fork();
        if (child == 0) _exit(measure(k));
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
