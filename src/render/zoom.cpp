#include "render/zoom.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int factor = 1;
BITMAP *window = nullptr;
// What the window shows, at game size: the changed parts of `screen` are
// found by comparing against it.
BITMAP *shown = nullptr;
// The window's picture in memory: the scaled rows are built here and copied
// on with one blit per changed band, which the X driver passes on as one
// rectangle.
BITMAP *scaled = nullptr;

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

}  // namespace

void zoom_scale_rect(BITMAP *src, BITMAP *dst, int x, int y, int w, int h, int k)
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

namespace {

uint64_t load8(const uint8_t *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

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

void present_band(int x0, int x1, int y0, int y1)
{
    const int w = x1 - x0, h = y1 - y0;
    blit(screen, shown, x0, y0, x0, y0, w, h);
    zoom_scale_rect(screen, scaled, x0, y0, w, h, factor);
    blit(scaled, window, x0 * factor, y0 * factor, x0 * factor, y0 * factor, w * factor, h * factor);
}

}  // namespace

int auto_zoom_factor(int desk_w, int desk_h, int game_w, int game_h)
{
    int best = 1;
    for (int k = 2; k <= ZOOM_MAX; k++)
        if (k * game_w <= desk_w && k * game_h * 100 <= desk_h * ZOOM_HEIGHT_PERCENT) best = k;
    return best;
}

bool zoom_begin(BITMAP *win, int k)
{
    if (k <= 1 || !win) return k <= 1;
    const int w = win->w / k, h = win->h / k;
    const int depth = bitmap_color_depth(win);
    BITMAP *game = create_bitmap_ex(depth, w, h);
    shown = create_bitmap_ex(depth, w, h);
    scaled = create_bitmap_ex(depth, w * k, h * k);
    if (!game || !shown || !scaled) {
        if (game) destroy_bitmap(game);
        destroy(shown);
        destroy(scaled);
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
    factor = k;
    screen = game;
    return true;
}

void zoom_end()
{
    if (factor <= 1) return;
    destroy_bitmap(screen);
    screen = window;
    written.clear();
    window = nullptr;
    destroy(shown);
    destroy(scaled);
    factor = 1;
}

int zoom_factor() { return factor; }

BITMAP *zoom_window() { return factor > 1 ? window : screen; }

void zoom_present()
{
    if (factor <= 1) return;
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

int pointer_x() { return mouse_x / factor; }
int pointer_y() { return mouse_y / factor; }

void place_pointer(int x, int y) { position_mouse(x * factor, y * factor); }
