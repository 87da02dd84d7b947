// Instruction counts of the game's hot paths, headless: bench/run.sh runs this
// program under valgrind --tool=callgrind, collecting only inside the instr_*
// functions, and divides each function's inclusive count by the count of
// passes or steps it made (printed on standard output).
//
//   instr_idle          main-loop passes over a dealt table, nothing moving
//   instr_pointer       main-loop passes that each move the pointer 1 pixel
//   instr_card_steps    300-pixel card moves at the default speed, unpaced
//   instr_bare_pointer  only the copies to the screen that a 1-pixel move
//                       makes: the 1-pixel strip the arrow leaves and the
//                       arrow at its new place
//   instr_bare_steps    only the copy to the screen that a card-move step
//                       makes: the rectangle around the old and new places
//   instr_full_redraw   the whole back buffer copied to the screen, at 1x
//   instr_zoom_*        pointer moves, card steps and full redraws again with
//                       the window zoomed 3x (a memory window: the present
//                       step's scaling, not the X driver's copy)
#include <cstdio>

#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/pointer.h"
#include "render/zoom.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

namespace {

const int PASSES = 2000;
const int MOVES = 6;  // each 300 pixels, alternately right and left
const int MOVE_FROM = 100, MOVE_TO = 400, MOVE_Y = 300;
const int POINTER_Y = 420, POINTER_LEFT = 150, POINTER_RIGHT = 450;
const int ZOOM_BENCH = 3;
const int REDRAWS = 50;
int steps = 0;
void count_step(int, int) { steps++; }

}  // namespace

extern "C" {

__attribute__((noinline)) void instr_idle(int passes) { run_passes(passes); }

// Back and forth along a line across the dealt columns.
__attribute__((noinline)) void instr_pointer(int passes)
{
    int x = POINTER_LEFT, dir = 1;
    for (int i = 0; i < passes; i++) {
        if (x + dir > POINTER_RIGHT || x + dir < POINTER_LEFT) dir = -dir;
        x += dir;
        set_pointer(x, POINTER_Y);
        run_passes(1);
    }
}

// The bodies the 1x and 3x figures share: one instr_* function may not call
// another, or callgrind's toggles cancel out.
static void card_steps(DATAFILE *dat, int card, int moves)
{
    for (int i = 0; i < moves; i++) {
        const int to = i % 2 == 0 ? MOVE_TO : MOVE_FROM;
        show_card_movement_on_screen(dat, card, to, MOVE_Y);
        form[card].x = to;  // the animation only draws: the card is placed where it landed
    }
}

// Every row differs between the two pictures, so each redraw is whole.
static void full_redraws(BITMAP *a, BITMAP *b, int n)
{
    for (int i = 0; i < n; i++) {
        blit(i % 2 ? a : b, screen, 0, 0, 0, 0, screen->w, screen->h);
        zoom_present();
    }
}

__attribute__((noinline)) void instr_card_steps(DATAFILE *dat, int card, int moves) { card_steps(dat, card, moves); }

__attribute__((noinline)) void instr_bare_pointer(int moves)
{
    const int w = mouse1.cursor_w, h = mouse1.cursor_h;
    for (int i = 0; i < moves; i++) {
        const int x = POINTER_LEFT + i % (POINTER_RIGHT - POINTER_LEFT);
        blit(dblbuffer, screen, x, POINTER_Y, x, POINTER_Y, 1, h);
        blit(dblbuffer, screen, x + 1, POINTER_Y, x + 1, POINTER_Y, w, h);
    }
}

__attribute__((noinline)) void instr_bare_steps(int n, int step)
{
    for (int i = 0; i < n; i++) {
        const int x = MOVE_FROM + (i * step) % (MOVE_TO - MOVE_FROM);
        blit(dblbuffer, screen, x, MOVE_Y, x, MOVE_Y, CARD_W + step, CARD_H);
    }
}

__attribute__((noinline)) void instr_full_redraw(BITMAP *a, BITMAP *b, int n) { full_redraws(a, b, n); }

__attribute__((noinline)) void instr_zoom_full_redraw(BITMAP *a, BITMAP *b, int n) { full_redraws(a, b, n); }

__attribute__((noinline)) void instr_zoom_pointer(int passes)
{
    int x = POINTER_LEFT, dir = 1;
    for (int i = 0; i < passes; i++) {
        if (x + dir > POINTER_RIGHT || x + dir < POINTER_LEFT) dir = -dir;
        x += dir;
        set_pointer(x * ZOOM_BENCH, POINTER_Y * ZOOM_BENCH);
        run_passes(1);
        zoom_present();
    }
}

__attribute__((noinline)) void instr_zoom_card_steps(DATAFILE *dat, int card, int moves)
{
    card_steps(dat, card, moves);
}

}  // extern "C"

