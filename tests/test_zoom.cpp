// Zoom: the factor that fits the desktop, the command line and the options
// file's key, and the present step that scales what changed to the window.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "render/bitmaps.h"
#include "render/zoom.h"
#include "shell/cmdline.h"
#include "state/options_file.h"

namespace {

const int GAME_W = 648, GAME_H = 520;

TEST(AutoZoom, LargestHalfStepThatFits)
{
    struct Case {
        int w, h, steps;
    } cases[] = {
        {1920, 1080, 3},                                  // 972 x 780
        {2560, 1440, 4},                                  // 1296 x 1040; 2.5x is 1300 tall, over 90 %
        {3840, 2160, 7},                                  // 2268 x 1820
        {1366, 768, 2},  {800, 600, 2},   {640, 480, 2},  // smaller than the window: still 1x
        {1296, 1156, 4},                                  // 1040 is exactly 90 % of 1156 (rounded up)
        {1296, 1155, 3},                                  // one row short of that: 1.5x
        {971, 2000, 2},                                   // the width does not fit 1.5 times
        {5120, 2880, 8}, {7680, 4320, 8},                 // never above 4x
        {2592, 2312, 8}, {2591, 2312, 7}, {2592, 2311, 7}, {3840, 1600, 5},  // an ultra-wide: the height decides
        {0, 0, 2},       {-1, -1, 2},
    };
    for (const Case &c : cases) EXPECT_EQ(auto_zoom_steps(c.w, c.h, GAME_W, GAME_H), c.steps) << c.w << "x" << c.h;
}

// A chosen zoom is lowered only as far as the whole desktop needs.
TEST(AutoZoom, ChosenZoomLoweredToTheDesktop)
{
    struct Case {
        int wanted, w, h, steps;
    } cases[] = {
        {6, 2560, 1440, 5},  // 3x is 1560 tall: 2.5x (1300) fits
        {8, 3840, 2160, 8},  // 2592 x 2080 fits
        {5, 2560, 1440, 5},  // 1300 of 1440: the 90 % rule is auto's alone
        {4, 1024, 768, 2},  {3, 972, 780, 3}, {3, 971, 780, 2}, {8, 640, 480, 2},  // smaller than 1x: 1x stays
        {2, 0, 0, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitting_zoom_steps(c.wanted, c.w, c.h, GAME_W, GAME_H), c.steps)
            << c.wanted << " on " << c.w << "x" << c.h;
}

TEST(CommandLine, ZoomValues)
{
    struct Case {
        const char *text;
        int zoom;
    } cases[] = {
        {"1", 2},
        {"1.5", 3},
        {"2", 4},
        {"2.5", 5},
        {"3", 6},
        {"3.5", 7},
        {"4", 8},
        {"2.0", 4},
        {"auto", ZOOM_AUTO},
        {"0", ZOOM_UNSET},
        {"0.5", ZOOM_UNSET},
        {"4.5", ZOOM_UNSET},
        {"5", ZOOM_UNSET},
        {"-2", ZOOM_UNSET},
        {"", ZOOM_UNSET},
        {"2x", ZOOM_UNSET},
        {"1.25", ZOOM_UNSET},
        {"1.", ZOOM_UNSET},
        {"AUTO", ZOOM_UNSET},
        {" 2", 4},
        {"99999999999999999999", ZOOM_UNSET},
        {nullptr, ZOOM_UNSET},
    };
    for (const Case &c : cases) EXPECT_EQ(parse_zoom_value(c.text), c.zoom) << (c.text ? c.text : "(none)");
}

struct Parsed {
    CommandLine c;
    std::string out;
};

Parsed parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "tarnivelo");
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    Parsed p{parse_command_line((int)args.size(), argv.data()), ""};
    p.out = testing::internal::GetCapturedStdout();
    return p;
}

