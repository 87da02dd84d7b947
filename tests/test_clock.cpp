// The status-bar clock and the date tip above it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"

namespace {

const int W = 648, H = 520;  // the window the game opens
const int CLOCK_X = W - 70, CLOCK_Y = H - 23;
const int TIP_X = W - 153, TIP_Y = H - 48;

DATAFILE *boot(char layout = 'W')
{
    DATAFILE *dat = harness_boot(layout, 24, W, H);
    reset_clock();
    return dat;
}

// A ctime text for 1 January 2026 (a Thursday) at hh:mm:ss.
std::string ctime_text(const char *hhmmss) { return std::string("Thu Jan  1 ") + hhmmss + " 2026\n"; }

void pass_at(DATAFILE *dat, const char *hhmmss)
{
    std::string s = ctime_text(hhmmss);
    std::vector<char> text(s.begin(), s.end());
    text.push_back(0);
    clock_pass(dat, text.data());
}

void pointer_to(DATAFILE *dat, int x, int y)
{
    set_pointer(x, y);
    draw_mouse(dat);
}

BITMAP *clock_picture(DATAFILE *dat, const char *text)
{
    BITMAP *b = create_bitmap(55, 15);
    rectfill(b, 0, 0, 55, 14, colour[3]);
    textout_ex(b, game_font(dat), text, 0, 0, 0, -1);
    return b;
}

BITMAP *tip_picture(DATAFILE *dat, const char *text)
{
    BITMAP *b = create_bitmap(150, 18);
    rectfill(b, 0, 0, 150, 18, colour[2]);
    rect(b, 0, 0, 149, 17, 0);
    textout_ex(b, game_font(dat), text, 0, 0, 0, -1);
    return b;
}

// Something other than plain green under the tip, as cards would be.
void paint_table_under_tip(int shade)
{
    for (int j = 0; j < 18; j++)
        for (int i = 0; i < 150; i++)
            putpixel(dblbuffer, TIP_X + i, TIP_Y + j, makecol((i * 7 + shade) & 255, (j * 13) & 255, shade));
    blit(dblbuffer, screen, TIP_X, TIP_Y, TIP_X, TIP_Y, 150, 18);
}

BITMAP *copy_of(BITMAP *b, int x, int y, int w, int h)
{
    BITMAP *c = create_bitmap(w, h);
    blit(b, c, x, y, 0, 0, w, h);
    return c;
}

struct Dial {
    const char *hhmm;
    const char *shown;
};

class TwelveHourDial : public ::testing::TestWithParam<Dial> {};

TEST_P(TwelveHourDial, ReadsAsOnAWatch)
{
    const Dial c = GetParam();
    std::string text = ctime_text((std::string(c.hhmm) + ":30").c_str());
    parse_clock_text(text.c_str());
    char out[16];
    format_clock(out);
    EXPECT_STREQ(out, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Times, TwelveHourDial,
                         ::testing::Values(Dial{"00:00", "12:00 AM"}, Dial{"00:59", "12:59 AM"},
                                           Dial{"01:00", "1:00 AM"}, Dial{"09:07", "9:07 AM"},
                                           Dial{"11:59", "11:59 AM"}, Dial{"12:00", "12:00 PM"},
                                           Dial{"12:30", "12:30 PM"}, Dial{"13:05", "1:05 PM"},
                                           Dial{"23:59", "11:59 PM"}));

TEST(Clock, DrawsTheTimeInTheClockBoxWhenTheMinuteChanges)
{
    DATAFILE *dat = boot();
    pointer_to(dat, 100, 300);
    pass_at(dat, "13:05:07");
    BITMAP *expect = clock_picture(dat, "1:05 PM");
    EXPECT_EQ(area_differences(dblbuffer, CLOCK_X, CLOCK_Y, expect, 0, 0, 55, 15), 0);
    EXPECT_EQ(area_differences(screen, CLOCK_X, CLOCK_Y, expect, 0, 0, 55, 15), 0);
    EXPECT_EQ(clock_drawn_minute, 5);

    // The same minute draws nothing.
    rectfill(screen, CLOCK_X, CLOCK_Y, CLOCK_X + 54, CLOCK_Y + 14, makecol(1, 2, 3));
    pass_at(dat, "13:05:59");
    EXPECT_EQ(getpixel(screen, CLOCK_X + 1, CLOCK_Y + 1), makecol(1, 2, 3));
    pass_at(dat, "13:06:00");
    destroy_bitmap(expect);
    expect = clock_picture(dat, "1:06 PM");
    EXPECT_EQ(area_differences(screen, CLOCK_X, CLOCK_Y, expect, 0, 0, 55, 15), 0);
    destroy_bitmap(expect);
}

class MinuteUnderPointer : public ::testing::TestWithParam<std::pair<int, int>> {};

// The new digits go under the pointer without wiping it, and show once it leaves.
TEST_P(MinuteUnderPointer, KeepsThePointerAndItsSaveUnder)
{
    const int px = GetParam().first, py = GetParam().second;
    const int away_x = 200, away_y = 300;

    // What the table must look like at the end: the new minute, the pointer away.
    // Anything left of the old clock picture in the save-under would show.
    auto boot_with_clock_box_painted = [] {
        DATAFILE *d = boot();
        rectfill(dblbuffer, CLOCK_X, CLOCK_Y, CLOCK_X + 54, CLOCK_Y + 14, makecol(255, 0, 0));
        blit(dblbuffer, screen, 0, 0, 0, 0, W, H);
        return d;
    };
    DATAFILE *dat = boot_with_clock_box_painted();
    pointer_to(dat, away_x, away_y);
    pass_at(dat, "12:59:00");
    pass_at(dat, "13:00:00");
    BITMAP *expect = copy_of(dblbuffer, 0, 0, W, H);

    dat = boot_with_clock_box_painted();
    pointer_to(dat, px, py);
    pass_at(dat, "12:59:00");
    pass_at(dat, "13:00:00");
    // The pointer is whole where it stands.
    int drawn = 0;
    for (int j = 0; j < 20; j++)
        for (int i = 0; i < 11; i++) {
            int p = getpixel(mouse, i, j);
            if (p == colour[7]) continue;
            drawn++;
            EXPECT_EQ(getpixel(dblbuffer, px + i, py + j), p) << i << "," << j;
        }
    EXPECT_GT(drawn, 20);
    pointer_to(dat, away_x, away_y);
    pass_at(dat, "13:00:01");  // takes away the date tip if it showed
    EXPECT_EQ(area_differences(dblbuffer, 0, 0, expect, 0, 0, W, H), 0);
    EXPECT_EQ(area_differences(screen, 0, 0, expect, 0, 0, W, H), 0);
    destroy_bitmap(expect);
}

INSTANTIATE_TEST_SUITE_P(Places, MinuteUnderPointer,
                         ::testing::Values(std::make_pair(W - 60, H - 20),    // on the digits
                                           std::make_pair(W - 78, H - 20),    // hanging in from the left
                                           std::make_pair(W - 19, H - 12),    // hanging in from the right
                                           std::make_pair(W - 45, H - 35)));  // only its lower part on the clock

TEST(DateTip, ShowsTheDateAndTickingSecondsWhileThePointerRestsOnTheClock)
{
    DATAFILE *dat = boot();
    paint_table_under_tip(40);
    BITMAP *table = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);
    pointer_to(dat, W - 50, H - 15);
    pass_at(dat, "13:05:07");
    BITMAP *expect = tip_picture(dat, " Thu Jan  1 2026 07");
    EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, expect, 0, 0, 150, 18), 0);
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, expect, 0, 0, 150, 18), 0);
    EXPECT_EQ(date_tip_state, 0);
    destroy_bitmap(expect);

    pass_at(dat, "13:05:08");
    expect = tip_picture(dat, " Thu Jan  1 2026 08");
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, expect, 0, 0, 150, 18), 0);
    destroy_bitmap(expect);

    // Off the clock: the first pass takes the tip away.
    pointer_to(dat, 300, 300);
    pass_at(dat, "13:05:09");
    EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
    EXPECT_EQ(date_tip_state, 2);
    destroy_bitmap(table);
}

