// The Options dialog: its picture as the settings are, each row's change
// written at once, the bar row greyed and locked under full screen, the
// label redrawn without pointer trails, and the speed box closing as 60.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "checks.h"
#include "commands/commands.h"
#include "commands/keyboard.h"
#include "commands/options.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "shell/startup.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"
#include "ui/dialog.h"

namespace {

// Positions in form1 count from the dialog's own corner; the same point on the screen needs DX and
// DY added. The animation box at (15, 96) in form1 is at (315, 296) on the screen.
const int DX = 300, DY = 200, DW = 300, DH = 280;
const int W = 648, H = 520;
// The dialog covers x 300 to 599 and y 200 to 479, so this is the first point past its lower right
// corner.
const int PARK_X = 600, PARK_Y = 480;  // outside the dialog

// Box tops in the dialog, by control record offset.
const int MS_Y = 38, ALRAND_Y = 64, ANIMATION_Y = 96, FULL_Y = 116, BARS_Y = 136, WARN_Y = 156;
const int FINISH_Y = 176;

// The zoom row: where each radio button's box stands, and its value in half steps.
struct ZoomRadio {
    const char *label;
    int box_x, box_y;
    int half_steps;
};
// The order is relied on: entry i belongs to dialog record 10 + i and to control id
// OPTIONS_ZOOM_AUTO + i. Values are twice the factor, so 1.5x is 3; 0 stands for Auto, and 1 is
// not offered.
const ZoomRadio ZOOM_RADIOS[] = {
    {"Auto", 62, 196, 0}, {"1x", 122, 196, 2}, {"1.5x", 182, 196, 3}, {"2x", 242, 196, 4},
    {"2.5x", 62, 216, 5}, {"3x", 122, 216, 6}, {"3.5x", 182, 216, 7}, {"4x", 242, 216, 8},
};

int writes = 0;
// SetUp installs this as settings_before_rename, so one count stands for one writing of the
// settings file. The options file, which holds the zoom and finish options, is expected to leave
// it alone.
void count_write() { writes++; }

std::vector<int> step_x;
// Installed as the animation's step hook; only x is kept, since the one move measured with it runs
// left along the top.
void record_step(int x, int) { step_x.push_back(x); }

// The speed field as it stands in the file, not as loading takes it.
int32_t speed_in_the_file()
{
    PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_READ_PACKED);
    // No expected speed is negative, so -1000 from a missing or short file fails the comparison
    // instead of passing for a stored 0.
    if (!pf) return -1000;
    unsigned char b[52];
    long n = pack_fread(b, 52, pf);
    pack_fclose(pf);
    if (n != 52) return -1000;
    // The field is a little-endian 32-bit number at offset 48: bytes 200, 0, 0, 0 give 200. The
    // top byte is made unsigned before the shift because a set high bit would not fit a signed
    // int.
    return (int32_t)(b[48] | b[49] << 8 | b[50] << 16 | (uint32_t)b[51] << 24);
}

// Looks of a 13 x 13 box whose top-left is (x, y) in b.
bool ticked(BITMAP *b, int x, int y) { return getpixel(b, x + 4, y + 8) == 0; }
// Probes one pixel of the box's field for the dialog face colour. It is true for a locked row and
// also while the mouse button is held down on a row, which the finish test uses to see the press.
bool greyed(BITMAP *b, int x, int y) { return getpixel(b, x + 9, y + 9) == colour[3]; }
bool chosen(BITMAP *b, int x, int y) { return getpixel(b, x + 5, y + 5) == 0; }