TEST(CommandLine, Options)
{
    struct Case {
        std::vector<std::string> args;
        int zoom;
        bool help;
        const char *says;  // in the output; nullptr: prints nothing
    } cases[] = {
        {{}, ZOOM_UNSET, false, nullptr},
        {{"--zoom", "2"}, 4, false, nullptr},
        {{"--zoom", "1.5"}, 3, false, nullptr},
        {{"--zoom=3"}, 6, false, nullptr},
        {{"--zoom=3.5"}, 7, false, nullptr},
        {{"--zoom", "auto"}, ZOOM_AUTO, false, nullptr},
        {{"--zoom", "2", "--zoom", "4"}, 8, false, nullptr},
        {{"--zoom", "7"}, ZOOM_UNSET, false, "BAD ZOOM \"7\""},
        {{"--zoom=big"}, ZOOM_UNSET, false, "BAD ZOOM \"big\""},
        {{"--zoom"}, ZOOM_UNSET, false, "BAD ZOOM \"\""},
        {{"--zoom", "3", "--zoom", "0"}, 6, false, "BAD ZOOM \"0\""},  // a bad one keeps the good one before it
        {{"--zoom", "--help"}, ZOOM_UNSET, true, "Usage: tarnivelo"},  // the option is no value
        {{"--zoom", "-h"}, ZOOM_UNSET, true, "Usage: tarnivelo"},
        {{"--frobnicate"}, ZOOM_UNSET, false, "UNKNOWN OPTION \"--frobnicate\""},
        {{"-z", "2"}, ZOOM_UNSET, false, "UNKNOWN OPTION \"2\""},
        {{"--help"}, ZOOM_UNSET, true, "Usage: tarnivelo [--zoom N] [--replay FILE] [--help]"},
        {{"--zoom", "2", "-h"}, 4, true, "--zoom N"},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const std::string &a : c.args) line += a + " ";
        Parsed p = parse(c.args);
        EXPECT_EQ(p.c.zoom, c.zoom) << line;
        EXPECT_EQ(p.c.help, c.help) << line;
        if (c.says)
            EXPECT_NE(p.out.find(c.says), std::string::npos) << line << "printed: " << p.out;
        else
            EXPECT_EQ(p.out, "") << line;
    }
}

std::string file_text(const char *path)
{
    std::string text;
    if (FILE *f = fopen(path, "rb")) {
        for (int c; (c = fgetc(f)) != EOF;) text += char(c);
        fclose(f);
    }
    return text;
}

TEST(OptionsFile, ZoomKey)
{
    struct Case {
        const char *text;  // nullptr: no file
        int zoom;
        const char *says;  // in the report; nullptr: nothing printed
    } cases[] = {
        {nullptr, ZOOM_AUTO, nullptr},
        {"", ZOOM_AUTO, nullptr},
        {"[options]\n", ZOOM_AUTO, nullptr},
        {"[options]\nzoom = 2\n", 4, nullptr},  // a file of the whole steps' days: still 2x
        {"[options]\nzoom = 1.5\n", 3, nullptr},
        {"[options]\nzoom = 3.5\r\n", 7, nullptr},
        {"[options]\nzoom=auto\n", ZOOM_AUTO, nullptr},
        {"[options]\nwarn_unwinnable = 1\nzoom = 4\n", 8, nullptr},
        {"[other]\nzoom = 2\n", ZOOM_AUTO, nullptr},
        {"[options]\nzoom = 9\n", ZOOM_AUTO, "is not auto or 1 to 4 in half steps, auto taken"},
        {"[options]\nzoom = 0\n", ZOOM_AUTO, "is not auto or 1 to 4 in half steps, auto taken"},  // auto is a word
        {"[options]\nzoom = 2.7\n", ZOOM_AUTO, "is not auto or 1 to 4 in half steps, auto taken"},
        {"[options]\nzoom = two\n", ZOOM_AUTO, "is not auto or 1 to 4 in half steps, auto taken"},
        {"[options]\nzoom = Auto\n", ZOOM_AUTO, "is not auto or 1 to 4 in half steps, auto taken"},
        {"[options]\nzoom =\n", ZOOM_AUTO, "1 unreadable line"},
        {"\x01\xff\xfe garbage \n[options\nzoom", ZOOM_AUTO, "unreadable line"},
    };
    for (const Case &c : cases) {
        const char *shown = c.text ? c.text : "(no file)";
        ASSERT_NE(harness_start(), nullptr);
        if (c.text) {
            FILE *f = fopen(OPTIONS_FILE, "wb");
            ASSERT_NE(f, nullptr);
            fputs(c.text, f);
            fclose(f);
        }
        testing::internal::CaptureStdout();
        load_options_file();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(option_value(OPTION_ZOOM), c.zoom) << shown;
        if (c.says) {
            EXPECT_NE(out.find("OPTIONS FILE tarnivelo.cfg IS DAMAGED"), std::string::npos) << shown << out;
            EXPECT_NE(out.find(c.says), std::string::npos) << shown << " printed: " << out;
        } else {
            EXPECT_EQ(out, "") << shown;
        }
    }
}

