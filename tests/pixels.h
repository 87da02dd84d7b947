// Pixel comparisons and the test pattern the tests share.
#pragma once
#include <allegro.h>

#include <string>

// Pixels that differ between the w x h area of a at (ax, ay) and that of b
// at (bx, by); places outside either picture are left out. `first`, when
// given, gets the first differing place in a as "x,y".
inline int area_differences(BITMAP *a, int ax, int ay, BITMAP *b, int bx, int by, int w, int h,
                            std::string *first = nullptr)
{
    int n = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            const int xa = ax + i, ya = ay + j, xb = bx + i, yb = by + j;
            if (xa < 0 || ya < 0 || xa >= a->w || ya >= a->h || xb < 0 || yb < 0 || xb >= b->w || yb >= b->h) continue;
            if (getpixel(a, xa, ya) == getpixel(b, xb, yb)) continue;
            if (n++ == 0 && first) *first = std::to_string(xa) + "," + std::to_string(ya);
        }
    return n;
}

// The same area of two pictures: x, y, w, h in both.
inline int differences_in(BITMAP *a, BITMAP *b, int x, int y, int w, int h, std::string *first = nullptr)
{
    return area_differences(a, x, y, b, x, y, w, h, first);
}

// Two whole pictures, pixel for pixel (a's size).
inline int picture_differences(BITMAP *a, BITMAP *b) { return differences_in(a, b, 0, 0, a->w, a->h); }

// A picture in which every pixel differs from its neighbours, so a strip put
// back one pixel off shows; `seed` shifts it, and rows above `top` are left
// alone. Never the mask colour (green is never 0).
inline void paint_pattern(BITMAP *b, int seed = 0, int top = 0)
{
    for (int y = top; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            putpixel(b, x, y, makecol((x * 7 + seed) & 255, 16 + ((y * 5 + seed) & 127), (x * 3 + y * 11) & 255));
}
