// The bevel painter: every style pixel by pixel, in the three modes.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "harness.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "state/state.h"

namespace {

// Letters of the pictures below:
//   K black  W white  L light grey  G grey  P pale grey  g table green  B bright green
//   . the pixel as it was before   s the face content moved one pixel (see `shift`)
struct Shift {
    int s, d, a, b;
};
struct StyleCase {
    const char *name;
    BevelStyle style;
    std::vector<std::string> art;
    Shift shift;  // a = 0: no face shift
};

const Shift NONE{0, 0, 0, 0};

// Bevels and frames on a 10 x 8 rectangle (W = 9, H = 7); radio buttons and
// check boxes on 13 x 13 (W = H = 12), the size they are always used at.
const std::vector<StyleCase> STYLES = {
    {"RaisedFrame",
     BEVEL_RAISED_FRAME,
     {"WWWWWWWWWK", "WPPPPPPPGK", "WP......GK", "WP......GK", "WP......GK", "WP......GK", "WGGGGGGGGK", "KKKKKKKKKK"},
     NONE},
    {"RaisedGreyButton",
     BEVEL_RAISED_BUTTON,
     {"WWWWWWWWWK", "WPPPPPPPGK", "WPLLLLLLGK", "WPLLLLLLGK", "WPLLLLLLGK", "WPLLLLLLGK", "WGGGGGGGGK", "KKKKKKKKKK"},
     NONE},
    {"SunkenFrame",
     BEVEL_SUNKEN_FRAME,
     {"KKKKKKKKKP", "KGGGGGGGWP", "KG......WP", "KG......WP", "KG......WP", "KG......WP", "KWWWWWWWWP", "PPPPPPPPPP"},
     NONE},
    {"PressContentAtThree",
     BEVEL_PRESSED,
     {"KKKKKKKKKP", "KGGGGGGGWP", "KG......WP", "KG......WP", "KG..ssssWP", "KG..ssssWP", "KWWWWWWWWP", "PPPPPPPPPP"},
     {3, 4, 4, 2}},
    {"ReleaseContentAtThree",
     BEVEL_RELEASED,
     {"WWWWWWWWWK", "WPPPPPPPGK", "WP......GK", "WP.ssss.GK", "WP.ssss.GK", "WP......GK", "WGGGGGGGGK", "KKKKKKKKKK"},
     {4, 3, 4, 2}},
    {"PressContentAtTwo",
     BEVEL_CLOSE_PRESSED,
     {"KKKKKKKKKP", "KGGGGGGGWP", "KG......WP", "KG.ssss.WP", "KG.ssss.WP", "KG......WP", "KWWWWWWWWP", "PPPPPPPPPP"},
     {2, 3, 4, 2}},
    {"ReleaseContentAtTwo",
     BEVEL_CLOSE_RELEASED,
     {"WWWWWWWWWK", "WPPPPPPPGK", "WPsssss.GK", "WPsssss.GK", "WPsssss.GK", "WP......GK", "WGGGGGGGGK", "KKKKKKKKKK"},
     {3, 2, 5, 3}},
    {"ThinRaised",
     BEVEL_THIN_RAISED,
     {"WWWWWWWWWG", "W........G", "W........G", "W........G", "W........G", "W........G", "W........G", "GGGGGGGGGG"},
     NONE},
    {"ThinSunkenPushedIn",
     BEVEL_THIN_SUNKEN,
     {"GGGGGGGGGW", "G........W", "G.ssssss.W", "G.ssssss.W", "G.ssssss.W", "G.ssssss.W", "G........W", "WWWWWWWWWW"},
     {1, 2, 6, 4}},
    {"Flat",
     BEVEL_FLAT,
     {"LLLLLLLLLL", "L........L", "L........L", "L........L", "L........L", "L........L", "L........L", "LLLLLLLLLL"},
     NONE},
    {"FlatContentBack",
     BEVEL_FLAT_BACK,
     {"LLLLLLLLLL", "Lsssssss.L", "Lsssssss.L", "Lsssssss.L", "Lsssssss.L", "Lsssssss.L", "L........L", "LLLLLLLLLL"},
     {2, 1, 7, 5}},
    {"GreenCellSunken",
     BEVEL_CELL_SUNKEN,
     {"KKKKKKKKKg", "KggggggggB", "KggggggggB", "KggggggggB", "KggggggggB", "KggggggggB", "KggggggggB", "KBBBBBBBBB"},
     NONE},
    {"GreenCellRaised",
     BEVEL_CELL_RAISED,
     {"BBBBBBBBBg", "BggggggggK", "BggggggggK", "BggggggggK", "BggggggggK", "BggggggggK", "BggggggggK", "BKKKKKKKKK"},
     NONE},
    {"RadioPressed",
     BEVEL_RADIO_PRESSED,
     {"LLLLGGGGLLLLL", "LLGGKKKKGGLLL", "LGKKLLLLKKWLL", "LGKLLLLLLPWLL", "GKLLLLLLLLPWL", "GKLLLLLLLLPWL",
      "GKLLLLLLLLPWL", "GKLLLLLLLLPWL", "LGKLLLLLLPWLL", "LGPPLLLLPPWLL", "LLWWPPPPWWLLL", "LLLLWWWWLLLLL",
      "LLLLLLLLLLLLL"},
     NONE},
    {"RadioSelected",
     BEVEL_RADIO_ON,
     {"LLLLGGGGLLLLL", "LLGGKKKKGGLLL", "LGKKWWWWKKWLL", "LGKWWWWWWPWLL", "GKWWWKKWWWPWL", "GKWWKKKKWWPWL",
      "GKWWKKKKWWPWL", "GKWWWKKWWWPWL", "LGKWWWWWWPWLL", "LGPPWWWWPPWLL", "LLWWPPPPWWLLL", "LLLLWWWWLLLLL",
      "LLLLLLLLLLLLL"},
     NONE},
    {"RadioNotSelected",
     BEVEL_RADIO_OFF,
     {"LLLLGGGGLLLLL", "LLGGKKKKGGLLL", "LGKKWWWWKKWLL", "LGKWWWWWWPWLL", "GKWWWWWWWWPWL", "GKWWWWWWWWPWL",
      "GKWWWWWWWWPWL", "GKWWWWWWWWPWL", "LGKWWWWWWPWLL", "LGPPWWWWPPWLL", "LLWWPPPPWWLLL", "LLLLWWWWLLLLL",
      "LLLLLLLLLLLLL"},
     NONE},
    {"CheckUnchecked",
     BEVEL_WHITE_FIELD,
     {"KKKKKKKKKKKKW", "KGGGGGGGGGGPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW",
      "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KGWWWWWWWWWPW", "KPPPPPPPPPPPW",
      "WWWWWWWWWWWWW"},
     NONE},
    {"CheckChecked",
     BEVEL_CHECK_TICKED,
     {"KKKKKKKKKKKKW", "KGGGGGGGGGGPW", "KGWWWWWWWWWPW", "KGWWWWWWWKWPW", "KGWWWWWWKKWPW", "KGWKWWWKKKWPW",
      "KGWKKWKKKWWPW", "KGWKKKKKWWWPW", "KGWWKKKWWWWPW", "KGWWWKWWWWWPW", "KGWWWWWWWWWPW", "KPPPPPPPPPPPW",
      "WWWWWWWWWWWWW"},
     NONE},
    {"CheckPressedUnchecked",
     BEVEL_CHECK_PRESSED,
     {"KKKKKKKKKKKKW", "KGGGGGGGGGGPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW",
      "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KGLLLLLLLLLPW", "KPPPPPPPPPPPW",
      "WWWWWWWWWWWWW"},
     NONE},
    {"CheckPressedChecked",
     BEVEL_CHECK_TICKED_PRESSED,
     {"KKKKKKKKKKKKW", "KGGGGGGGGGGPW", "KGLLLLLLLLLPW", "KGLLLLLLLKLPW", "KGLLLLLLKKLPW", "KGLKLLLKKKLPW",
      "KGLKKLKKKLLPW", "KGLKKKKKLLLPW", "KGLLKKKLLLLPW", "KGLLLKLLLLLPW", "KGLLLLLLLLLPW", "KPPPPPPPPPPPW",
      "WWWWWWWWWWWWW"},
     NONE},
};

// A different colour at every pixel, so a pixel moved or left out shows.
int pattern(int x, int y) { return makecol(30 + 7 * x, 20 + 9 * y, 200 - 3 * x); }

void fill_pattern(BITMAP *b, int ox, int oy, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) putpixel(b, ox + x, oy + y, pattern(x, y));
}