TEST(OptionsFile, ZoomRangeIsTheCommandLines)
{
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].high, ZOOM_STEP_MAX);
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].low, ZOOM_AUTO);
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].fallback, ZOOM_AUTO);
}

// Another option's change writes the file anew: the zoom the player wrote stays.
TEST(OptionsFile, ZoomKeptWhenAnotherOptionIsSaved)
{
    for (const char *zoom : {"3", "1.5", "auto"}) {
        ASSERT_NE(harness_start(), nullptr);
        FILE *f = fopen(OPTIONS_FILE, "wb");
        ASSERT_NE(f, nullptr);
        fprintf(f, "[options]\nzoom = %s\n", zoom);
        fclose(f);
        load_options_file();
        ASSERT_TRUE(set_option(OPTION_WARN_UNWINNABLE, 0));
        EXPECT_NE(file_text(OPTIONS_FILE).find(std::string("zoom = ") + zoom), std::string::npos)
            << file_text(OPTIONS_FILE);
        reset_options();
        testing::internal::CaptureStdout();
        load_options_file();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(option_value(OPTION_ZOOM), parse_zoom_value(zoom));
    }
}

// The option keeps half steps and the file writes them as the factor.
TEST(OptionsFile, ZoomWrittenAsTheFactor)
{
    struct Case {
        int steps;
        const char *text;
    } cases[] = {{0, "auto"}, {2, "1"},   {3, "1.5"}, {4, "2"}, {5, "2.5"},
                 {6, "3"},    {7, "3.5"}, {8, "4"},   {1, "1"},  // no half of 1x: raised to 1x
                 {9, "4"}};
    for (const Case &c : cases) {
        ASSERT_NE(harness_start(), nullptr);
        ASSERT_TRUE(set_option(OPTION_ZOOM, c.steps));
        EXPECT_NE(file_text(OPTIONS_FILE).find(std::string("zoom = ") + c.text + "\n"), std::string::npos)
            << c.steps << ": " << file_text(OPTIONS_FILE);
        const int kept = option_value(OPTION_ZOOM);
        reset_options();
        load_options_file();
        EXPECT_EQ(option_value(OPTION_ZOOM), kept) << c.text;
        EXPECT_EQ(parse_zoom_value(c.text), kept) << c.text;
    }
}

// Every window pixel equals the game pixel whose k x k block it lies in.
int block_mismatches(BITMAP *window, BITMAP *game, int k)
{
    int bad = 0;
    for (int y = 0; y < window->h; y++)
        for (int x = 0; x < window->w; x++)
            if (getpixel(window, x, y) != getpixel(game, x / k, y / k)) bad++;
    return bad;
}

class Present : public ::testing::TestWithParam<int> {
protected:
    BITMAP *window = nullptr;
    void TearDown() override
    {
        zoom_end();
        // `screen` is the window again; the harness replaces it at its next start.
    }
};