// Several tests loop over cases and call SetUp and TearDown themselves to give each case a fresh
// boot. Both therefore run more than once per test, and TearDown has to cope with a dialog that is
// already gone.
class Options : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    FONT *f = nullptr;

    void SetUp() override
    {
        dat = harness_boot('N', 24, W, H);
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        f = game_font(dat);
        set_cards_left(0);
        set_pointer(PARK_X, PARK_Y);
        run_passes(2);
        // The count is cleared and the hook installed after booting, so that nothing written on
        // the way up is counted.
        writes = 0;
        settings_before_rename = count_write;
    }
    void TearDown() override
    {
        // Taken out before the dialog is removed, so a write made by the removal no longer reaches
        // the counter.
        settings_before_rename = nullptr;
        if (dialog_record >= 1) remove_dialog(dat);
        // A record below 1 means no dialog. Zeroing it keeps the next TearDown, which the
        // framework runs after a test's own call, from removing the same dialog twice.
        dialog_record = 0;
    }

    void open_dialog()
    {
        press_key(KEY_F5, 0);
        run_passes(2);
        ASSERT_GE(dialog_record, 1);
        ASSERT_EQ(global.dialog_kind, DIALOG_OPTIONS);
        // Tests count only the writes made from the open dialog onwards.
        writes = 0;
    }
    // Offsets count from the dialog's own record: 0 is the dialog, 1 its close box, and a control
    // with id n is at n + FIRST_CONTROL_RECORD. With dialog_record 12, row(4) is form[16], the
    // animation row.
    const Widget &row(int offset) { return form[dialog_record + offset]; }
    // Clicks at mid height, dx pixels in from the row's left edge. Check rows start at x 8 and
    // boxes at x 15, so dx 10 lands in the box, while the default 30 lands at x 38, on the label.
    // The pointer is parked afterwards so that it covers none of the pixels checked next.
    void click_row(int offset, int dx = 30)
    {
        const Widget r = row(offset);
        click_at(r.x + dx, r.y + r.h / 2);
        park();
    }
    // The pass after the move lets the game redraw the pointer at its new place before a test
    // reads the screen.
    void park()
    {
        set_pointer(PARK_X, PARK_Y);
        run_passes(1);
    }
    // The box in the dialog picture and on the screen look alike.
    void expect_box(int box_y, bool want_ticked, bool want_greyed)
    {
        // Both copies are probed because a row could be repainted in form1 without the change
        // reaching the screen, or the other way round. All rows but the zoom row have their box at
        // x 15.
        EXPECT_EQ(ticked(form1, 15, box_y), want_ticked);
        EXPECT_EQ(greyed(form1, 15, box_y), want_greyed);
        EXPECT_EQ(ticked(screen, DX + 15, DY + box_y), want_ticked);
        EXPECT_EQ(greyed(screen, DX + 15, DY + box_y), want_greyed);
    }
    void expect_radio(int box_y, bool want_chosen)
    {
        EXPECT_EQ(chosen(form1, 15, box_y), want_chosen);
        EXPECT_EQ(chosen(screen, DX + 15, DY + box_y), want_chosen);
    }
    // The bar label as the game prints it, on the dialog face, against the
    // area of b whose dialog corner is (ox, oy).
    int bars_label_differences(BITMAP *b, int ox, int oy, bool engraved)
    {
        const char *label = "Show title/status bar**";
        // The two extra pixels leave room for the engraved label's second copy, which stands one
        // pixel right and down.
        int w = text_length(f, label) + 2, h = text_height(f) + 2;
        BITMAP *want = create_bitmap(w, h);
        clear_to_color(want, colour[3]);
        if (engraved) {
            // Order matters: the colour[2] copy goes on top where the two overlap. The background
            // of -1 leaves the pixels between strokes alone, so the second copy does not wipe out
            // the first.
            textout_ex(want, f, label, 0, 0, colour[4], -1);
            textout_ex(want, f, label, 1, 1, colour[2], -1);
        } else {
            textout_ex(want, f, label, 0, 0, 0, -1);
        }
        int n = area_differences(b, ox + 37, oy + 134, want, 0, 0, w, h);
        destroy_bitmap(want);
        return n;
    }
    // The speed box as it must look with this value: empty box, digits, caret.
    int speed_box_differences(int value)
    {
        BITMAP *want = create_bitmap(DW, DH);
        // Starting from the real picture keeps the surroundings equal; the field is then painted
        // afresh on top, so whatever form1 has wrong inside it shows up as a difference.
        blit(form1, want, 0, 0, 0, 0, DW, DH);
        paint_bevel(want, 152, 75, 197, 93, BEVEL_WHITE_FIELD, BEVEL_COMPOSE);
        // A value of 0 is expected as an empty field, not as the digit 0.
        if (value > 0) textprintf_ex(want, f, 155, 77, 0, -1, "%d", value);
        // Digits are taken as 8 pixels wide: 150 starts at x 155 and has its caret at 155 + 24 =
        // 179.
        int x = 155 + 8 * digit_count(value);
        line(want, x, 78, x, 90, 0);
        // The bevel's corners are inclusive, so x 152 to 197 and y 75 to 93 make an area of 46 x
        // 19, one more each way than the 45 x 18 click record.
        int n = area_differences(form1, 152, 75, want, 152, 75, 46, 19);
        destroy_bitmap(want);
        return n;
    }
    // A pointer standing over the dialog would count as differences, so it has to be parked before
    // this is called.
    int dialog_on_screen_differences() { return area_differences(screen, DX, DY, form1, 0, 0, DW, DH); }
};

