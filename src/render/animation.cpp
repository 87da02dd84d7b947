#include "render/animation.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "game/current_game.h"

#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "render/widget_query.h"
#include "render/zoom.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"

int animation_pacing = 1;
void (*animation_step_hook)(int x, int y) = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

// Without the animation option one step covers any distance on the screen.
const int JUMP_STEP = 800;

struct Rect {
    int x, y, w, h;
};

Rect bounding(const Rect &a, const Rect &b)
{
    int l = a.x < b.x ? a.x : b.x, t = a.y < b.y ? a.y : b.y;
    int r = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    int d = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    return Rect{l, t, r - l, d - t};
}

// Empty (w or h <= 0) when they do not meet.
Rect overlap(const Rect &a, const Rect &b)
{
    int l = a.x > b.x ? a.x : b.x, t = a.y > b.y ? a.y : b.y;
    int r = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    int d = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    return Rect{l, t, r - l, d - t};
}

// What the card uncovers where it stands now: the lower part of the card
// above it in its column, or an empty free cell.
void first_background(DATAFILE *dat, int widget)
{
    const Widget &m = form[widget];
    clear_to_color(form2, colour[COLOUR_TABLE]);
    if (m.top == 1) {
        const std::optional<CardSpot> spot = find_card(m.value);
        if (spot && spot->row > 0) {
            const int above = current_table().card[spot->col][spot->row - 1];
            masked_blit(dat_bitmap(dat, above), form2, 0, 0, 0, -row_step(spot->col), m.w, m.h);
        }
    } else {
        line(form2, m.w - 1, 0, m.w - 1, m.h, colour[COLOUR_BRIGHT_GREEN]);
        line(form2, 0, m.h - 1, m.w, m.h - 1, colour[COLOUR_BRIGHT_GREEN]);
        // A card taken back from a home cell uncovers the one below it.
        if (m.kind == KIND_HOME_CARD && m.value >= 4)
            masked_blit(dat_bitmap(dat, m.value - 4), form2, 0, 0, 0, 0, m.w, m.h);
    }
}

// One step from the card's place `from` to `to`, composed in `buffer`:
// `pic` is the card, `under` the scene beneath it at `from` (then at `to`),
// `spare` a card-sized scratch.
void compose_step(const Rect &from, const Rect &to, BITMAP *pic, BITMAP *under, BITMAP *spare)
{
    Rect u = bounding(from, to);
    blit(dblbuffer, buffer, u.x, u.y, u.x, u.y, u.w, u.h);
    // The scene without the pointer.
    pointer_off(buffer, u.x, u.y, u.w, u.h);

    // New background: under the old card the back buffer shows the card, so
    // that part comes from the old background.
    blit(under, spare, 0, 0, 0, 0, from.w, from.h);
    blit(buffer, under, to.x, to.y, 0, 0, to.w, to.h);
    Rect o = overlap(from, to);
    if (o.w > 0 && o.h > 0) blit(spare, under, o.x - from.x, o.y - from.y, o.x - to.x, o.y - to.y, o.w, o.h);

    // Old place back, then the card over it; the card's corners show what lies under.
    blit(spare, buffer, 0, 0, from.x, from.y, from.w, from.h);
    blit(under, buffer, 0, 0, to.x, to.y, to.w, to.h);
    masked_blit(pic, buffer, 0, 0, to.x, to.y, to.w, to.h);

    pointer_on(buffer, u.x, u.y, u.w, u.h);
    blit(buffer, dblbuffer, u.x, u.y, u.x, u.y, u.w, u.h);
    blit(dblbuffer, screen, u.x, u.y, u.x, u.y, u.w, u.h);
}