// Draws of every kind and size between presents, at each colour depth: a
// single pixel at each corner, a change in one byte of one pixel, a
// rectangle, text, a whole-picture clear.
TEST_P(Present, WindowIsTheBlockScaledPicture)
{
    const int depth = GetParam();
    ASSERT_NE(harness_start(depth, GAME_W, GAME_H), nullptr);
    const int k = 3;
    window = create_bitmap(GAME_W * k, GAME_H * k);
    ASSERT_TRUE(zoom_begin(window, 2 * k));
    ASSERT_EQ(zoom_steps(), 2 * k);
    ASSERT_EQ(zoom_window(), window);
    ASSERT_NE(screen, window);
    EXPECT_EQ(screen->w, GAME_W);
    EXPECT_EQ(screen->h, GAME_H);
    EXPECT_EQ(screen_width(), GAME_W);
    EXPECT_EQ(screen_height(), GAME_H);

    const int grey = makecol(90, 90, 90);
    const int near_grey = depth == 8 ? makecol(255, 0, 0) : makecol(90, 90, 91);  // the blue byte alone
    std::vector<std::pair<const char *, std::function<void()>>> draws = {
        {"clear", [&] { clear_to_color(screen, makecol(0, 120, 0)); }},
        {"top left pixel", [&] { putpixel(screen, 0, 0, makecol(255, 255, 255)); }},
        {"bottom right pixel", [&] { putpixel(screen, GAME_W - 1, GAME_H - 1, makecol(255, 0, 0)); }},
        {"top right pixel", [&] { putpixel(screen, GAME_W - 1, 0, makecol(0, 0, 255)); }},
        {"rectangle", [&] { rectfill(screen, 100, 50, 170, 145, grey); }},
        {"one byte of one pixel", [&] { putpixel(screen, 170, 145, near_grey); }},
        {"text", [&] { textout_ex(screen, font, "Tarnivelo", 300, 300, makecol(0, 0, 0), -1); }},
        {"two far apart",
         [&] {
             putpixel(screen, 3, 400, grey);
             putpixel(screen, 640, 401, grey);
         }},
        {"nothing", [] {}},
        {"whole picture again", [&] { clear_to_color(screen, makecol(192, 192, 192)); }},
    };
    for (auto &d : draws) {
        d.second();
        zoom_present();
        ASSERT_EQ(block_mismatches(window, screen, k), 0) << "after " << d.first << " at depth " << depth;
    }
}

// draw_sprite writes a memory bitmap's rows without asking it: the full
// comparison every ZOOM_FULL_CHECK_EVERY presents still brings it to the window.
TEST_P(Present, RowsWrittenUnseenReachTheWindowSoon)
{
    const int depth = GetParam();
    ASSERT_NE(harness_start(depth, GAME_W, GAME_H), nullptr);
    window = create_bitmap(GAME_W * 2, GAME_H * 2);
    ASSERT_TRUE(zoom_begin(window, 4));
    BITMAP *sprite = create_bitmap(40, 30);
    clear_to_color(sprite, makecol(200, 10, 10));
    draw_sprite(screen, sprite, 600, 490);
    for (unsigned i = 0; i < ZOOM_FULL_CHECK_EVERY; i++) zoom_present();
    EXPECT_EQ(block_mismatches(window, screen, 2), 0);
    destroy_bitmap(sprite);
}

INSTANTIATE_TEST_SUITE_P(Depths, Present, ::testing::Values(8, 15, 16, 24, 32));

// The window pixel holding the centre of game pixel g's footprint at a step.
int centre_of(int g, int steps) { return (2 * g + 1) * steps / 4; }

// Game pixels whose footprints window pixel w touches: [first, last].
void touched(int w, int steps, int &first, int &last)
{
    first = 2 * w / steps;
    last = (2 * (w + 1) + steps - 1) / steps - 1;
}

struct Contract {
    int centre_bad = 0;  // centre pixels not the game pixel's own colour
    int range_bad = 0;   // window pixels outside the colours their square covers
};

// The pixel's bytes (24 and 32 bits: one a channel, in any order).
const uint8_t *bytes_at(BITMAP *b, int x, int y, int bpp) { return b->line[y] + ptrdiff_t(x) * bpp; }

