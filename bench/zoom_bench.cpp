// Zoom in a real window (the X display bench/run.sh starts, large enough for
// 3.5x): at 1x, 1.5x, 3x and 3.5x, the time of a full-window redraw, of a
// card-move step and of a 1-pixel pointer move, each as the game presents
// it; and the present step's own scaler against Allegro's stretch_blit. Each
// step runs in a child process of its own, since Allegro starts once per
// process.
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

// "LABEL at Kx (ms)" for `steps` half steps; 0 for a label that says its
// factor itself.
void row(const char *label, double ms, int steps)
{
    char l[100];
    if (steps > 0)
        snprintf(l, sizeof l, "%s at %sx (ms)", label, zoom_steps_text(steps));
    else
        snprintf(l, sizeof l, "%s (ms)", label);
    printf("%-58s %.4f\n", l, ms);
    fflush(stdout);
}

int card_steps = 0;
void count_step(int, int) { card_steps++; }

int measure(int steps)
{
    // Positions in window pixels: a game pixel's first window pixel.
    auto at = [steps](int v) { return (v * steps + 1) / 2; };
    // The game's start-up talks on standard output; the rows must stand alone.
    fflush(stdout);
    const int out = dup(1);
    if (!freopen("/dev/null", "w", stdout)) return 1;
    bool up = install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0;
    load_settings();
    load_options_file();
    up = up && init_driver(steps) == 1 && zoom_steps() == steps && create_startup_bitmaps();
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
        char l[60];
        snprintf(l, sizeof l, "zoom benchmarks at %sx", zoom_steps_text(steps));
        printf("%-58s n/a (no window or no data.dat)\n", l);
        return 1;
    }
    init_program_state();
    draw_empty_table(dat);
    reset_shared_state();
    startup_accounting();
    deal_new_table(dat, 1);
    mouse_x = at(150);
    mouse_y = at(420);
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
        steps);
    blit(table, screen, 0, 0, 0, 0, screen->w, screen->h);
    zoom_present();

    // 1-pixel pointer moves: whole main-loop passes along a line across the columns.
    int x = 150, dir = 1;
    row("1-pixel pointer move, a whole pass",
        median_ms(5, 300,
                  [&] {
                      if (x + dir > 450 || x + dir < 150) dir = -dir;
                      x += dir;
                      mouse_x = at(x);
                      main_loop_pass(dat);
                      zoom_present();
                  }),
        steps);

    // Card-move steps, unpaced: a card over the table moved 300 pixels back and forth.
    setastat = default_settings();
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
    if (steps == 3) {
        // The pacing as the player sees it: one paced move, its time against
        // its steps times the step period.
        animation_pacing = 1;
        card_steps = 0;
        auto p0 = Clock::now();
        show_card_movement_on_screen(dat, card, 400, 300);
        const double paced = std::chrono::duration<double, std::milli>(Clock::now() - p0).count();
        char l[100];
        snprintf(l, sizeof l, "card move 300 px, speed 10, paced, %sx (steps x %d ms)", zoom_steps_text(steps),
                 ANIMATION_STEP_MS);
        printf("%-58s %.1f (%d x %d = %d)\n", l, paced, card_steps, ANIMATION_STEP_MS, card_steps * ANIMATION_STEP_MS);
        fflush(stdout);
        show_card_movement_on_screen(dat, card, 100, 300);
    }
    animation_pacing = 0;
    int moves = 0;
    card_steps = 0;
    auto t0 = Clock::now();
    for (; moves < 20; moves++) {
        const int to = moves % 2 == 0 ? 400 : 100;
        show_card_movement_on_screen(dat, card, to, 300);
        form[card].x = to;  // the animation only draws: the card is placed where it landed
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    row("card-move step, speed 10", ms / card_steps, steps);

    if (steps == 6 || steps == 7) {
        // The scaler alone, the whole picture into memory: ours and stretch_blit.
        BITMAP *big = create_bitmap(zoomed_size(screen->w, steps), zoomed_size(screen->h, steps));
        char l[100];
        snprintf(l, sizeof l, "scale the picture %sx, own %s scaler", zoom_steps_text(steps),
                 steps % 2 ? "pair-blending" : "row-widening");
        row(l, median_ms(5, 20, [&] { zoom_scale_rect(table, big, 0, 0, table->w, table->h, steps); }), 0);
        snprintf(l, sizeof l, "scale the picture %sx, stretch_blit", zoom_steps_text(steps));
        row(l, median_ms(5, 20, [&] { stretch_blit(table, big, 0, 0, table->w, table->h, 0, 0, big->w, big->h); }), 0);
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
    for (int steps : {2, 3, 6, 7}) {
        fflush(stdout);
        pid_t child = fork();
        if (child == 0) _exit(measure(steps));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status))
            printf("%-58s n/a (the run at %sx ended by signal %d)\n", "zoom benchmarks", zoom_steps_text(steps),
                   WTERMSIG(status));
    }
    return 0;
}
