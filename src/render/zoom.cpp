#include "render/zoom.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int steps_shown = ZOOM_STEP_1X;
bool is_zoomed = false;
BITMAP *window = nullptr;
// Where the scaled picture stands in the window (full screen centres it).
int picture_x = 0, picture_y = 0;
// What the window shows, at game size: the changed parts of `screen` are
// found by comparing against it.
BITMAP *shown = nullptr;
// A strip of the window's picture: a changed band is scaled here
// STRIP_ROWS game rows at a time and copied on with one blit each, which the
// X driver passes on as one rectangle. A strip rather than the whole window
// keeps a large zoom's memory small (at 3.5x the window alone is 16 MiB).
const int STRIP_ROWS = 64;  // even: half steps scale rows in pairs
BITMAP *scaled = nullptr;
// A 24-bit game shown in a 32-bit window: each strip's game rows are first
// converted here, at the window's depth (null when the depths are one).
BITMAP *converted = nullptr;
int scaled_w = 0, scaled_h = 0;  // the whole scaled picture's size
// Rows of the game picture written since the last present. Allegro's blit
// (the only way the game copies to `screen`) asks the bitmap's write_bank
// for each row it writes, so the hook there sees them all and only those
// rows are compared. A few routines (draw_sprite) write a memory bitmap's
// rows straight: every ZOOM_FULL_CHECK_EVERY-th present compares all rows,
// so nothing stays wrong on the window for long.
std::vector<unsigned char> written;
int written_top = 0, written_bottom = -1;  // bounds of the marked rows
unsigned presents = 0;

uintptr_t note_written_row(BITMAP *b, int y)
{
    const int row = y + b->y_ofs;  // sub-bitmaps share the hook
    written[row] = 1;
    if (row < written_top) written_top = row;
    if (row > written_bottom) written_bottom = row;
    return (uintptr_t)b->line[y];
}

void forget_written_rows()
{
    if (written_bottom >= written_top) memset(&written[written_top], 0, written_bottom - written_top + 1);
    written_top = (int)written.size();
    written_bottom = -1;
}

void destroy(BITMAP *&b)
{
    if (b) destroy_bitmap(b);
    b = nullptr;
}

uint64_t load8(const uint8_t *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

// One row of w pixels, each K times. For 3-byte pixels a 4-byte store is one
// instruction: its spare byte lands where the next copy goes, so the last
// pixel alone is copied byte-exact.
template <int BPP, int K> void widen_row_by(const uint8_t *s, uint8_t *d, int w)
{
    int i = 0;
    if (BPP == 3) {
        for (; i + 1 < w; i++, s += 3) {
            uint32_t px;
            memcpy(&px, s, 4);
            for (int j = 0; j < K; j++, d += 3) memcpy(d, &px, 4);
        }
    }
    for (; i < w; i++, s += BPP)
        for (int j = 0; j < K; j++, d += BPP) memcpy(d, s, BPP);
}

template <int BPP> void widen_row(const uint8_t *s, uint8_t *d, int w, int k)
{
    switch (k) {
    case 2: widen_row_by<BPP, 2>(s, d, w); return;
    case 3: widen_row_by<BPP, 3>(s, d, w); return;
    case 4: widen_row_by<BPP, 4>(s, d, w); return;
    default:
        for (int i = 0; i < w; i++, s += BPP)
            for (int j = 0; j < k; j++, d += BPP) memcpy(d, s, BPP);
    }
}

void scale_whole(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int k)
{
    const int bpp = (bitmap_color_depth(src) + 7) / 8;
    const int out_bytes = w * k * bpp;
    for (int r = y; r < y + h; r++) {
        const uint8_t *s = src->line[r] + ptrdiff_t(x) * bpp;
        uint8_t *d = dst->line[ptrdiff_t(r) * k] + ptrdiff_t(x) * k * bpp;
        switch (bpp) {
        case 1: widen_row<1>(s, d, w, k); break;
        case 2: widen_row<2>(s, d, w, k); break;
        case 3: widen_row<3>(s, d, w, k); break;
        default: widen_row<4>(s, d, w, k); break;
        }
        for (int j = 1; j < k; j++) memcpy(dst->line[r * k + j] + ptrdiff_t(x) * k * bpp, d, out_bytes);
    }
}

// Each channel's lowest bit cleared, so that halving a word never moves a
// bit into the next channel: the mean of a and b is (a & b) + ((a ^ b) & mask) / 2.
uint64_t halving_mask(int depth)
{
    if (depth == 15) return 0x7BDE7BDE7BDE7BDEULL;
    if (depth == 16) return 0xF7DEF7DEF7DEF7DEULL;
    return 0xFEFEFEFEFEFEFEFEULL;  // 24 and 32 bits: a byte per channel
}

uint64_t mean(uint64_t a, uint64_t b, uint64_t mask) { return (a & b) + (((a ^ b) & mask) >> 1); }

// d = the mean of the n bytes at a and b, pixel-aligned. An 8-bit picture's
// pixels are palette entries, which have no mean: a's are taken.
void blend_bytes(const uint8_t *a, const uint8_t *b, uint8_t *d, int n, int depth)
{
    if (depth == 8) {
        memcpy(d, a, n);
        return;
    }
    const uint64_t mask = halving_mask(depth);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t r = mean(load8(a + i), load8(b + i), mask);
        memcpy(d + i, &r, 8);
    }
    if (i < n) {
        uint8_t pa[8] = {}, pb[8] = {};
        memcpy(pa, a + i, n - i);
        memcpy(pb, b + i, n - i);
        const uint64_t r = mean(load8(pa), load8(pb), mask);
        memcpy(d + i, &r, n - i);
    }
}

