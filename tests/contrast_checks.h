// Readability of printed text, measured on the pixels: the colours of the
// text's ink and of the pixels right around it, and their contrast ratio.
#pragma once
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <set>

// Relative luminance of a pixel of the given colour depth (sRGB, as WCAG has it).
inline double pixel_luminance(int pixel, int depth)
{
    auto channel = [](int v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(getr_depth(depth, pixel)) + 0.7152 * channel(getg_depth(depth, pixel)) +
           0.0722 * channel(getb_depth(depth, pixel));
}

inline double pixel_contrast(int a, int b, int depth)
{
    double la = pixel_luminance(a, depth), lb = pixel_luminance(b, depth);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextInk {
    std::set<int> ink;         // colours found where the font puts ink
    std::set<int> background;  // colours of the pixels touching the ink
    double least_contrast;     // of any ink colour against any background colour
};

// Reads `text` as printed at (x, y) of b with font f (twice, one pixel apart, when bold).
inline TextInk read_text_ink(BITMAP *b, FONT *f, int x, int y, const char *text, bool bold)
{
    const int depth = bitmap_color_depth(b);
    const int w = text_length(f, text) + 4, h = text_height(f) + 2;
    BITMAP *mask = create_bitmap_ex(8, w, h);
    clear_to_color(mask, 0);
    textout_ex(mask, f, text, 1, 1, 1, -1);
    if (bold) textout_ex(mask, f, text, 2, 1, 1, -1);
    TextInk r;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            int p = getpixel(b, x - 1 + i, y - 1 + j);
            if (getpixel(mask, i, j) == 1) {
                r.ink.insert(p);
                continue;
            }
            bool touches = false;
            for (int dj = -1; dj <= 1; dj++)
                for (int di = -1; di <= 1; di++)
                    if (getpixel(mask, i + di, j + dj) == 1) touches = true;
            if (touches) r.background.insert(p);
        }
    }
    destroy_bitmap(mask);
    r.least_contrast = 21.0;
    for (int i : r.ink)
        for (int g : r.background) r.least_contrast = std::min(r.least_contrast, pixel_contrast(i, g, depth));
    return r;
}