int letter_colour(char c)
{
    switch (c) {
    case 'K': return colour[COLOUR_BLACK];
    case 'W': return colour[COLOUR_WHITE];
    case 'L': return colour[COLOUR_FACE];
    case 'G': return colour[COLOUR_GREY];
    case 'P': return colour[COLOUR_PALE_GREY];
    case 'g': return colour[COLOUR_TABLE];
    case 'B': return colour[COLOUR_BRIGHT_GREEN];
    }
    return -1;
}

// What pixel (x, y) of the painted rectangle must hold, given the pattern underneath.
int expected_at(const StyleCase &c, int x, int y)
{
    char l = c.art[y][x];
    if (l == '.') return pattern(x, y);
    if (l == 's') return pattern(x - c.shift.d + c.shift.s, y - c.shift.d + c.shift.s);
    return letter_colour(l);
}

int mismatches(BITMAP *b, int ox, int oy, const StyleCase &c, std::string *first)
{
    int bad = 0;
    for (int y = 0; y < (int)c.art.size(); y++)
        for (int x = 0; x < (int)c.art[y].size(); x++)
            if (getpixel(b, ox + x, oy + y) != expected_at(c, x, y)) {
                if (!bad && first) *first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                bad++;
            }
    return bad;
}

struct ModeCase {
    StyleCase style;
    BevelMode mode;
};

