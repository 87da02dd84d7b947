// How long a 300-pixel card move takes at several speeds, next to the number
// of steps times the step period. Headless: the real animation code against a
// memory screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "harness.h"
#include "render/animation.h"
#include "render/card_metrics.h"
#include "state/settings.h"
#include "state/widgets.h"

namespace {

int steps = 0;
void count_step(int, int) { steps++; }

struct Run {
    double ms;
    int steps;
};

// One card lying in a free cell, moved 300 pixels to the right.
Run move_300(DATAFILE *dat, int speed)
{
    setastat.opt_animation = 1;
    setastat.anim_speed = speed;
    Widget w{};
    w.kind = KIND_CARD;
    w.value = 40;
    w.w = CARD_W;
    w.h = CARD_H;
    w.x = 100;
    w.y = 300;
    w.hover = 2;
    int card = register_widget(w, false);
    steps = 0;
    auto t0 = std::chrono::steady_clock::now();
    show_card_movement_on_screen(dat, card, 400, 300);
    auto t1 = std::chrono::steady_clock::now();
    widget_count--;
    return Run{std::chrono::duration<double, std::milli>(t1 - t0).count(), steps};
}

Run median_of(DATAFILE *dat, int speed, int repeats)
{
    std::vector<Run> runs;
    for (int i = 0; i < repeats; i++) runs.push_back(move_300(dat, speed));
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ms < b.ms; });
    return runs[runs.size() / 2];
}

}  // namespace

int main()
{
    DATAFILE *dat = harness_boot('N');
    if (!dat) {
        printf("%-58s %s\n", "card move 300 px", "no data.dat");
        return 1;
    }
    set_pointer(700, 560);
    animation_step_hook = count_step;

    const int speeds[] = {1, 10, 60, 200};
    for (int speed : speeds) {
        Run r = median_of(dat, speed, speed == 1 ? 1 : 5);
        char label[80], value[80];
        snprintf(label, sizeof label, "card move 300 px, speed %d: ms (steps x %d ms)", speed, ANIMATION_STEP_MS);
        snprintf(value, sizeof value, "%.1f (%d x %d = %d)", r.ms, r.steps, ANIMATION_STEP_MS,
                 r.steps * ANIMATION_STEP_MS);
        printf("%-58s %s\n", label, value);
    }
    animation_pacing = 0;
    Run raw = median_of(dat, 10, 5);
    printf("%-58s %.2f (%d steps)\n", "card move 300 px, speed 10, unpaced drawing only: ms", raw.ms, raw.steps);
    return 0;
}