// `with_range`: also every window pixel against the colours its square
// covers (24 and 32 bits), the slower half of the check.
Contract check_contract(BITMAP *window, BITMAP *game, int steps, int ox = 0, int oy = 0, bool with_range = true)
{
    Contract c;
    for (int y = 0; y < game->h; y++)
        for (int x = 0; x < game->w; x++)
            if (getpixel(window, ox + centre_of(x, steps), oy + centre_of(y, steps)) != getpixel(game, x, y))
                c.centre_bad++;
    const int depth = bitmap_color_depth(game);
    if (!with_range || depth < 24) return c;
    // A 24-bit game may be shown in a 32-bit window: the channels' bytes
    // stand in the same order in both.
    const int bpp = depth / 8, window_bpp = bitmap_color_depth(window) / 8;
    const int sw = game->w * steps / 2, sh = game->h * steps / 2;
    for (int y = 0; y < sh; y++) {
        int y0, y1;
        touched(y, steps, y0, y1);
        for (int x = 0; x < sw; x++) {
            int x0, x1;
            touched(x, steps, x0, x1);
            const uint8_t *p = bytes_at(window, ox + x, oy + y, window_bpp);
            for (int ch = 0; ch < 3; ch++) {
                int lo = 255, hi = 0;
                for (int gy = y0; gy <= y1; gy++)
                    for (int gx = x0; gx <= x1; gx++) {
                        const int v = bytes_at(game, gx, gy, bpp)[ch];
                        lo = v < lo ? v : lo;
                        hi = v > hi ? v : hi;
                    }
                if (p[ch] < lo || p[ch] > hi) {
                    c.range_bad++;
                    break;
                }
            }
        }
    }
    return c;
}

// Half steps, the game's depth and the window's (0: the game's).
class Steps : public ::testing::TestWithParam<std::tuple<int, int, int>> {
protected:
    void TearDown() override { zoom_end(); }
};