// The mean of two pixels, channel by channel.
template <int BPP> void blend_pixel(const uint8_t *a, const uint8_t *b, uint8_t *d, int depth)
{
    if (BPP == 1) {
        d[0] = a[0];  // a palette entry has no mean
    } else if (BPP == 2) {
        uint16_t x, y;
        memcpy(&x, a, 2);
        memcpy(&y, b, 2);
        const uint16_t r = uint16_t(mean(x, y, halving_mask(depth)));
        memcpy(d, &r, 2);
    } else {
        for (int c = 0; c < BPP; c++) d[c] = uint8_t((a[c] & b[c]) + ((a[c] ^ b[c]) >> 1));
    }
}

// One row of w game pixels (w even) at k + 1/2: each pair a, b becomes k
// times a, their mean, k times b.
template <int BPP> void widen_row_half(const uint8_t *s, uint8_t *d, int w, int k, int depth)
{
    for (int i = 0; i < w; i += 2, s += ptrdiff_t(2) * BPP) {
        for (int j = 0; j < k; j++, d += BPP) memcpy(d, s, BPP);
        blend_pixel<BPP>(s, s + BPP, d, depth);
        d += BPP;
        for (int j = 0; j < k; j++, d += BPP) memcpy(d, s + BPP, BPP);
    }
}

void widen_row_half(const uint8_t *s, uint8_t *d, int w, int k, int bpp, int depth)
{
    switch (bpp) {
    case 1: widen_row_half<1>(s, d, w, k, depth); break;
    case 2: widen_row_half<2>(s, d, w, k, depth); break;
    case 3: widen_row_half<3>(s, d, w, k, depth); break;
    default: widen_row_half<4>(s, d, w, k, depth); break;
    }
}

// Half steps: game rows pair up as pixels do, k rows of the first, their
// mean, k rows of the second.
void scale_half(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int steps)
{
    const int n = steps, k = steps / 2;
    const int depth = bitmap_color_depth(src), bpp = (depth + 7) / 8;
    const int x0 = x & ~1, y0 = y & ~1;
    const int x1 = (x + w + 1) & ~1, y1 = (y + h + 1) & ~1;
    if (x1 > src->w || y1 > src->h) return;  // odd sizes are refused by zoom_begin
    const int out_x = x0 / 2 * n * bpp, out_bytes = (x1 - x0) / 2 * n * bpp;
    for (int r = y0; r < y1; r += 2) {
        const int top = r / 2 * n;
        uint8_t *first = dst->line[top] + out_x, *second = dst->line[top + k + 1] + out_x;
        widen_row_half(src->line[r] + ptrdiff_t(x0) * bpp, first, x1 - x0, k, bpp, depth);
        widen_row_half(src->line[r + 1] + ptrdiff_t(x0) * bpp, second, x1 - x0, k, bpp, depth);
        blend_bytes(first, second, dst->line[top + k] + out_x, out_bytes, depth);
        for (int j = 1; j < k; j++) memcpy(dst->line[top + j] + out_x, first, out_bytes);
        for (int j = k + 2; j < n; j++) memcpy(dst->line[top + j] + out_x, second, out_bytes);
    }
}

}  // namespace

void zoom_scale_rect(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int steps)
{
    if (steps % 2 == 0)
        scale_whole(src, dst, x, y, w, h, steps / 2);
    else
        scale_half(src, dst, x, y, w, h, steps);
}