TEST(DateTip, PutsBackTheTableAsItIsWhenTheTipIsNextShown)
{
    DATAFILE *dat = boot();
    paint_table_under_tip(40);
    pointer_to(dat, W - 50, H - 15);
    pass_at(dat, "13:05:07");
    pointer_to(dat, 300, 300);
    pass_at(dat, "13:05:08");

    // A new deal redraws the table under the tip's place.
    paint_table_under_tip(90);
    BITMAP *table = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);
    pointer_to(dat, W - 50, H - 15);
    pass_at(dat, "13:05:09");
    pointer_to(dat, 300, 300);
    pass_at(dat, "13:05:10");
    EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
    destroy_bitmap(table);
}

TEST(DateTip, ATipLeftBehindDuringADialogGoesWithTheNextTip)
{
    for (bool redrawn : {false, true}) {
        SCOPED_TRACE(redrawn ? "table redrawn meanwhile" : "tip still there");
        DATAFILE *dat = boot();
        paint_table_under_tip(40);
        BITMAP *table = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);
        pointer_to(dat, W - 50, H - 15);
        pass_at(dat, "13:05:07");
        BITMAP *tip = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);

        // A dialog opens while the tip shows: the tip is neither drawn nor removed.
        global.modal_open = 1;
        pass_at(dat, "13:05:08");
        pointer_to(dat, 300, 300);
        pass_at(dat, "13:05:09");
        EXPECT_EQ(date_tip_state, 2);
        EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, tip, 0, 0, 150, 18), 0);
        global.modal_open = 0;

        if (redrawn) {
            paint_table_under_tip(90);
            blit(dblbuffer, table, TIP_X, TIP_Y, 0, 0, 150, 18);
        }
        pointer_to(dat, W - 50, H - 15);
        pass_at(dat, "13:05:10");
        pointer_to(dat, 300, 300);
        pass_at(dat, "13:05:11");
        EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
        EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
        destroy_bitmap(table);
        destroy_bitmap(tip);
    }
}

