/*
 * Paints the faces and edges of widgets in the scratch bitmap temp, with the face's top-left
 * corner at (0, 0). paint_bevel uses the mode to decide whether the target is copied into temp
 * first and whether the result is copied back, while paint_style picks the drawing steps for the
 * style. paint_face_to_screen wraps this for a visible widget: it loads temp from the back buffer,
 * takes the pointer out, paints, puts the pointer back and copies the result out. Styles that
 * shift the content overwrite buffer too, so callers must not keep anything in either bitmap
 * across a call.
 */
#include "render/bevel.h"

#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "state/state.h"

namespace {

// Every style paints in temp at (0, 0); w and h are the far corner (x2 - x1, y2 - y1).
struct Face {
    // These are the last coordinates, not sizes: x1 = 10 and x2 = 29 give w = 19 for 20 pixel
    // columns, hence the + 1 in the copies.
    int w, h;
};

const int BLACK = 0;

// Outer and inner edge pairs shared by the bevels and the check-box frame.
void outer_bottom_right(const Face &f, int c)
{
    line(temp, 0, f.h, f.w, f.h, c);
    line(temp, f.w, f.h, f.w, 0, c);
}

void inner_bottom_right(const Face &f, int c)
{
    line(temp, 1, f.h - 1, f.w - 1, f.h - 1, c);
    line(temp, f.w - 1, f.h - 1, f.w - 1, 1, c);
}

// Stops one pixel short of the far ends, so the corners (0, h) and (w, 0) belong to the
// bottom-right pair and the two pairs can be drawn in either order. The inner pairs divide their
// corners the same way.
void outer_left_top(const Face &f, int c)
{
    line(temp, 0, 0, 0, f.h - 1, c);
    line(temp, 0, 0, f.w - 1, 0, c);
}

void inner_left_top(const Face &f, int c)
{
    line(temp, 1, 1, 1, f.h - 2, c);
    line(temp, 1, 1, f.w - 2, 1, c);
}

void raised_bevel(const Face &f)
{
    outer_bottom_right(f, BLACK);
    inner_bottom_right(f, colour[COLOUR_GREY]);
    outer_left_top(f, colour[COLOUR_WHITE]);
    inner_left_top(f, colour[COLOUR_PALE_GREY]);
}

// Swaps light and dark sides against raised_bevel. Both touch only the two outermost pixels on
// each side, so the face inside stays as temp held it.
void sunken_bevel(const Face &f)
{
    outer_bottom_right(f, colour[COLOUR_PALE_GREY]);
    inner_bottom_right(f, colour[COLOUR_WHITE]);
    outer_left_top(f, BLACK);
    inner_left_top(f, colour[COLOUR_GREY]);
}

// Moves the face content one pixel in or out: the whole rectangle goes to
// buffer, and the a x b block at (s, s) comes back to (d, d).
void face_shift(const Face &f, int s, int d, int a, int b)
{
    // The copy in buffer lets the block be read from unmoved pixels. Pixels of temp outside the
    // destination block keep what they had.
    blit(temp, buffer, 0, 0, 0, 0, f.w + 1, f.h + 1);
    blit(buffer, temp, s, s, d, d, a, b);
}

// The ring has fixed coordinates, 0 to 11 both ways; f only sets how much background is filled
// around it.
void radio_picture(const Face &f, BevelStyle style)
{
    rectfill(temp, 0, 0, f.w, f.h, colour[COLOUR_FACE]);
    // Must come before the segments, which cover the corners of this white square and leave a
    // round field. The pressed style skips it and keeps the face colour inside.
    if (style == BEVEL_RADIO_ON || style == BEVEL_RADIO_OFF) rectfill(temp, 2, 2, 9, 9, colour[COLOUR_WHITE]);

    struct Seg {
        int x1, y1, x2, y2;
    };
    static const Seg grey[] = {{4, 0, 7, 0}, {2, 1, 3, 1}, {8, 1, 9, 1}, {0, 4, 0, 7}, {1, 2, 1, 3}, {1, 8, 1, 9}};
    static const Seg black[] = {{4, 1, 7, 1}, {2, 2, 3, 2}, {8, 2, 9, 2}, {1, 4, 1, 7}, {2, 3, 2, 3}, {2, 8, 2, 8}};
    static const Seg pale[] = {{4, 10, 7, 10}, {2, 9, 3, 9}, {8, 9, 9, 9}, {10, 4, 10, 7}, {9, 3, 9, 3}, {9, 8, 9, 8}};
    static const Seg white[] = {{4, 11, 7, 11}, {2, 10, 3, 10}, {8, 10, 9, 10},
                                {11, 4, 11, 7}, {10, 2, 10, 3}, {10, 8, 10, 9}};
    for (const Seg &s : grey) line(temp, s.x1, s.y1, s.x2, s.y2, colour[COLOUR_GREY]);
    for (const Seg &s : black) line(temp, s.x1, s.y1, s.x2, s.y2, BLACK);
    for (const Seg &s : pale) line(temp, s.x1, s.y1, s.x2, s.y2, colour[COLOUR_PALE_GREY]);
    for (const Seg &s : white) line(temp, s.x1, s.y1, s.x2, s.y2, colour[COLOUR_WHITE]);

    // Each outline is two pixels thick one way and so has no hole; together they make a solid 4 x
    // 4 dot without its corners.
    if (style == BEVEL_RADIO_ON) {
        rect(temp, 5, 4, 6, 7, BLACK);
        rect(temp, 4, 5, 7, 6, BLACK);
    }
}

// Like the sunken bevel, but with the two light colours on the right and bottom swapped and the
// inside filled white.
void check_frame(const Face &f)
{
    rectfill(temp, 2, 2, f.w - 2, f.h - 2, colour[COLOUR_WHITE]);
    outer_bottom_right(f, colour[COLOUR_WHITE]);
    inner_bottom_right(f, colour[COLOUR_PALE_GREY]);
    outer_left_top(f, BLACK);
    inner_left_top(f, colour[COLOUR_GREY]);
}

// Three copies of one stroke, each a pixel apart vertically, give the tick its thickness. The
// coordinates are fixed, so it sits near the top-left corner whatever the size of the face.
void check_mark()
{
    line(temp, 3, 7, 5, 9, BLACK);
    line(temp, 3, 6, 5, 8, BLACK);
    line(temp, 3, 5, 6, 8, BLACK);
    line(temp, 6, 6, 9, 3, BLACK);
    line(temp, 6, 7, 9, 4, BLACK);
    line(temp, 6, 8, 9, 5, BLACK);
}

// The edge is one pixel wide, and its two colours are swapped to turn sunken into raised. Neither
// pair reaches (w, 0), which keeps the table colour.
void green_cell(const Face &f, int bottom_right, int left_top)
{
    rectfill(temp, 0, 0, f.w, f.h, colour[COLOUR_TABLE]);
    line(temp, 1, f.h, f.w, f.h, bottom_right);
    line(temp, f.w, 1, f.w, f.h, bottom_right);
    line(temp, 0, 0, 0, f.h, left_top);
    line(temp, 0, 0, f.w - 1, 0, left_top);
}

void paint_style(const Face &f, BevelStyle style)
{
    switch (style) {
    case BEVEL_RAISED_FRAME: raised_bevel(f); break;
    case BEVEL_RAISED_BUTTON:
        rectfill(temp, 2, 2, f.w - 2, f.h - 2, colour[COLOUR_FACE]);
        raised_bevel(f);
        break;
    case BEVEL_PRESSED:
        // With w = 69 the block is 64 wide: columns 3 to 66 move to 4 to 67, ending just inside
        // the two-pixel edge at 68 and 69.
        face_shift(f, 3, 4, f.w - 5, f.h - 5);
        sunken_bevel(f);
        break;
    case BEVEL_RELEASED:
        face_shift(f, 4, 3, f.w - 5, f.h - 5);
        raised_bevel(f);
        break;
    case BEVEL_CLOSE_PRESSED:
        face_shift(f, 2, 3, f.w - 5, f.h - 5);
        sunken_bevel(f);
        break;
    case BEVEL_CLOSE_RELEASED:
        // One pixel wider than the press. With w = 13 the press moves columns 2 to 9 to 3 to 10;
        // this moves 3 to 11 back to 2 to 10, so column 10 is refilled from column 11, which the
        // press left alone.
        face_shift(f, 3, 2, f.w - 4, f.h - 4);
        raised_bevel(f);
        break;
    case BEVEL_SUNKEN_FRAME: sunken_bevel(f); break;
    case BEVEL_THIN_RAISED:
        outer_bottom_right(f, colour[COLOUR_GREY]);
        outer_left_top(f, colour[COLOUR_WHITE]);
        break;
    case BEVEL_THIN_SUNKEN:
        face_shift(f, 1, 2, f.w - 3, f.h - 3);
        outer_bottom_right(f, colour[COLOUR_WHITE]);
        outer_left_top(f, colour[COLOUR_GREY]);
        break;
    case BEVEL_FLAT: rect(temp, 0, 0, f.w, f.h, colour[COLOUR_FACE]); break;
    case BEVEL_FLAT_BACK:
        face_shift(f, 2, 1, f.w - 2, f.h - 2);
        // Wipes the one-pixel frame with the face colour; the content inside is not touched.
        rect(temp, 0, 0, f.w, f.h, colour[COLOUR_FACE]);
        break;
    case BEVEL_RADIO_PRESSED:
    case BEVEL_RADIO_ON:
    case BEVEL_RADIO_OFF: radio_picture(f, style); break;
    case BEVEL_WHITE_FIELD: check_frame(f); break;
    case BEVEL_CHECK_TICKED:
        check_frame(f);
        check_mark();
        break;
    case BEVEL_CHECK_PRESSED:
        check_frame(f);
        // Fixed bounds that match the inside of a box with w = h = 12, where f.w - 2 is 10. In the
        // ticked case the fill has to precede the mark, or it would cover it.
        rectfill(temp, 2, 2, 10, 10, colour[COLOUR_FACE]);
        break;
    case BEVEL_CHECK_TICKED_PRESSED:
        check_frame(f);
        rectfill(temp, 2, 2, 10, 10, colour[COLOUR_FACE]);
        check_mark();
        break;
    case BEVEL_CELL_SUNKEN: green_cell(f, colour[COLOUR_BRIGHT_GREEN], colour[COLOUR_BLACK]); break;
    case BEVEL_CELL_RAISED: green_cell(f, colour[COLOUR_BLACK], colour[COLOUR_BRIGHT_GREEN]); break;
    default: break;
    }
}

}  // namespace