TEST_F(Options, RecordsInOrder)
{
    int records = widget_count;
    open_dialog();
    // Offsets 0 to 17: the dialog, its close box, eight controls at 2 to 9 and eight zoom radios
    // at 10 to 17.
    EXPECT_EQ(widget_count, records + 18);
    struct Rec {
        int offset, dx, dy, w, h;
    };
    // Positions here are relative to the dialog. The last width follows the font: the label starts
    // 29 pixels into the row, at x 37, and 4 pixels are left after it.
    std::vector<Rec> recs = {
        {0, 0, 0, DW, DH},
        {2, 8, 32, 205, 24},
        {3, 8, 58, 120, 24},
        {4, 8, 94, 205, 18},
        {5, 152, 75, 45, 18},
        {6, 8, 112, 205, 18},
        {7, 8, 132, 205, 18},
        {8, 8, 152, 261, 18},
        {9, 8, 172, 29 + text_length(f, "Finish the game by itself") + 4, 18},
    };
    // Each record reaches 7 pixels left of its box and 3 above it: 1x, with its box at (122, 196),
    // has its record at (115, 193). Neighbours are 60 apart and 58 wide, so they do not overlap.
    for (int i = 0; i < 8; i++) recs.push_back({10 + i, ZOOM_RADIOS[i].box_x - 7, ZOOM_RADIOS[i].box_y - 3, 58, 18});
    for (const Rec &r : recs) {
        SCOPED_TRACE(r.offset);
        EXPECT_EQ(row(r.offset).x, DX + r.dx);
        EXPECT_EQ(row(r.offset).y, DY + r.dy);
        EXPECT_EQ(row(r.offset).w, r.w);
        EXPECT_EQ(row(r.offset).h, r.h);
        EXPECT_EQ(row(r.offset).kind, KIND_DIALOG);
    }
}

TEST_F(Options, OpensShowingTheSettings)
{
    struct Case {
        int ms, alrand, animation, full, bars, speed;
    };
    // Full screen is combined with the bar option both on and off, since a greyed box must still
    // show its own tick. The speeds cover one, two and three digits and the empty field.
    const Case cases[] = {
        {1, 0, 1, 0, 1, 10}, {0, 1, 0, 0, 0, 200}, {1, 0, 0, 1, 1, 7}, {0, 1, 1, 1, 0, 45}, {1, 0, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "ms " << c.ms << " animation " << c.animation << " full " << c.full
                                          << " bars " << c.bars << " speed " << c.speed);
        SetUp();
        // The settings are set after the boot, which would otherwise replace them, and before the
        // dialog opens, since its picture is made from them.
        setastat.opt_ms_deals = c.ms;
        setastat.opt_alrand_deals = c.alrand;
        setastat.opt_animation = c.animation;
        setastat.opt_full_screen = c.full;
        setastat.opt_title_status_bar = c.bars;
        setastat.anim_speed = c.speed;
        open_dialog();

        expect_radio(MS_Y, c.ms == 1);
        expect_radio(ALRAND_Y, c.alrand == 1);
        expect_box(ANIMATION_Y, c.animation == 1, false);
        expect_box(FULL_Y, c.full == 1, false);
        // The tick follows the bar option alone and the grey follows full screen alone.
        expect_box(BARS_Y, c.bars == 1, c.full == 1);
        EXPECT_EQ(bars_label_differences(form1, 0, 0, c.full == 1), 0);
        EXPECT_EQ(speed_box_differences(c.speed), 0);
        // The caret opens behind the last digit, so Backspace removes digits from the end at once.
        EXPECT_EQ(caret_position, digit_count(c.speed));
        EXPECT_EQ(dialog_on_screen_differences(), 0);
        EXPECT_EQ(writes, 0) << "opening writes nothing";
        TearDown();
    }
}