namespace {

// Whether the 32 bytes at p and q differ.
bool differ32(const uint8_t *p, const uint8_t *q)
{
    return ((load8(p) ^ load8(q)) | (load8(p + 8) ^ load8(q + 8)) | (load8(p + 16) ^ load8(q + 16)) |
            (load8(p + 24) ^ load8(q + 24))) != 0;
}

// First and one past the last differing byte of two rows known to differ:
// 32 bytes at a time from each end, then 8, then single bytes.
void differing_span(const uint8_t *a, const uint8_t *b, int n, int &from, int &to)
{
    from = 0;
    while (from + 32 <= n && !differ32(a + from, b + from)) from += 32;
    while (from + 8 <= n && load8(a + from) == load8(b + from)) from += 8;
    while (a[from] == b[from]) from++;
    to = n;
    while (to - 32 >= from && !differ32(a + to - 32, b + to - 32)) to -= 32;
    while (to - 8 >= from && load8(a + to - 8) == load8(b + to - 8)) to -= 8;
    while (a[to - 1] == b[to - 1]) to--;
}

// Game pixels x0..x1 of `rows` rows of a 24-bit picture from row y, as
// 32-bit pixels into the same columns of dst's rows from 0.
void convert_24_to_32(BITMAP *src, int y, int rows, int x0, int x1, BITMAP *dst)
{
    for (int r = 0; r < rows; r++) {
        const uint8_t *s = src->line[y + r] + ptrdiff_t(x0) * 3;
        uint8_t *d = dst->line[r] + ptrdiff_t(x0) * 4;
        for (int x = x0; x < x1; x++, s += 3, d += 4) {
            const int c = s[0] | s[1] << 8 | s[2] << 16;
            const uint32_t out = (uint32_t)makecol32(getr24(c), getg24(c), getb24(c));
            memcpy(d, &out, 4);
        }
    }
}

void present_band(int x0, int x1, int y0, int y1)
{
    if (steps_shown % 2 == 1) {
        // Half steps scale game pixels in pairs.
        x0 &= ~1;
        y0 &= ~1;
        x1 = (x1 + 1) & ~1;
        y1 = (y1 + 1) & ~1;
    }
    const int w = x1 - x0, h = y1 - y0;
    blit(screen, shown, x0, y0, x0, y0, w, h);
    const int sx = zoomed_size(x0, steps_shown), sw = zoomed_size(w, steps_shown);
    for (int y = y0; y < y1; y += STRIP_ROWS) {
        const int rows = y1 - y < STRIP_ROWS ? y1 - y : STRIP_ROWS;
        if (converted) {
            convert_24_to_32(screen, y, rows, x0, x1, converted);
            zoom_scale_rect(converted, scaled, x0, 0, w, rows, steps_shown);
        } else {
            // The game rows from y seen as rows from 0, so the strip's row 0
            // is the band's first scaled row (y is even, so pairs stay pairs).
            BITMAP *rows_from_y = create_sub_bitmap(screen, 0, y, screen->w, rows);
            if (!rows_from_y) return;  // shown next time all rows are compared
            zoom_scale_rect(rows_from_y, scaled, x0, 0, w, rows, steps_shown);
            destroy_bitmap(rows_from_y);
        }
        blit(scaled, window, sx, 0, picture_x + sx, picture_y + zoomed_size(y, steps_shown), sw,
             zoomed_size(rows, steps_shown));
    }
}

bool fits(int steps, int w, int h, int game_w, int game_h, int height_percent)
{
    return zoomed_size(game_w, steps) <= w && zoomed_size(game_h, steps) * 100 <= h * height_percent;
}

}  // namespace

int auto_zoom_steps(int desk_w, int desk_h, int game_w, int game_h)
{
    int best = ZOOM_STEP_1X;
    for (int s = ZOOM_STEP_1X + 1; s <= ZOOM_STEP_MAX; s++)
        if (fits(s, desk_w, desk_h, game_w, game_h, ZOOM_HEIGHT_PERCENT)) best = s;
    return best;
}

int fitting_zoom_steps(int wanted, int desk_w, int desk_h, int game_w, int game_h)
{
    for (int s = wanted < ZOOM_STEP_MAX ? wanted : ZOOM_STEP_MAX; s > ZOOM_STEP_1X; s--)
        if (fits(s, desk_w, desk_h, game_w, game_h, 100)) return s;
    return ZOOM_STEP_1X;
}

bool zoom_begin(BITMAP *win, int steps)
{
    if (!win || steps <= ZOOM_STEP_1X) return zoom_begin(win, ZOOM_STEP_1X, win ? win->w : 0, win ? win->h : 0);
    return zoom_begin(win, steps, win->w * 2 / steps, win->h * 2 / steps);
}

bool zoom_begin(BITMAP *win, int steps, int w, int h)
{
    return zoom_begin(win, steps, w, h, win ? bitmap_color_depth(win) : 0);
}