// Keeps the step on screen for its minimum time; the pointer stays live.
void finish_step(DATAFILE *dat, Clock::time_point started)
{
    if (!animation_pacing) return;
    const auto end = started + std::chrono::milliseconds(ANIMATION_STEP_MS);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        draw_mouse(dat);
        zoom_present();
        // Sleep in short slices but never past the end of the step.
        if (end - now > std::chrono::microseconds(400)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The card a drag holds off the table: its picture, the scene beneath it
// and where it stands. Bitmaps of its own, as a key may open a dialog
// (form1-form3) while it is held.
struct Lifted {
    int widget = -1;  // the head: the uppermost held card
    int x = 0, y = 0;
    int w = 0, h = 0;  // the held cards together, as they lie in the column
    BITMAP *pic = nullptr, *under = nullptr, *spare = nullptr;
};
Lifted lifted;

// Card-sized pictures for a flight or a drag: all three, or none and false
// when memory ran out.
bool make_card_bitmaps(BITMAP **a, BITMAP **b, BITMAP **c, int w, int h)
{
    BITMAP **made[] = {a, b, c};
    bool all = true;
    for (BITMAP **p : made) {
        *p = create_bitmap(w, h);
        all = all && *p;
    }
    if (all) return true;
    for (BITMAP **p : made) {
        if (*p) destroy_bitmap(*p);
        *p = nullptr;
    }
    return false;
}

void free_lifted()
{
    BITMAP **own[] = {&lifted.pic, &lifted.under, &lifted.spare};
    for (BITMAP **b : own) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
    lifted.widget = -1;
}

}  // namespace

void lift_cards(DATAFILE *dat, const int *widgets, int n, int x, int y)
{
    free_lifted();
    if (n < 1) return;
    const Widget &m = form[widgets[0]];
    const Widget &last = form[widgets[n - 1]];
    lifted.w = m.w;
    lifted.h = last.y + last.h - m.y;
    // Without memory the cards stay on the table; the release still drops them.
    if (!make_card_bitmaps(&lifted.pic, &lifted.under, &lifted.spare, lifted.w, lifted.h)) return;
    clear_to_color(lifted.pic, bitmap_mask_color(lifted.pic));
    for (int k = 0; k < n; k++) {
        const Widget &c = form[widgets[k]];
        masked_blit(dat_bitmap(dat, c.value), lifted.pic, 0, 0, 0, c.y - m.y, c.w, c.h);
    }
    // What the cards uncover at their place, as a flight from there starts.
    if (n == 1) {
        BITMAP *keep = form2;
        form2 = lifted.under;
        first_background(dat, widgets[0]);
        form2 = keep;
    } else {
        // A run's head is covered, so it lies in a column: what shows is the
        // card above it, or the bare table.
        clear_to_color(lifted.under, colour[COLOUR_TABLE]);
        const std::optional<CardSpot> spot = find_card(m.value);
        const int above = spot && spot->row > 0 ? card_widget(current_table().card[spot->col][spot->row - 1]) : -1;
        if (above >= 0) {
            const Widget &a = form[above];
            masked_blit(dat_bitmap(dat, a.value), lifted.under, 0, 0, 0, a.y - m.y, a.w, a.h);
        }
    }
    lifted.widget = widgets[0];
    lifted.x = m.x;
    lifted.y = m.y;
    move_lifted_card(x, y);
}

void lift_card(DATAFILE *dat, int widget, int x, int y) { lift_cards(dat, &widget, 1, x, y); }

void move_lifted_card(int x, int y)
{
    if (lifted.widget < 0) return;
    compose_step(Rect{lifted.x, lifted.y, lifted.w, lifted.h}, Rect{x, y, lifted.w, lifted.h}, lifted.pic, lifted.under,
                 lifted.spare);
    lifted.x = x;
    lifted.y = y;
}

void put_back_lifted_cards()
{
    if (lifted.widget < 0) return;
    const Widget &m = form[lifted.widget];
    move_lifted_card(m.x, m.y);
    free_lifted();
}

void lifted_scene_repainted(int x, int y, int w, int h)
{
    if (lifted.widget < 0) return;
    const Rect held{lifted.x, lifted.y, lifted.w, lifted.h};
    const Rect o = overlap(held, Rect{x, y, w, h});
    if (o.w <= 0 || o.h <= 0) return;
    blit(dblbuffer, buffer, held.x, held.y, held.x, held.y, held.w, held.h);
    pointer_off(buffer, held.x, held.y, held.w, held.h);
    blit(buffer, lifted.under, o.x, o.y, o.x - held.x, o.y - held.y, o.w, o.h);
    masked_blit(lifted.pic, buffer, 0, 0, held.x, held.y, held.w, held.h);
    pointer_on(buffer, held.x, held.y, held.w, held.h);
    blit(buffer, dblbuffer, held.x, held.y, held.x, held.y, held.w, held.h);
    blit(dblbuffer, screen, held.x, held.y, held.x, held.y, held.w, held.h);
}

void drop_lifted_card() { free_lifted(); }

void lifted_card_place(int *x, int *y)
{
    *x = lifted.x;
    *y = lifted.y;
}

void lifted_cards_size(int *w, int *h)
{
    *w = lifted.w;
    *h = lifted.h;
}

int lifted_card_widget() { return lifted.widget; }

int animation_step_length()
{
    int e = setastat.opt_animation == 1 ? setastat.anim_speed : JUMP_STEP;
    // A damaged settings file must not stall the card.
    return e < 1 ? 1 : e;
}

void show_card_movement_on_screen(DATAFILE *dat, int widget, int tx, int ty)
{
    const Widget &m = form[widget];
    // A lifted card flies from where the drag left it, over the scene there.
    const bool from_drag = widget == lifted.widget;
    const int sx = from_drag ? lifted.x : m.x, sy = from_drag ? lifted.y : m.y;
    const int dx = tx - sx, dy = ty - sy;
    if (dx == 0 && dy == 0) {
        if (from_drag) free_lifted();
        return;
    }

    // Held cards fly together.
    const int w = from_drag ? lifted.w : m.w, h = from_drag ? lifted.h : m.h;
    if (!make_card_bitmaps(&form1, &form2, &form3, w, h)) {
        // Without memory the card lands unseen; the next redraw of the table
        // shows it where the transfer puts it.
        if (from_drag) free_lifted();
        return;
    }
    if (from_drag) {
        blit(lifted.pic, form1, 0, 0, 0, 0, w, h);
        blit(lifted.under, form2, 0, 0, 0, 0, w, h);
        free_lifted();
    } else {
        blit(dat_bitmap(dat, m.value), form1, 0, 0, 0, 0, w, h);
        first_background(dat, widget);
    }

    // The line is kept in single precision; the other coordinate is truncated.
    const bool vertical = std::abs(dx) < std::abs(dy);
    const bool upright = dx == 0;
    float slope = 0.0F, intercept = 0.0F;
    if (!upright) {
        slope = (float)(ty - sy) / (float)(tx - sx);
        intercept = (float)ty - slope * (float)tx;
    }
    const int e = animation_step_length();
    const int target = vertical ? ty : tx;
    const int sign = (vertical ? dy : dx) > 0 ? 1 : -1;
    int along = vertical ? sy : sx;
    int x = sx, y = sy;  // where the card stands now

    for (;;) {
        Clock::time_point started = Clock::now();
        draw_mouse(dat);
        int nx, ny;
        bool last = std::abs(target - along) < 2 * e;
        if (last) {
            nx = tx;
            ny = ty;
        } else {
            along += sign * e;
            if (vertical) {
                ny = along;
                nx = upright ? sx : (int)(((float)ny - intercept) / slope);
            } else {
                nx = along;
                ny = (int)(slope * (float)nx + intercept);
            }
        }
        compose_step(Rect{x, y, w, h}, Rect{nx, ny, w, h}, form1, form2, form3);
        zoom_present();
        x = nx;
        y = ny;
        if (animation_step_hook) animation_step_hook(nx, ny);
        finish_step(dat, started);
        if (last) break;
    }

    destroy_bitmap(form1);
    destroy_bitmap(form2);
    destroy_bitmap(form3);
    form1 = form2 = form3 = nullptr;
}