std::vector<ModeCase> every_style_in_every_mode()
{
    std::vector<ModeCase> v;
    for (const StyleCase &c : STYLES)
        for (BevelMode m : {BEVEL_IN_PLACE, BEVEL_SCRATCH, BEVEL_COMPOSE}) v.push_back({c, m});
    return v;
}

std::string case_name(const ::testing::TestParamInfo<ModeCase> &i)
{
    const char *m = i.param.mode == BEVEL_IN_PLACE ? "InPlace" : i.param.mode == BEVEL_SCRATCH ? "Scratch" : "Compose";
    return std::string(m) + "_" + i.param.style.name;
}

class Bevel : public ::testing::TestWithParam<ModeCase> {
protected:
    static void SetUpTestSuite() { harness_boot('N', 24); }
    void SetUp() override
    {
        ASSERT_NE(harness_data(), nullptr);
        target = create_bitmap(60, 50);
        clear_to_color(target, BACKGROUND);
        // The pointer far from the rectangle: only the painting shows.
        mouse1.saved_x = 700;
        mouse1.saved_y = 500;
        w = (int)GetParam().style.art[0].size() - 1;
        h = (int)GetParam().style.art.size() - 1;
    }
    void TearDown() override { destroy_bitmap(target); }
    // Nothing outside the W+1 x H+1 rectangle is touched.
    void expect_target_outside_untouched()
    {
        EXPECT_EQ(getpixel(target, X1 - 1, Y1), BACKGROUND);
        EXPECT_EQ(getpixel(target, X1, Y1 - 1), BACKGROUND);
        EXPECT_EQ(getpixel(target, X1 + w + 1, Y1 + h), BACKGROUND);
        EXPECT_EQ(getpixel(target, X1 + w, Y1 + h + 1), BACKGROUND);
    }
    BITMAP *target = nullptr;
    int w = 0, h = 0;
    const int BACKGROUND = makecol(1, 2, 3);
    static const int X1 = 17, Y1 = 11;
};