TEST(DateTip, ComesAndGoesWithThePointerInTheMainLoop)
{
    boot();
    paint_table_under_tip(40);
    BITMAP *table = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);
    run_passes(1);
    set_pointer(W - 50, H - 15);
    run_passes(1);
    EXPECT_EQ(date_tip_state, 0);
    EXPECT_EQ(getpixel(screen, TIP_X, TIP_Y), 0);
    EXPECT_EQ(getpixel(screen, TIP_X + 149, TIP_Y + 17), 0);
    set_pointer(300, 300);
    run_passes(1);
    EXPECT_EQ(date_tip_state, 2);
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
    destroy_bitmap(table);
}

TEST(DateTip, NoClockNorTipWithoutTheBars)
{
    boot('N');
    BITMAP *before = copy_of(dblbuffer, 0, 0, W, H);
    set_pointer(W - 50, H - 15);
    run_passes(3);
    // Only the pointer changed the picture.
    blit(mouse_bg, dblbuffer, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    EXPECT_EQ(area_differences(dblbuffer, 0, 0, before, 0, 0, W, H), 0);
    EXPECT_EQ(date_tip_state, 2);
    destroy_bitmap(before);
}

// The main loop reads a time the test sets: 1 January 2026, 13:05:07 and on.
time_t fake_now = 0;
time_t fake_clock() { return fake_now; }

class OnTheClock : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        struct tm when = {};
        when.tm_year = 126;
        when.tm_mon = 0;
        when.tm_mday = 1;
        when.tm_hour = 13;
        when.tm_min = 5;
        when.tm_sec = 7;
        when.tm_isdst = -1;
        fake_now = mktime(&when);
        dat = boot();
        clock_source = fake_clock;  // after the start-up, which stills the clock
        paint_table_under_tip(40);
        set_pointer(300, 450);
        run_passes(2);
    }
    void TearDown() override { clock_source = saved_source; }
    // Drags the open dialog by its title bar, a few pixels a pass.
    void drag_dialog_by(int dx, int dy)
    {
        const int gx = form[dialog_record].x + 60, gy = form[dialog_record].y + 10;
        set_pointer(gx, gy);
        run_passes(1);
        press_left();
        run_passes(1);
        for (int i = 1; i <= 10; i++) {
            set_pointer(gx + dx * i / 10, gy + dy * i / 10);
            run_passes(1);
        }
        release_left();
        run_passes(2);
    }
    void open_help()
    {
        press_key(KEY_F1, 0);
        run_passes(2);
        ASSERT_EQ(global.modal_open, 1);
    }
    void close_dialog()
    {
        press_key(KEY_ESC, 27);
        run_passes(2);
        ASSERT_EQ(global.modal_open, 0);
    }
    time_t (*saved_source)() = clock_source;
};

// A dialog dragged low reaches over the status bar, where it is never drawn:
// the clock runs on, and what the dialog keeps under it runs with it.
class LowDialog : public OnTheClock, public ::testing::WithParamInterface<bool> {};

