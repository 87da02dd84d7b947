// Zoom: the factor that fits the desktop, the command line and the options
// file's key, and the present step that scales what changed to the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "render/bitmaps.h"
#include "render/zoom.h"
#include "shell/cmdline.h"
#include "state/options_file.h"

namespace {

const int GAME_W = 648, GAME_H = 520;

TEST(AutoZoom, LargestWholeFactorThatFits)
{
    struct Case {
        int w, h, factor;
    } cases[] = {
        {1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3}, {800, 600, 1},
        {640, 480, 1},                     // smaller than the window: still 1
        {1296, 1156, 2},                   // 1040 is exactly 90 % of 1156 (rounded up)
        {1296, 1155, 1},                   // one row short of that
        {1295, 2000, 1},                   // the width does not fit twice
        {5120, 2880, 4}, {7680, 4320, 4},  // never above the largest factor
        {2592, 2312, 4}, {2591, 2312, 3}, {2592, 2311, 3}, {3840, 1600, 2},  // an ultra-wide: the height decides
        {0, 0, 1},       {-1, -1, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(auto_zoom_factor(c.w, c.h, GAME_W, GAME_H), c.factor) << c.w << "x" << c.h;
}

TEST(CommandLine, ZoomValues)
{
    struct Case {
        const char *text;
        int zoom;
    } cases[] = {
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"auto", ZOOM_AUTO},
        {"0", ZOOM_UNSET},
        {"5", ZOOM_UNSET},
        {"-2", ZOOM_UNSET},
        {"", ZOOM_UNSET},
        {"2x", ZOOM_UNSET},
        {"AUTO", ZOOM_UNSET},
        {" 2", 2},
        {"2.5", ZOOM_UNSET},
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
        {{"--zoom", "2"}, 2, false, nullptr},
        {{"--zoom=3"}, 3, false, nullptr},
        {{"--zoom", "auto"}, ZOOM_AUTO, false, nullptr},
        {{"--zoom", "2", "--zoom", "4"}, 4, false, nullptr},
        {{"--zoom", "7"}, ZOOM_UNSET, false, "BAD ZOOM \"7\""},
        {{"--zoom=big"}, ZOOM_UNSET, false, "BAD ZOOM \"big\""},
        {{"--zoom"}, ZOOM_UNSET, false, "BAD ZOOM \"\""},
        {{"--zoom", "3", "--zoom", "0"}, 3, false, "BAD ZOOM \"0\""},  // a bad one keeps the good one before it
        {{"--frobnicate"}, ZOOM_UNSET, false, "UNKNOWN OPTION \"--frobnicate\""},
        {{"-z", "2"}, ZOOM_UNSET, false, "UNKNOWN OPTION \"2\""},
        {{"--help"}, ZOOM_UNSET, true, "Usage: tarnivelo [--zoom N] [--replay FILE] [--help]"},
        {{"--zoom", "2", "-h"}, 2, true, "--zoom N"},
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
        {"[options]\nzoom = 2\n", 2, nullptr},
        {"[options]\nzoom=auto\n", ZOOM_AUTO, nullptr},
        {"[options]\nwarn_unwinnable = 1\nzoom = 4\n", 4, nullptr},
        {"[other]\nzoom = 2\n", ZOOM_AUTO, nullptr},
        {"[options]\nzoom = 9\n", ZOOM_AUTO, "is not auto or 1 to 4, auto taken"},
        {"[options]\nzoom = 0\n", ZOOM_AUTO, "is not auto or 1 to 4, auto taken"},  // auto is a word there
        {"[options]\nzoom = two\n", ZOOM_AUTO, "is not auto or 1 to 4, auto taken"},
        {"[options]\nzoom = Auto\n", ZOOM_AUTO, "is not auto or 1 to 4, auto taken"},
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
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].high, ZOOM_MAX);
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].low, ZOOM_AUTO);
    EXPECT_EQ(OPTION_SPECS[OPTION_ZOOM].fallback, ZOOM_AUTO);
}

// Another option's change writes the file anew: the zoom the player wrote stays.
TEST(OptionsFile, ZoomKeptWhenAnotherOptionIsSaved)
{
    for (const char *zoom : {"3", "auto"}) {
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
    ASSERT_TRUE(zoom_begin(window, k));
    ASSERT_EQ(zoom_factor(), k);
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
    ASSERT_TRUE(zoom_begin(window, 2));
    BITMAP *sprite = create_bitmap(40, 30);
    clear_to_color(sprite, makecol(200, 10, 10));
    draw_sprite(screen, sprite, 600, 490);
    for (unsigned i = 0; i < ZOOM_FULL_CHECK_EVERY; i++) zoom_present();
    EXPECT_EQ(block_mismatches(window, screen, 2), 0);
    destroy_bitmap(sprite);
}

INSTANTIATE_TEST_SUITE_P(Depths, Present, ::testing::Values(8, 15, 16, 24, 32));

// Only what changed goes to the window: a mark made on the window beside the
// change stays until the game's picture changes under it.
TEST(PresentCopies, OnlyWhatChanged)
{
    ASSERT_NE(harness_start(24, GAME_W, GAME_H), nullptr);
    const int k = 2;
    BITMAP *window = create_bitmap(GAME_W * k, GAME_H * k);
    ASSERT_TRUE(zoom_begin(window, k));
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
    EXPECT_TRUE(zoom_begin(screen, 1));
    EXPECT_EQ(screen, before);
    EXPECT_EQ(zoom_factor(), 1);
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
        if (!zoom_begin(window, k)) return nullptr;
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