void paint_bevel(BITMAP *target, int x1, int y1, int x2, int y2, BevelStyle style, BevelMode mode)
{
    Face f{x2 - x1, y2 - y1};
    if (mode == BEVEL_IN_PLACE) {
        // Needed because the frame styles draw only edges and the press styles move what is
        // already there; without it they would return old scratch content to the target.
        blit(target, temp, x1, y1, 0, 0, f.w + 1, f.h + 1);
        paint_style(f, style);
        blit(temp, target, 0, 0, x1, y1, f.w + 1, f.h + 1);
    } else if (mode == BEVEL_SCRATCH) {
        paint_style(f, style);
    } else {
        paint_style(f, style);
        blit(temp, target, 0, 0, x1, y1, f.w + 1, f.h + 1);
    }
}

void paint_face_to_screen(int x1, int y1, int x2, int y2, BevelStyle style)
{
    // Sizes here, unlike the far corner in Face.
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // Painted in temp, which stands for the screen's (x1, y1): the styles
    // that leave the face alone start from the scene without the pointer.
    blit(dblbuffer, temp, x1, y1, 0, 0, w, h);
    // Has to precede the painting, as a style that shifts the face would otherwise move the
    // pointer's pixels along with it.
    pointer_off(temp, x1, y1, w, h, x1, y1);
    paint_bevel(temp, x1, y1, x2, y2, style, BEVEL_SCRATCH);
    pointer_on(temp, x1, y1, w, h, x1, y1);
    blit(temp, dblbuffer, 0, 0, x1, y1, w, h);
    blit(dblbuffer, screen, x1, y1, x1, y1, w, h);
}
