// Small pixel-art toolkit shared by the drawing code of the data file.
#ifndef TARNIVELO_TOOLS_PIXELS_H
#define TARNIVELO_TOOLS_PIXELS_H

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "datwriter.h"

struct BITMAP;

namespace px {

// A 24-bit pixel value.
int rgb(int r, int g, int b);

// A one-bit shape; bits is w*h, row by row.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> bits;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[y * w + x]; }
    void set(int x, int y, bool v = true)
    {
        if (x >= 0 && y >= 0 && x < w && y < h) bits[y * w + x] = v;
    }
};

Mask make_mask(int w, int h);
// From rows of text: any character other than '.' and ' ' is ink.
Mask from_art(std::initializer_list<const char *> rows);
// Samples inside(u, v) over a w x h box, u and v in [-1, 1], 8x8 per pixel.
// The left half is mirrored onto the right so the shape is exactly symmetric.
Mask sample_symmetric(int w, int h, const std::function<bool(double, double)> &inside);
Mask turned(const Mask &m);    // rotated by 180 degrees
Mask mirrored(const Mask &m);  // left-right
// Pixels of the shape that touch the outside (4-neighbours).
Mask outline(const Mask &m);

void stamp(BITMAP *bmp, const Mask &m, int x, int y, int colour);
// Copies src into dst at (x, y) rotated by 180 degrees.
void blit_turned(BITMAP *src, BITMAP *dst, int x, int y);

// Pixel art with a palette: each character of `rows` is looked up in
// `keys`; its index picks the colour from `colours`. Unknown characters
// are left unpainted.
void paint_art(BITMAP *bmp, int x, int y, const std::vector<std::string> &rows, const std::string &keys,
               const std::vector<int> &colours, bool mirror = false);

// Text in a baked font range, each pixel drawn as a scale x scale block.
void text(BITMAP *bmp, const datw::FontRange &f, int x, int y, int colour, const std::string &s, int scale = 1);
int text_width(const datw::FontRange &f, const std::string &s);

}  // namespace px

#endif
