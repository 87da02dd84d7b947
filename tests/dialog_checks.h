// Pixel checks shared by the dialog and keyboard tests: printed text, areas
// that must agree between pictures, and the pointer drawn whole.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pixels.h"
#include "render/bitmaps.h"
#include "render/pointer.h"
#include "state/state.h"

struct TextPiece {
    int x;
    const char *text;
    int dy = 0;  // below the line's y, for a piece printed a little lower
};

// The ink in the band y .. y + font height, from the first piece's x to 8
// pixels past the end of the last, is exactly what the font prints for
// these pieces: nothing missing and no extra character.
inline ::testing::AssertionResult line_reads(BITMAP *b, FONT *f, int y, std::vector<TextPiece> pieces, int ink)
{
    int x1 = pieces.front().x, x2 = x1, below = 0;
    for (const TextPiece &p : pieces) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x + text_length(f, p.text) + 8);
        below = std::max(below, p.dy);
    }
    int w = x2 - x1, h = text_height(f) + below;
    BITMAP *want = create_bitmap_ex(bitmap_color_depth(b), w, h);
    int paper = ink == 0 ? makecol_depth(bitmap_color_depth(b), 255, 0, 255) : 0;
    clear_to_color(want, paper);
    for (const TextPiece &p : pieces) textout_ex(want, f, p.text, p.x - x1, p.dy, ink, -1);
    int bad = 0, first_x = -1, first_y = -1;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            bool expected = getpixel(want, i, j) == ink;
            bool got = getpixel(b, x1 + i, y + j) == ink;
            if (expected != got && bad++ == 0) {
                first_x = x1 + i;
                first_y = y + j;
            }
        }
    }
    destroy_bitmap(want);
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " pixels differ from the printed text at y " << y << ", first at "
                                         << first_x << "," << first_y;
}

// The pointer stands whole over the back buffer, its save-under matches
// `scene` (the picture without it, same coordinates as the screen), and the
// screen shows the back buffer.
inline ::testing::AssertionResult pointer_whole_over(BITMAP *scene)
{
    int mask = bitmap_mask_color(mouse);
    for (int j = 0; j < mouse1.cursor_h; j++) {
        for (int i = 0; i < mouse1.cursor_w; i++) {
            int x = mouse1.saved_x + i, y = mouse1.saved_y + j;
            if (x < 0 || y < 0 || x >= screen->w || y >= screen->h) continue;
            if (scene && getpixel(mouse_bg, i, j) != getpixel(scene, x, y))
                return ::testing::AssertionFailure() << "save-under pixel " << i << "," << j << " is stale";
            int m = getpixel(mouse, i, j);
            int want = m == mask ? getpixel(mouse_bg, i, j) : m;
            if (getpixel(dblbuffer, x, y) != want)
                return ::testing::AssertionFailure() << "pointer pixel " << i << "," << j;
        }
    }
    int n = area_differences(screen, 0, 0, dblbuffer, 0, 0, screen->w, screen->h);
    if (n) return ::testing::AssertionFailure() << n << " screen pixels differ from the back buffer";
    return ::testing::AssertionSuccess();
}