TEST_P(LowDialog, ClockRunsAndIsRightWhenItCloses)
{
    const bool pointer_on_clock = GetParam();
    BITMAP *old_minute = clock_picture(dat, "1:05 PM");
    BITMAP *new_minute = clock_picture(dat, "1:06 PM");
    ASSERT_EQ(area_differences(screen, CLOCK_X, CLOCK_Y, old_minute, 0, 0, 55, 15), 0);
    open_help();
    drag_dialog_by(60, 100);
    const Widget d = form[dialog_record];
    ASSERT_LE(d.x, CLOCK_X);
    ASSERT_GE(d.x + d.w, CLOCK_X + 55);
    ASSERT_GE(d.y + d.h, CLOCK_Y + 15) << "the dialog must lie over the clock";

    const int px = pointer_on_clock ? W - 60 : 300, py = pointer_on_clock ? H - 20 : 120;
    set_pointer(px, py);
    run_passes(2);
    fake_now += 53;  // 13:06:00
    run_passes(1);
    set_pointer(pointer_on_clock ? 300 : px, 120);  // off the clock, onto the dialog
    run_passes(2);
    EXPECT_EQ(area_differences(screen, CLOCK_X, CLOCK_Y, new_minute, 0, 0, 55, 15), 0) << "the clock stopped";

    close_dialog();
    set_pointer(300, 450);
    run_passes(2);
    EXPECT_EQ(area_differences(screen, CLOCK_X, CLOCK_Y, new_minute, 0, 0, 55, 15), 0)
        << "closing put back the old minute";
    EXPECT_EQ(area_differences(dblbuffer, CLOCK_X, CLOCK_Y, new_minute, 0, 0, 55, 15), 0);
    destroy_bitmap(old_minute);
    destroy_bitmap(new_minute);
}

INSTANTIATE_TEST_SUITE_P(Pointer, LowDialog, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "OnTheClock" : "Away");
                         });

// The tip stays as it is while a dialog is open; once the dialog has gone
// it may not stand there frozen.
struct TipAtClose {
    const char *name;
    bool dialog_over_tip;   // the dialog was dragged over the tip and so keeps it
    bool pointer_on_clock;  // where the pointer is when the dialog closes
};

class TipAfterADialog : public OnTheClock, public ::testing::WithParamInterface<TipAtClose> {};

TEST_P(TipAfterADialog, GoesOrIsBroughtUpToDate)
{
    const TipAtClose c = GetParam();
    BITMAP *table = copy_of(dblbuffer, TIP_X, TIP_Y, 150, 18);
    set_pointer(W - 50, H - 15);
    run_passes(2);
    BITMAP *tip = tip_picture(dat, " Thu Jan  1 2026 07");
    ASSERT_EQ(area_differences(screen, TIP_X, TIP_Y, tip, 0, 0, 150, 18), 0);

    open_help();
    if (c.dialog_over_tip) {
        drag_dialog_by(60, 100);
        const Widget d = form[dialog_record];
        ASSERT_TRUE(d.x < TIP_X + 150 && d.y < TIP_Y && d.y + d.h > TIP_Y + 18);
    }
    set_pointer(300, 120);  // over the dialog
    run_passes(2);
    fake_now += 13;  // 13:05:20
    if (c.pointer_on_clock) {
        set_pointer(W - 50, H - 15);
        run_passes(2);
    }
    close_dialog();

    BITMAP *expect = c.pointer_on_clock ? tip_picture(dat, " Thu Jan  1 2026 20") : copy_of(table, 0, 0, 150, 18);
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, expect, 0, 0, 150, 18), 0);
    EXPECT_EQ(area_differences(dblbuffer, TIP_X, TIP_Y, expect, 0, 0, 150, 18), 0);
    // And the table comes back when the pointer leaves the clock.
    set_pointer(300, 450);
    run_passes(2);
    EXPECT_EQ(area_differences(screen, TIP_X, TIP_Y, table, 0, 0, 150, 18), 0);
    destroy_bitmap(expect);
    destroy_bitmap(tip);
    destroy_bitmap(table);
}

INSTANTIATE_TEST_SUITE_P(Closings, TipAfterADialog,
                         ::testing::Values(TipAtClose{"PointerLeftTheClock", false, false},
                                           TipAtClose{"DialogLayOverTheTip", true, false},
                                           TipAtClose{"PointerBackOnTheClock", false, true},
                                           TipAtClose{"PointerBackOnTheClockUnderALowDialog", true, true}),
                         [](const ::testing::TestParamInfo<TipAtClose> &i) { return std::string(i.param.name); });

}  // namespace