// At every step and depth, through presents of whole pictures and of small
// changes at odd places: each game pixel's footprint centre shows its exact
// colour, and every window pixel lies within the colours its square covers
// (a blend of neighbours, never a colour from elsewhere).
TEST_P(Steps, CentreOfEachFootprintIsTheGamePixel)
{
    const int steps = std::get<0>(GetParam()), depth = std::get<1>(GetParam());
    const int window_depth = std::get<2>(GetParam()) ? std::get<2>(GetParam()) : depth;
    ASSERT_NE(harness_start(depth, GAME_W, GAME_H), nullptr);
    BITMAP *window = create_bitmap_ex(window_depth, GAME_W * steps / 2, GAME_H * steps / 2);
    ASSERT_TRUE(zoom_begin(window, steps, GAME_W, GAME_H, depth));
    EXPECT_EQ(zoomed(), steps > ZOOM_STEP_1X || window_depth != depth);
    if (!zoomed()) return;
    EXPECT_EQ(bitmap_color_depth(screen), depth);
    srand(steps * 100 + depth);
    std::vector<std::pair<const char *, std::function<void()>>> draws = {
        {"noise",
         [&] {
             for (int y = 0; y < GAME_H; y++)
                 for (int x = 0; x < GAME_W; x++)
                     putpixel(screen, x, y, makecol(rand() % 256, rand() % 256, rand() % 256));
         }},
        {"odd pixel", [&] { putpixel(screen, 101, 77, makecol(255, 255, 255)); }},
        {"even pixel", [&] { putpixel(screen, 300, 300, makecol(0, 0, 0)); }},
        {"last pixel", [&] { putpixel(screen, GAME_W - 1, GAME_H - 1, makecol(255, 0, 0)); }},
        {"text at odd place",
         [&] { textout_ex(screen, font, "Q J 10", 301, 151, makecol(0, 0, 0), makecol(255, 255, 255)); }},
        {"odd rectangle", [&] { rectfill(screen, 11, 13, 46, 98, makecol(0, 120, 0)); }},
    };
    for (auto &d : draws) {
        d.second();
        zoom_present();
        // The whole picture once, then where a glyph's edges fall on odd pixels.
        const bool with_range = d.first == std::string("noise") || d.first == std::string("text at odd place");
        const Contract c = check_contract(window, screen, steps, 0, 0, with_range);
        ASSERT_EQ(c.centre_bad, 0) << d.first << " at " << steps << " half steps, depth " << depth;
        ASSERT_EQ(c.range_bad, 0) << d.first << " at " << steps << " half steps, depth " << depth;
        if (steps % 2 == 0) {
            ASSERT_EQ(block_mismatches(window, screen, steps / 2), 0) << d.first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSteps, Steps,
                         ::testing::Combine(::testing::Values(2, 3, 4, 5, 6, 7, 8), ::testing::Values(8, 16, 24, 32),
                                            ::testing::Values(0)));
// The game's 24-bit picture in a 32-bit window, as the game opens a zoomed
// window on a desktop of 32-bit pixels.
INSTANTIATE_TEST_SUITE_P(GameOf24BitsIn32BitWindow, Steps,
                         ::testing::Combine(::testing::Values(2, 3, 4, 5, 6, 7, 8), ::testing::Values(24),
                                            ::testing::Values(32)));

// Only a 24-bit game goes into a window of another depth (32 bits).
TEST(ZoomDepths, OtherPairsAreRefusedWithNothingChanged)
{
    ASSERT_NE(harness_start(16, GAME_W, GAME_H), nullptr);
    BITMAP *before = screen;
    const int pairs[][2] = {{16, 32}, {32, 24}, {24, 16}, {8, 32}};
    for (const auto &p : pairs) {
        BITMAP *window = create_bitmap_ex(p[1], GAME_W * 2, GAME_H * 2);
        EXPECT_FALSE(zoom_begin(window, 4, GAME_W, GAME_H, p[0])) << p[0] << " in " << p[1];
        EXPECT_FALSE(zoomed());
        EXPECT_EQ(screen, before);
        destroy_bitmap(window);
    }
}

// Full screen: the picture centred in a larger window, black around it; the
// pointer is read from the picture, held inside it.
TEST(CentredPicture, BlackAroundAndPointerFromThePicture)
{
    ASSERT_NE(harness_start(24, 800, 600), nullptr);
    BITMAP *window = create_bitmap(1920, 1080);
    clear_to_color(window, makecol(255, 0, 255));
    ASSERT_TRUE(zoom_begin(window, 3, 800, 600));
    clear_to_color(screen, makecol(0, 120, 0));
    putpixel(screen, 0, 0, makecol(255, 255, 255));
    zoom_present();
    const int ox = (1920 - 1200) / 2, oy = (1080 - 900) / 2;
    const Contract c = check_contract(window, screen, 3, ox, oy);
    EXPECT_EQ(c.centre_bad, 0);
    EXPECT_EQ(c.range_bad, 0);
    EXPECT_EQ(getpixel(window, ox, oy), makecol(255, 255, 255));
    for (int x : {0, ox - 1, ox + 1200, 1919}) EXPECT_EQ(getpixel(window, x, 500), makecol(0, 0, 0)) << x;
    for (int y : {0, oy - 1, oy + 900, 1079}) EXPECT_EQ(getpixel(window, 900, y), makecol(0, 0, 0)) << y;
    struct Case {
        int window_x, game_x;
    } cases[] = {{ox, 0}, {ox + 1, 0}, {ox + 2, 1}, {ox + 3, 2}, {ox + 1199, 799}, {0, 0}, {1919, 799}};
    for (const Case &p : cases) {
        mouse_x = p.window_x;
        EXPECT_EQ(pointer_x(), p.game_x) << p.window_x;
    }
    mouse_y = oy + 899;
    EXPECT_EQ(pointer_y(), 599);
    zoom_end();  // `screen` is the window again; the harness replaces it at its next start
}

// A half step meets an odd size: refused, nothing changed.
TEST(CentredPicture, HalfStepOfAnOddSizeRefused)
{
    ASSERT_NE(harness_start(24, 649, 600), nullptr);
    BITMAP *before = screen;
    BITMAP *window = create_bitmap(974, 900);
    EXPECT_FALSE(zoom_begin(window, 3, 649, 600));
    EXPECT_EQ(screen, before);
    EXPECT_FALSE(zoomed());
    destroy_bitmap(window);
}

// Only what changed goes to the window: a mark made on the window beside the
// change stays until the game's picture changes under it.
TEST(PresentCopies, OnlyWhatChanged)
{
    ASSERT_NE(harness_start(24, GAME_W, GAME_H), nullptr);
    const int k = 2;
    BITMAP *window = create_bitmap(GAME_W * k, GAME_H * k);
    ASSERT_TRUE(zoom_begin(window, 2 * k));
    clear_to_color(screen, makecol(0, 120, 0));
    zoom_present();
    const int mark = makecol(255, 0, 255);
    putpixel(window, 0, 0, mark);                // another row
    putpixel(window, 2 * 50 + 1, 2 * 10, mark);  // the changed row, another column
    putpixel(screen, 10, 10, makecol(1, 2, 3));
    zoom_present();
    EXPECT_EQ(getpixel(window, 0, 0), mark);
    EXPECT_EQ(getpixel(window, 101, 20), mark);
    EXPECT_EQ(getpixel(window, 20, 21), makecol(1, 2, 3));
    EXPECT_EQ(getpixel(window, 21, 20), makecol(1, 2, 3));
    // Once the picture changes under the mark, the game's pixels come back.
    putpixel(screen, 50, 10, makecol(4, 5, 6));
    zoom_present();
    EXPECT_EQ(getpixel(window, 101, 20), makecol(4, 5, 6));
    zoom_end();
}

TEST(PresentCopies, FactorOneChangesNothing)
{
    ASSERT_NE(harness_start(24, GAME_W, GAME_H), nullptr);
    BITMAP *before = screen;
    EXPECT_TRUE(zoom_begin(screen, ZOOM_STEP_1X));
    EXPECT_EQ(screen, before);
    EXPECT_FALSE(zoomed());
    EXPECT_EQ(zoom_steps(), ZOOM_STEP_1X);
    EXPECT_EQ(zoom_window(), screen);
    mouse_x = 301;
    EXPECT_EQ(pointer_x(), 301);
    zoom_present();
    zoom_end();
    EXPECT_EQ(screen, before);
}

// The same play at 1x and at 3x, driven by the pointer and keys through real
// main-loop passes: the 3x window shows the 1x picture block by block, so
// every click landed where the player saw it.
struct Step {
    enum { MOVE, CLICK, KEY } what;
    int x, y;  // game pixels
};

BITMAP *play(int k)
{
    DATAFILE *dat = harness_boot('N', 24, GAME_W, GAME_H);
    if (!dat) return nullptr;
    BITMAP *window = nullptr;
    if (k > 1) {
        window = create_bitmap(GAME_W * k, GAME_H * k);
        if (!zoom_begin(window, 2 * k)) return nullptr;
        // What the start-up drew before the window took it.
        blit(dblbuffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    auto passes = [](int n) {
        for (int i = 0; i < n; i++) {
            run_passes(1);
            zoom_present();
        }
    };
    // Window pixels: the middle of the game pixel's block.
    auto point = [k](int x, int y) { set_pointer(x * k + k / 2, y * k + k / 2); };
    deal_game(1);
    passes(3);
    // Game 1: the three of diamonds (column 6) into free cell 0, then the
    // two of clubs into free cell 1, after which aces and twos go home.
    const Step steps[] = {
        {Step::MOVE, 300, 300},
        {Step::CLICK, 12 + 79 * 5 + 35, 133 + 18 * 5 + 50},
        {Step::MOVE, 40, 71},
        {Step::CLICK, 42, 73},
        {Step::CLICK, 12 + 79 * 5 + 35, 133 + 18 * 4 + 50},
        {Step::MOVE, 112, 71},
        {Step::CLICK, 114, 73},
        {Step::MOVE, 600, 480},
    };
    for (const Step &s : steps) {
        point(s.x, s.y);
        passes(2);
        if (s.what == Step::CLICK) {
            press_left();
            passes(2);
            release_left();
            passes(40);
        }
    }
    BITMAP *shot = create_bitmap(k > 1 ? GAME_W * k : GAME_W, k > 1 ? GAME_H * k : GAME_H);
    blit(k > 1 ? window : screen, shot, 0, 0, 0, 0, shot->w, shot->h);
    zoom_end();
    return shot;
}

TEST(ZoomedPlay, ThreeTimesShowsTheSameGame)
{
    BITMAP *one = play(1);
    ASSERT_NE(one, nullptr) << "data.dat not built";
    BITMAP *three = play(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(block_mismatches(three, one, 3), 0);
    // The moves were made: a card lies in free cell 0 (white ground) and
    // column 6 is shorter (table green) where the three of diamonds lay.
    EXPECT_EQ(getpixel(one, 12, 60), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(one, 12 + 79 * 5 + 35, 133 + 90 + 90), makecol(0, 120, 0));
    destroy_bitmap(one);
    destroy_bitmap(three);
}

}  // namespace