TEST_P(Bevel, PaintsThePicture)
{
    const StyleCase &c = GetParam().style;
    std::string at;
    switch (GetParam().mode) {
    case BEVEL_IN_PLACE:
        // Repaints what the target shows; whatever temp held does not matter.
        fill_pattern(target, X1, Y1, w + 1, h + 1);
        clear_to_color(temp, makecol(9, 9, 9));
        paint_bevel(target, X1, Y1, X1 + w, Y1 + h, c.style, BEVEL_IN_PLACE);
        EXPECT_EQ(mismatches(target, X1, Y1, c, &at), 0) << "first wrong pixel " << at;
        expect_target_outside_untouched();
        break;
    case BEVEL_SCRATCH:
        // Paints over what temp holds and copies nothing.
        fill_pattern(temp, 0, 0, w + 1, h + 1);
        paint_bevel(target, X1, Y1, X1 + w, Y1 + h, c.style, BEVEL_SCRATCH);
        EXPECT_EQ(mismatches(temp, 0, 0, c, &at), 0) << "first wrong pixel " << at;
        EXPECT_EQ(getpixel(target, X1 + 2, Y1 + 2), BACKGROUND) << "the target is not touched";
        break;
    case BEVEL_COMPOSE:
        // Paints over what temp holds, then copies the rectangle.
        fill_pattern(temp, 0, 0, w + 1, h + 1);
        paint_bevel(target, X1, Y1, X1 + w, Y1 + h, c.style, BEVEL_COMPOSE);
        EXPECT_EQ(mismatches(temp, 0, 0, c, &at), 0) << "temp, first wrong pixel " << at;
        EXPECT_EQ(mismatches(target, X1, Y1, c, &at), 0) << "target, first wrong pixel " << at;
        expect_target_outside_untouched();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Bevel, ::testing::ValuesIn(every_style_in_every_mode()), case_name);

class BevelFaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness_boot('N', 24); }
    void SetUp() override
    {
        ASSERT_NE(harness_data(), nullptr);
        mouse1.saved_x = 700;
        mouse1.saved_y = 500;
    }
};

// A press and its release bring the face back where it started.
TEST_F(BevelFaces, ReleaseUndoesThePress)
{
    struct Pair {
        BevelStyle press, release;
        int inset;
    };
    const Pair pairs[] = {{BEVEL_PRESSED, BEVEL_RELEASED, 3}, {BEVEL_CLOSE_PRESSED, BEVEL_CLOSE_RELEASED, 2}};
    const int W = 40, H = 22;
    for (const Pair &p : pairs) {
        fill_pattern(temp, 0, 0, W + 1, H + 1);
        paint_bevel(dblbuffer, 0, 0, W, H, p.press, BEVEL_COMPOSE);
        paint_bevel(dblbuffer, 0, 0, W, H, p.release, BEVEL_COMPOSE);
        int bad = 0;
        for (int y = p.inset; y < p.inset + H - 5; y++)
            for (int x = p.inset; x < p.inset + W - 5; x++)
                if (getpixel(temp, x, y) != pattern(x, y)) bad++;
        EXPECT_EQ(bad, 0) << "styles " << p.press << " then " << p.release;
    }
}

// The hover frame comes and goes without disturbing the title text inside.
TEST_F(BevelFaces, OpenThenCloseMenuTitleRestoresTheText)
{
    const int W = 50, H = 16;
    fill_pattern(temp, 0, 0, W + 1, H + 1);
    paint_bevel(dblbuffer, 0, 0, W, H, BEVEL_THIN_SUNKEN, BEVEL_COMPOSE);
    paint_bevel(dblbuffer, 0, 0, W, H, BEVEL_FLAT_BACK, BEVEL_COMPOSE);
    int bad = 0;
    for (int y = 1; y < H - 2; y++)
        for (int x = 1; x < W - 2; x++)
            if (getpixel(temp, x, y) != pattern(x, y)) bad++;
    EXPECT_EQ(bad, 0);
}

// Every style paints its rectangle of temp and nothing beside or below it.
TEST_F(BevelFaces, EveryStyleKeepsToItsRectangleOfTemp)
{
    for (const StyleCase &c : STYLES) {
        SCOPED_TRACE(c.name);
        const int w = (int)c.art[0].size() - 1, h = (int)c.art.size() - 1;
        fill_pattern(temp, 0, 0, w + 8, h + 8);
        paint_bevel(dblbuffer, 0, 0, w, h, c.style, BEVEL_SCRATCH);
        int bad = 0;
        for (int y = 0; y < h + 8; y++)
            for (int x = 0; x < w + 8; x++)
                if ((x > w || y > h) && getpixel(temp, x, y) != pattern(x, y)) bad++;
        EXPECT_EQ(bad, 0);
    }
}