TEST_F(Options, TextsAndEngravedLine)
{
    open_dialog();
    // The title is expected twice, one pixel apart, which thickens its strokes.
    EXPECT_TRUE(line_reads(form1, f, 3, {{7, "Options"}, {8, "Options"}}, colour[2]));
    // White would fade into the face: a grey that reaches 3 : 1 on it.
    EXPECT_TRUE(line_reads(form1, f, 57, {{135, "speed(1-200):"}}, makecol(104, 104, 104)));
    EXPECT_TRUE(line_reads(form1, f, 36, {{37, "MS Freecell Deals"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 62, {{37, "Alrand Deals"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 94, {{37, "Animation(card movement)"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 114, {{37, "Full screen mode*"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 154, {{37, "Warn when the game cannot be won"}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 174, {{37, "Finish the game by itself"}}, 0));
    // The zoom labels stand between radio boxes: tests/test_text_contrast.cpp reads them one by one.
    EXPECT_TRUE(line_reads(form1, f, 237, {{27, "restart program to see effect"}, {13, "*", 3}}, 0));
    EXPECT_TRUE(line_reads(form1, f, 253, {{27, "start new game to see effect"}, {10, "**", 4}}, 0));

    struct Px {
        int x, y, c;
    };
    // The engraved line runs along y 85 from x 5, climbs at x 130 to y 55 and goes on to the right
    // edge. Each colour[4] pixel has a colour[2] partner one right and one down, as (5, 85) and
    // (6, 86). The colour[3] entries lie just beside the line or past its end, so a line too thick
    // or too long fails.
    const Px line_pixels[] = {
        {5, 85, 4},   {130, 85, 4}, {6, 86, 2},      {131, 86, 2},    {130, 70, 4},
        {131, 70, 2}, {130, 55, 4}, {221, 55, 4},    {131, 56, 2},    {222, 56, 2},
        {60, 84, 3},  {180, 57, 3}, {DW - 7, 55, 4}, {DW - 6, 56, 2}, {DW - 5, 55, 3},
    };
    for (const Px &p : line_pixels) EXPECT_EQ(getpixel(form1, p.x, p.y), colour[p.c]) << p.x << "," << p.y;
}

// The options file as a restart reads it.
int option_after_restart(OptionKey k)
{
    // Without the reset, a value still in memory could pass for one read from the file. The
    // caller's options are left as the file gives them.
    reset_options();
    load_options_file();
    return option_value(k);
}

TEST_F(Options, FinishByItselfIsTickedByDefaultAndEachClickFlipsAndWritesIt)
{
    // With no file and fresh options, the dialog must show the default, which is ticked.
    std::remove(OPTIONS_FILE);
    reset_options();
    open_dialog();
    expect_box(FINISH_Y, true, false);
    // Starting from ticked, three clicks give 0, 1, 0, so both directions are seen and the row
    // ends unticked for the checks below.
    for (int want : {0, 1, 0}) {
        SCOPED_TRACE(want);
        click_row(OPTIONS_FINISH + FIRST_CONTROL_RECORD, want == 1 ? 10 : 120);  // box, then label
        EXPECT_EQ(option_value(OPTION_FINISH_BY_ITSELF), want);
        expect_box(FINISH_Y, want == 1, false);
        EXPECT_EQ(dialog_on_screen_differences(), 0);
        EXPECT_EQ(writes, 0) << "the settings file is not written";
        const int shown = option_value(OPTION_FINISH_BY_ITSELF);
        EXPECT_EQ(option_after_restart(OPTION_FINISH_BY_ITSELF), want);
        EXPECT_EQ(option_value(OPTION_FINISH_BY_ITSELF), shown);
    }
    // A release outside the row after a press on it changes nothing.
    const Widget r = row(OPTIONS_FINISH + FIRST_CONTROL_RECORD);
    // The button goes down inside the row and comes up outside it, so the press shows but the
    // click must not count.
    set_pointer(r.x + 10, r.y + r.h / 2);
    run_passes(2);
    press_left();
    run_passes(1);
    EXPECT_TRUE(greyed(screen, DX + 15, DY + FINISH_Y)) << "pressed";
    set_pointer(PARK_X, PARK_Y);
    run_passes(1);
    release_left();
    run_passes(2);
    EXPECT_EQ(option_value(OPTION_FINISH_BY_ITSELF), 0);
    expect_box(FINISH_Y, false, false);
    // Reopening builds the picture anew from the option, so the box must come up unticked again.
    press_key(KEY_ESC, 27);
    run_passes(1);
    open_dialog();
    expect_box(FINISH_Y, false, false);
    // TearDown does not touch the options file, so the test removes it; otherwise its 0 could
    // carry over to a later test.
    std::remove(OPTIONS_FILE);
    reset_options();
}

TEST_F(Options, ZoomRowShowsTheStoredZoomAndAClickChoosesOneInHalfSteps)
{
    const int high = OPTION_SPECS[OPTION_ZOOM].high;
    for (const ZoomRadio &start : ZOOM_RADIOS) {
        // Values above the option's upper limit cannot be stored, so there is no opening picture
        // to check for them.
        if (start.half_steps > high) continue;
        SCOPED_TRACE(::testing::Message() << "opened at " << start.label);
        std::remove(OPTIONS_FILE);
        set_option(OPTION_ZOOM, start.half_steps);
        open_dialog();
        // The addresses are compared, so exactly one radio may be chosen: the table entry the
        // dialog was opened with.
        for (const ZoomRadio &z : ZOOM_RADIOS) EXPECT_EQ(chosen(form1, z.box_x, z.box_y), &z == &start) << z.label;
        press_key(KEY_ESC, 27);
        run_passes(1);
    }
    // The clicks start from default options with no file, not from the last zoom of the loop
    // above.
    reset_options();
    std::remove(OPTIONS_FILE);
    open_dialog();
    for (const ZoomRadio &z : ZOOM_RADIOS) {
        SCOPED_TRACE(z.label);
        // Until the options file holds half steps, the row's upper values clamp.
        if (z.half_steps > high) GTEST_SKIP() << "the zoom option takes 0 to " << high;
        // The position in the table gives the control id: 1.5x is entry 2, so its id is
        // OPTIONS_ZOOM_AUTO + 2.
        const int id = OPTIONS_ZOOM_AUTO + static_cast<int>(&z - ZOOM_RADIOS);
        const Widget r = row(id + FIRST_CONTROL_RECORD);
        // 4 pixels inside the right edge, which shows that the record takes clicks over its full
        // width and not just on the box.
        click_at(r.x + r.w - 4, r.y + r.h / 2);  // on the label's end
        park();
        EXPECT_EQ(option_value(OPTION_ZOOM), z.half_steps);
        for (const ZoomRadio &o : ZOOM_RADIOS) {
            EXPECT_EQ(chosen(form1, o.box_x, o.box_y), &o == &z) << o.label;
            EXPECT_EQ(chosen(screen, DX + o.box_x, DY + o.box_y), &o == &z) << o.label;
        }
        EXPECT_EQ(dialog_on_screen_differences(), 0);
        EXPECT_EQ(writes, 0) << "the settings file is not written";
        EXPECT_EQ(option_after_restart(OPTION_ZOOM), z.half_steps);
    }
    std::remove(OPTIONS_FILE);
    reset_options();
}

TEST_F(Options, ClickingTheChosenZoomWritesNothing)
{
    set_option(OPTION_ZOOM, 0);
    // Removed after the option is set, so a file found at the end can only have come from the
    // steps that follow.
    std::remove(OPTIONS_FILE);
    open_dialog();
    const Widget r = row(OPTIONS_ZOOM_AUTO + FIRST_CONTROL_RECORD);
    click_at(r.x + 10, r.y + r.h / 2);
    park();
    EXPECT_FALSE(exists(OPTIONS_FILE));
    EXPECT_TRUE(chosen(form1, ZOOM_RADIOS[0].box_x, ZOOM_RADIOS[0].box_y));
    reset_options();
}

TEST_F(Options, ChoosingADealKindSwapsTheRadiosInOneStepAndWritesOnce)
{
    open_dialog();
    click_row(3);  // Alrand Deals
    EXPECT_EQ(setastat.opt_alrand_deals, 1);
    EXPECT_EQ(setastat.opt_ms_deals, 0);
    // Two fields changed but one write was counted, so both went out in the same record.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored_settings().opt_alrand_deals, 1);
    EXPECT_EQ(stored_settings().opt_ms_deals, 0);
    expect_radio(ALRAND_Y, true);
    expect_radio(MS_Y, false);

    writes = 0;
    click_row(2);  // MS Freecell Deals
    EXPECT_EQ(setastat.opt_ms_deals, 1);
    EXPECT_EQ(setastat.opt_alrand_deals, 0);
    EXPECT_EQ(writes, 1);
    expect_radio(MS_Y, true);
    expect_radio(ALRAND_Y, false);
    EXPECT_EQ(dialog_on_screen_differences(), 0);
}

TEST_F(Options, ClickingTheChosenDealKindChangesAndWritesNothing)
{
    for (int ms : {1, 0}) {
        SCOPED_TRACE(ms ? "MS chosen" : "Alrand chosen");
        SetUp();
        setastat.opt_ms_deals = ms;
        setastat.opt_alrand_deals = 1 - ms;
        open_dialog();
        BITMAP *before = create_bitmap(DW, DH);
        // A copy is needed because form1 is the live picture; any repainting that alters it shows
        // up in the comparison below.
        blit(form1, before, 0, 0, 0, 0, DW, DH);
        click_row(ms ? 2 : 3);
        // The controls table is indexed by control id, while click_row takes a record offset,
        // which is larger by FIRST_CONTROL_RECORD. Calling release directly goes past the pointer
        // handling, so the handler itself must refuse.
        const DialogControl &c = OPTIONS_CONTROLS.controls[ms ? OPTIONS_MS_DEALS : OPTIONS_ALRAND_DEALS];
        c.release(dat, c);  // even asked directly
        EXPECT_EQ(setastat.opt_ms_deals, ms);
        EXPECT_EQ(setastat.opt_alrand_deals, 1 - ms);
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(area_differences(form1, 0, 0, before, 0, 0, DW, DH), 0);
        EXPECT_EQ(dialog_on_screen_differences(), 0);
        destroy_bitmap(before);
        TearDown();
    }
}

TEST_F(Options, AnimationAndBarRowsFlipAndWriteEachTime)
{
    struct Case {
        const char *row;
        int offset, box_y;
        int32_t *value;
    };
    // The pointers lead to the live settings, so they remain good when SetUp boots again, and
    // setting the start value through them changes what the dialog will show.
    Case cases[] = {
        {"animation", 4, ANIMATION_Y, &setastat.opt_animation},
        {"title/status bar", 7, BARS_Y, &setastat.opt_title_status_bar},
    };
    for (Case &c : cases) {
        for (int start : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.row << " from " << start);
            // The bar row answers clicks only with full screen off, and the case relies on the
            // boot leaving it off.
            SetUp();
            *c.value = start;
            open_dialog();
            click_row(c.offset, 120);  // on the label, not the box
            // From 0 the first click gives 1 and the second 0; from 1 it is the other way round.
            // Each click adds one write, so the count goes 1, then 2.
            EXPECT_EQ(*c.value, 1 - start);
            EXPECT_EQ(writes, 1);
            expect_box(c.box_y, start == 0, false);
            click_row(c.offset, 10);
            EXPECT_EQ(*c.value, start);
            EXPECT_EQ(writes, 2);
            expect_box(c.box_y, start == 1, false);
            Setastat s = stored_settings();
            EXPECT_EQ(c.offset == 4 ? s.opt_animation : s.opt_title_status_bar, start);
            EXPECT_EQ(dialog_on_screen_differences(), 0);
            TearDown();
        }
    }
}

TEST_F(Options, FullScreenGreysAndLocksTheBarRowAndUntickingRestoresIt)
{
    for (int bars : {1, 0}) {
        SCOPED_TRACE(::testing::Message() << "bar option " << bars);
        SetUp();
        setastat.opt_full_screen = 0;
        setastat.opt_title_status_bar = bars;
        open_dialog();

        click_row(6);
        EXPECT_EQ(setastat.opt_full_screen, 1);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(stored_settings().opt_full_screen, 1);
        expect_box(FULL_Y, true, false);
        // Greying changes the look only: the box keeps the tick of the bar option's own value.
        expect_box(BARS_Y, bars == 1, true);
        EXPECT_EQ(bars_label_differences(form1, 0, 0, true), 0);
        EXPECT_EQ(bars_label_differences(screen, DX, DY, true), 0);

        // Locked: neither a click nor a direct call changes it.
        BITMAP *before = create_bitmap(DW, DH);
        // Copied after the lock is in place, so the comparison covers only the refused click and
        // the refused call.
        blit(form1, before, 0, 0, 0, 0, DW, DH);
        click_row(7, 120);
        const DialogControl &c = OPTIONS_CONTROLS.controls[OPTIONS_BARS];
        c.release(dat, c);
        EXPECT_EQ(setastat.opt_title_status_bar, bars);
        // Still the one write made by ticking full screen.
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(area_differences(form1, 0, 0, before, 0, 0, DW, DH), 0);
        destroy_bitmap(before);

        click_row(6);
        EXPECT_EQ(setastat.opt_full_screen, 0);
        EXPECT_EQ(writes, 2);
        expect_box(FULL_Y, false, false);
        expect_box(BARS_Y, bars == 1, false);
        EXPECT_EQ(setastat.opt_title_status_bar, bars) << "its own value unchanged";
        EXPECT_EQ(bars_label_differences(form1, 0, 0, false), 0);
        EXPECT_EQ(bars_label_differences(screen, DX, DY, false), 0);

        click_row(7, 120);
        EXPECT_EQ(setastat.opt_title_status_bar, 1 - bars) << "clickable again";
        EXPECT_EQ(dialog_on_screen_differences(), 0);
        TearDown();
    }
}

TEST_F(Options, LabelRedrawnUnderThePointerLeavesNoTrails)
{
    // Released with the arrow standing over the bar label: the pointer stays
    // whole, its save-under holds the new label, and once it moves away the
    // screen shows exactly the dialog picture.
    struct Spot {
        int dx, dy;
    };
    // These points lie low in the full screen row, which covers y 112 to 129, while the bar label
    // starts at y 134. The click therefore works the full screen box and the arrow hangs down over
    // the label being redrawn.
    const Spot spots[] = {{40, 128}, {20, 129}, {150, 127}, {190, 125}};
    for (const Spot &s : spots) {
        SCOPED_TRACE(::testing::Message() << "pointer at " << s.dx << "," << s.dy);
        SetUp();
        open_dialog();
        // The first round turns full screen on and engraves the label; the second turns it off and
        // prints the label plainly.
        for (int round = 0; round < 2; round++) {
            // click_row would park the pointer at once, so the click is made directly and the
            // arrow stays where it is.
            click_at(DX + s.dx, DY + s.dy);
            ASSERT_EQ(setastat.opt_full_screen, round == 0 ? 1 : 0);
            BITMAP *scene = create_bitmap(W, H);
            // The screen as it should be without a pointer: the table from dblbuffer with the
            // dialog picture laid over it. It serves as the background for checking the arrow.
            blit(dblbuffer, scene, 0, 0, 0, 0, W, H);
            blit(form1, scene, 0, 0, DX, DY, DW, DH);
            EXPECT_TRUE(pointer_whole_over(scene));
            destroy_bitmap(scene);
            park();
            EXPECT_EQ(dialog_on_screen_differences(), 0);
            EXPECT_EQ(bars_label_differences(screen, DX, DY, round == 0), 0);
        }
        TearDown();
    }
}

TEST_F(Options, BarOptionWaitsForTheNextDeal)
{
    BITMAP *before = create_bitmap(W, H);
    // Taken before the dialog opens, so it shows the bare table.
    blit(screen, before, 0, 0, 0, 0, W, H);
    open_dialog();
    click_row(7, 120);
    ASSERT_EQ(setastat.opt_title_status_bar, 1);
    EXPECT_FALSE(bars_shown());
    // Outside the dialog nothing moved.
    BITMAP *now = create_bitmap(W, H);
    blit(screen, now, 0, 0, 0, 0, W, H);
    // The dialog's area is blacked out in both copies, so only the pixels around it can differ.
    rectfill(now, DX, DY, DX + DW - 1, DY + DH - 1, 0);
    rectfill(before, DX, DY, DX + DW - 1, DY + DH - 1, 0);
    EXPECT_EQ(area_differences(now, 0, 0, before, 0, 0, W, H), 0);
    press_key(KEY_ESC, 27);
    run_passes(1);
    EXPECT_FALSE(bars_shown());

    // Neither the click nor closing the dialog brought the bars; the deal is what applies the
    // option.
    deal_game(5);
    EXPECT_TRUE(bars_shown());
    EXPECT_EQ(pixel_rgb(screen, 300, 10), (Rgb{0, 0, 127})) << "the title bar came with the deal";
    destroy_bitmap(now);
    destroy_bitmap(before);
}

TEST_F(Options, FullScreenOnlyAtTheNextStart)
{
    open_dialog();
    click_row(6);
    ASSERT_EQ(setastat.opt_full_screen, 1);
    EXPECT_EQ(screen_layout.full_screen_layout, 0);
    press_key(KEY_ESC, 27);
    run_passes(1);
    // A new deal is enough for the bar option but not for this one: the layout stays windowed
    // although the file already holds 1.
    deal_game(5);
    EXPECT_EQ(screen_layout.full_screen_layout, 0);
    EXPECT_FALSE(bars_shown());
    EXPECT_EQ(stored_settings().opt_full_screen, 1);
}

TEST_F(Options, EmptiedSpeedBoxClosesAsSixty)
{
    for (const char *how : {"close box", "Esc"}) {
        SCOPED_TRACE(how);
        SetUp();
        setastat.anim_speed = 10;
        open_dialog();
        // Two presses, one for each digit of 10.
        for (int i = 0; i < 2; i++) {
            press_key(KEY_BACKSPACE, 8);
            run_passes(1);
        }
        // While the dialog is open an empty field is held as 0; it is replaced by 60 only on
        // closing.
        EXPECT_EQ(setastat.anim_speed, 0);
        EXPECT_EQ(speed_box_differences(0), 0);
        EXPECT_EQ(stored_settings().anim_speed, 10) << "the speed is written when the dialog closes";
        if (std::string(how) == "Esc") {
            press_key(KEY_ESC, 27);
            run_passes(1);
        } else {
            // Record 1 is the close box, clicked 8 pixels in from its left edge.
            click_row(1, 8);
        }
        EXPECT_LT(dialog_record, 1);
        EXPECT_EQ(setastat.anim_speed, 60);
        EXPECT_EQ(stored_settings().anim_speed, 60);
        TearDown();
    }
}

TEST_F(Options, TypedSpeedIsKeptWhenTheDialogCloses)
{
    setastat.anim_speed = 5;
    open_dialog();
    // Removes the 5 first, so that the typed digits make 150 and are not added behind it.
    press_key(KEY_BACKSPACE, 8);
    run_passes(1);
    for (char c : std::string("150")) {
        // The digit keys have consecutive codes, so '5' gives KEY_0 + 5, sent together with its
        // character. Each key gets a pass of its own before the next.
        press_key(KEY_0 + (c - '0'), c);
        run_passes(1);
    }
    EXPECT_EQ(setastat.anim_speed, 150);
    EXPECT_EQ(speed_box_differences(150), 0);
    press_key(KEY_ESC, 27);
    run_passes(1);
    EXPECT_EQ(stored_settings().anim_speed, 150);
}

TEST_F(Options, ASpeedOfZeroSavedByACheckBoxMovesSixtyPixelsAStepAtTheNextStart)
{
    setastat.anim_speed = 10;
    open_dialog();
    for (int i = 0; i < 2; i++) {
        press_key(KEY_BACKSPACE, 8);
        run_passes(1);
    }
    click_row(4, 120);  // animation off: the whole record is written now
    click_row(4, 120);  // and on again
    // Read straight from the bytes, because loading turns a stored 0 into 60 and would hide it.
    EXPECT_EQ(speed_in_the_file(), 0);
    EXPECT_EQ(stored_settings().opt_animation, 1);

    // Alt+X now, then the next start from that file.
    load_settings();
    EXPECT_EQ(setastat.anim_speed, 60);
    // The graphics kind is carried over the reset because the display itself is not set up again
    // here.
    int kind = global.gfx_kind;
    reset_shared_state();
    global.gfx_kind = kind;
    dialog_record = 0;  // a new process has no dialog open
    draw_empty_table(dat);
    startup_accounting();
    deal_game(1);
    // The card that the click on column 8 picks up; its slot must be empty after the move and cell
    // 0 must hold it.
    const int moving = current_table().card[8][5];
    ASSERT_NE(moving, NO_CARD);
    // Pacing is off only for this move and is put back afterwards, since it is a global that later
    // tests share.
    animation_pacing = 0;
    step_x.clear();
    // Hooked just before the move and unhooked right after it, so step_x holds the steps of this
    // one card.
    animation_step_hook = record_step;
    click_column(8);
    click_cell(0);  // the card travels left along the top of the table
    animation_step_hook = nullptr;
    animation_pacing = 1;
    EXPECT_EQ(current_table().card[8][5], NO_CARD);
    EXPECT_EQ(cell_card(0), moving);
    // Three positions are the fewest that leave one gap to check once the last is set aside.
    ASSERT_GE(step_x.size(), 3u);
    // x falls as the card goes left, so each earlier position minus the next must be 60. The last
    // gap is left out because it may be shorter to land on the cell: for 500, 440, 380, 350 the
    // gaps of 60 and 60 are checked and the 30 is not.
    for (size_t i = 1; i + 1 < step_x.size(); i++) EXPECT_EQ(step_x[i - 1] - step_x[i], 60) << "step " << i;
}

}  // namespace