bool zoom_begin(BITMAP *win, int steps, int w, int h, int game_depth)
{
    if (steps < ZOOM_STEP_1X) steps = ZOOM_STEP_1X;
    if (!win) return false;
    const int depth = bitmap_color_depth(win);
    if (game_depth != depth && !(game_depth == 24 && depth == 32)) return false;
    if (steps == ZOOM_STEP_1X && w == win->w && h == win->h && game_depth == depth) return true;
    const int sw = zoomed_size(w, steps), sh = zoomed_size(h, steps);
    if (w <= 0 || h <= 0 || sw > win->w || sh > win->h) return false;
    if (steps % 2 == 1 && (w % 2 || h % 2)) return false;
    const int strip_rows = STRIP_ROWS < h ? STRIP_ROWS : h;
    BITMAP *game = create_bitmap_ex(game_depth, w, h);
    shown = create_bitmap_ex(game_depth, w, h);
    scaled = create_bitmap_ex(depth, sw, zoomed_size(strip_rows, steps));
    if (game_depth != depth) converted = create_bitmap_ex(depth, w, strip_rows);
    scaled_w = sw;
    scaled_h = sh;
    if (!game || !shown || !scaled || (game_depth != depth && !converted)) {
        if (game) destroy_bitmap(game);
        destroy(shown);
        destroy(scaled);
        destroy(converted);
        return false;
    }
    clear_bitmap(game);
    clear_bitmap(shown);
    clear_bitmap(win);
    written.assign(h, 0);
    written_top = h;
    written_bottom = -1;
    presents = 0;
    game->write_bank = reinterpret_cast<void *>(&note_written_row);
    window = win;
    steps_shown = steps;
    picture_x = (win->w - sw) / 2;
    picture_y = (win->h - sh) / 2;
    is_zoomed = true;
    screen = game;
    return true;
}

void zoom_end()
{
    if (!is_zoomed) return;
    destroy_bitmap(screen);
    screen = window;
    written.clear();
    window = nullptr;
    destroy(shown);
    destroy(scaled);
    destroy(converted);
    steps_shown = ZOOM_STEP_1X;
    picture_x = picture_y = 0;
    is_zoomed = false;
}

bool zoomed() { return is_zoomed; }

int zoom_steps() { return steps_shown; }

BITMAP *zoom_window() { return is_zoomed ? window : screen; }

void zoom_limit_mouse()
{
    if (!is_zoomed) {
        if (screen) set_mouse_range(0, 0, screen->w - 1, screen->h - 1);
        return;
    }
    set_mouse_range(picture_x, picture_y, picture_x + scaled_w - 1, picture_y + scaled_h - 1);
}

void zoom_present()
{
    if (!is_zoomed) return;
    const bool all_rows = ++presents % ZOOM_FULL_CHECK_EVERY == 0;
    const int top = all_rows ? 0 : written_top;
    const int bottom = all_rows ? screen->h - 1 : written_bottom;
    const int bpp = (bitmap_color_depth(screen) + 7) / 8;
    const int row_bytes = screen->w * bpp;
    // Consecutive changed rows make one band as wide as their changes together.
    int band_top = -1, left = 0, right = 0;
    for (int y = top; y <= bottom + 1; y++) {
        const bool changed =
            y <= bottom && (all_rows || written[y]) && memcmp(screen->line[y], shown->line[y], row_bytes) != 0;
        if (changed) {
            int from, to;
            differing_span(screen->line[y], shown->line[y], row_bytes, from, to);
            from /= bpp;
            to = (to + bpp - 1) / bpp;
            if (band_top < 0) {
                band_top = y;
                left = from;
                right = to;
            } else {
                if (from < left) left = from;
                if (to > right) right = to;
            }
        } else if (band_top >= 0) {
            present_band(left, right, band_top, y);
            band_top = -1;
        }
    }
    forget_written_rows();
}

// Window pixel to game pixel, held inside the picture.
static int to_game(int v, int origin, int size)
{
    if (!is_zoomed) return v;
    const int g = (v - origin) * 2 / steps_shown;
    return g < 0 ? 0 : g >= size ? size - 1 : g;
}

int pointer_x() { return to_game(mouse_x, picture_x, screen ? screen->w : 1); }
int pointer_y() { return to_game(mouse_y, picture_y, screen ? screen->h : 1); }

// The first window pixel of the game pixel's footprint (rounded up, so that
// it maps back to the same game pixel at half steps).
static int to_window(int v, int origin) { return is_zoomed ? origin + (v * steps_shown + 1) / 2 : v; }

void place_pointer(int x, int y) { position_mouse(to_window(x, picture_x), to_window(y, picture_y)); }