// Repainting under the pointer keeps the pointer on top and lets its
// save-under take the new face; the screen gets the whole face.
TEST_F(BevelFaces, FaceToScreenKeepsThePointerWholeWhenItOverlaps)
{
    const int back = makecol(1, 2, 3), marked = makecol(4, 5, 6);
    clear_to_color(dblbuffer, back);
    clear_to_color(screen, marked);
    // A plain 11 x 20 pointer: opaque white except a mask-coloured column 0.
    clear_to_color(mouse, colour[COLOUR_WHITE]);
    vline(mouse, 0, 0, 26, colour[COLOUR_MASK]);
    mouse1.cursor_w = 11;
    mouse1.cursor_h = 20;
    // Half over the button's right edge.
    const int x1 = 20, y1 = 30, x2 = 60, y2 = 52;
    mouse1.saved_x = 55;
    mouse1.saved_y = 40;
    clear_to_color(mouse_bg, back);
    // The pointer as the back buffer shows it.
    masked_blit(mouse, dblbuffer, 0, 0, mouse1.saved_x, mouse1.saved_y, 11, 20);

    paint_face_to_screen(x1, y1, x2, y2, BEVEL_RAISED_BUTTON);

    // Inside the button the pointer is drawn over the new face; its
    // transparent column shows the face.
    EXPECT_EQ(getpixel(dblbuffer, 57, 45), colour[COLOUR_WHITE]);
    EXPECT_EQ(getpixel(dblbuffer, 55, 45), colour[COLOUR_FACE]);
    // The save-under takes the new pixels where the pointer lies over the
    // button, and keeps the old ones outside it.
    EXPECT_EQ(getpixel(mouse_bg, 2, 5), colour[COLOUR_FACE]);   // (57, 45): face
    EXPECT_EQ(getpixel(mouse_bg, 4, 5), colour[COLOUR_GREY]);   // (59, 45): inner right edge
    EXPECT_EQ(getpixel(mouse_bg, 5, 5), colour[COLOUR_BLACK]);  // (60, 45): right edge
    EXPECT_EQ(getpixel(mouse_bg, 7, 5), back);                  // (62, 45): beyond the button
    EXPECT_EQ(getpixel(mouse_bg, 2, 13), back);                 // (57, 53): below it
    // Away from the pointer the button is painted as ever.
    EXPECT_EQ(getpixel(dblbuffer, 30, 40), colour[COLOUR_FACE]);
    EXPECT_EQ(getpixel(dblbuffer, x1, y1), colour[COLOUR_WHITE]);
    EXPECT_EQ(getpixel(dblbuffer, 58, 38), colour[COLOUR_FACE]);
    EXPECT_EQ(getpixel(dblbuffer, 63, 45), colour[COLOUR_WHITE]) << "the pointer outside the button stays";
    // The screen shows the face, both corners included, and nothing beside it.
    int bad = 0;
    for (int y = y1 - 1; y <= y2 + 1; y++)
        for (int x = x1 - 1; x <= x2 + 1; x++) {
            bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            int want = inside ? getpixel(dblbuffer, x, y) : marked;
            if (getpixel(screen, x, y) != want) bad++;
        }
    EXPECT_EQ(bad, 0) << "screen pixels wrong around the face";
}

// In place the painter paints the scene alone: a pointer over the rectangle
// is neither merged in nor told of the new face.
TEST_F(BevelFaces, InPlaceModeLeavesThePointerAlone)
{
    BITMAP *target = create_bitmap(100, 100);
    const int back = makecol(1, 2, 3), under = makecol(7, 8, 9);
    clear_to_color(target, back);
    clear_to_color(mouse, colour[COLOUR_WHITE]);
    mouse1.cursor_w = 11;
    mouse1.cursor_h = 20;
    mouse1.saved_x = 30;
    mouse1.saved_y = 35;
    clear_to_color(mouse_bg, under);
    paint_bevel(target, 20, 30, 60, 52, BEVEL_RAISED_BUTTON, BEVEL_IN_PLACE);
    EXPECT_EQ(getpixel(target, 35, 40), colour[COLOUR_FACE]);
    EXPECT_EQ(getpixel(mouse_bg, 5, 5), under);
    destroy_bitmap(target);
}

}  // namespace