int main()
{
    // The window's own size: the zoomed rows scale it.
    DATAFILE *dat = harness_boot('N', 24, 648, 520);
    if (!dat) {
        printf("no data.dat\n");
        return 1;
    }
    deal_game(1);
    set_pointer(POINTER_LEFT, POINTER_Y);
    run_passes(10);

    instr_idle(PASSES);
    instr_pointer(PASSES);

    // A card lying over the table, moved at the default speed without pacing
    // (the pacing only waits; it draws the pointer when it moves).
    setastat = default_settings();
    animation_pacing = 0;
    Widget w{};
    w.kind = KIND_CARD;
    w.value = 40;
    w.w = CARD_W;
    w.h = CARD_H;
    w.x = MOVE_FROM;
    w.y = MOVE_Y;
    w.hover = 2;
    int card = register_widget(w, false);
    animation_step_hook = count_step;
    instr_card_steps(dat, card, MOVES);
    animation_step_hook = nullptr;

    instr_bare_pointer(PASSES);
    instr_bare_steps(steps, setastat.anim_speed);

    // The dealt table and its negative, for whole redraws.
    BITMAP *table = create_bitmap(screen->w, screen->h), *negative = create_bitmap(screen->w, screen->h);
    blit(dblbuffer, table, 0, 0, 0, 0, screen->w, screen->h);
    for (int y = 0; y < table->h; y++)
        for (int x = 0; x < table->w; x++) {
            const int c = getpixel(table, x, y);
            putpixel(negative, x, y, makecol(255 - getr(c), 255 - getg(c), 255 - getb(c)));
        }
    instr_full_redraw(table, negative, REDRAWS);

    // The same at 3x: the game-sized screen kept as it is, a 3x memory window.
    const int zoomed_steps_from = steps;
    BITMAP *window = create_bitmap(screen->w * ZOOM_BENCH, screen->h * ZOOM_BENCH);
    BITMAP *game = screen;
    blit(dblbuffer, table, 0, 0, 0, 0, screen->w, screen->h);
    if (zoom_begin(window, ZOOM_BENCH)) {
        blit(game, screen, 0, 0, 0, 0, screen->w, screen->h);
        zoom_present();
        set_pointer(POINTER_LEFT * ZOOM_BENCH, POINTER_Y * ZOOM_BENCH);
        run_passes(10);
        zoom_present();
        instr_zoom_pointer(PASSES);
        animation_step_hook = count_step;
        instr_zoom_card_steps(dat, card, MOVES);
        animation_step_hook = nullptr;
        instr_zoom_full_redraw(table, negative, REDRAWS);
        zoom_end();
        destroy_bitmap(screen);  // the window
        screen = game;
    }

    printf("instr_idle %d\ninstr_pointer %d\ninstr_card_steps %d\ninstr_bare_pointer %d\ninstr_bare_steps %d\n", PASSES,
           PASSES, zoomed_steps_from, PASSES, zoomed_steps_from);
    printf("instr_full_redraw %d\ninstr_zoom_pointer %d\ninstr_zoom_card_steps %d\ninstr_zoom_full_redraw %d\n",
           REDRAWS, PASSES, steps - zoomed_steps_from, REDRAWS);
    printf("speed %d cursor %dx%d\n", setastat.anim_speed, mouse1.cursor_w, mouse1.cursor_h);
    return 0;
}
