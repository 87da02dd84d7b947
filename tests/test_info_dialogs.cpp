// Help, Credits, About Tarnivelo and About Author: where they open, what
// they show, that every line fits, and that they close without touching the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/info_dialogs.h"
#include "contrast_checks.h"
#include "dialog_checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "pixels.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

struct Expected {
    int kind;
    const char *title;
    int x, y, w, h;
};

const Expected DIALOGS[] = {
    {INFO_HELP, "Help", 14, 48, 620, 442},
    {INFO_CREDITS, "Credits", 190, 125, 412, 191},
    {INFO_ABOUT, "About Tarnivelo", 190, 125, 380, 296},
    {INFO_ABOUT_AUTHOR, "About Author", 190, 125, 420, 310},
};

std::ostream &operator<<(std::ostream &o, const Expected &e) { return o << e.title; }

DATAFILE *boot(int depth = 24)
{
    DATAFILE *d = harness_boot('N', depth);
    BITMAP **forms[] = {&form1, &form2, &form3};
    for (BITMAP **b : forms) {
        if (*b) destroy_bitmap(*b);
        *b = nullptr;
    }
    dialog_record = -1;
    return d;
}

BITMAP *without_pointer()
{
    BITMAP *c = create_bitmap(dblbuffer->w, dblbuffer->h);
    blit(dblbuffer, c, 0, 0, 0, 0, c->w, c->h);
    blit(mouse_bg, c, 0, 0, mouse1.saved_x, mouse1.saved_y, mouse1.cursor_w, mouse1.cursor_h);
    return c;
}

void request(int kind)
{
    const Command command_of[INFO_DIALOGS] = {CMD_HELP, CMD_CREDITS, CMD_ABOUT, CMD_ABOUT_AUTHOR};
    raise_command(command_of[kind]);
    run_passes(1);
}

class InfoDialogs : public ::testing::TestWithParam<Expected> {};

TEST_P(InfoDialogs, OpensAtItsPlaceAndShowsItsPicture)
{
    const Expected e = GetParam();
    boot();
    set_pointer(700, 550);
    run_passes(1);
    request(e.kind);
    ASSERT_GE(dialog_record, 1);
    const Widget &d = form[dialog_record];
    EXPECT_EQ(d.x, e.x);
    EXPECT_EQ(d.y, e.y);
    EXPECT_EQ(d.w, e.w);
    EXPECT_EQ(d.h, e.h);
    EXPECT_EQ(widget_count, dialog_record + 2) << "no control besides the close box";
    EXPECT_EQ(global.modal_open, 1);
    // What is on the screen is the dialog's picture.
    int wrong = 0;
    for (int y = 0; y < e.h; y++)
        for (int x = 0; x < e.w; x++)
            if (getpixel(screen, e.x + x, e.y + y) != getpixel(form1, x, y)) wrong++;
    EXPECT_EQ(wrong, 0);

    // The title, bold and white on the title bar.
    BITMAP *title = create_bitmap(e.w, 24);
    clear_to_color(title, colour[6]);
    textout_ex(title, game_font(harness_data()), e.title, 7, 3, colour[2], -1);
    textout_ex(title, game_font(harness_data()), e.title, 8, 3, colour[2], -1);
    int tw = text_length(game_font(harness_data()), e.title) + 8;
    wrong = 0;
    for (int y = 3; y < 20; y++)
        for (int x = 4; x < tw; x++)
            if (getpixel(form1, x, y) != getpixel(title, x, y)) wrong++;
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(title);
}

INSTANTIATE_TEST_SUITE_P(All, InfoDialogs, ::testing::ValuesIn(DIALOGS));

class ClosingInfoDialogs : public ::testing::TestWithParam<std::tuple<Expected, bool>> {};

// A running game is left exactly as it was: cards, state, and the picture.
TEST_P(ClosingInfoDialogs, CloseBoxAndEscLeaveTheGameAlone)
{
    const Expected e = std::get<0>(GetParam());
    const bool by_esc = std::get<1>(GetParam());
    boot();
    deal_game(1);
    global.dialog_kind = DIALOG_RESTART_EMPTY;  // left by Restart Game on an empty table; the dialog keeps it
    set_pointer(700, 550);
    run_passes(1);
    const model::Table table_before = current_table();
    const int state = global.game_state, left = current_table().cards_left, number = game_number;
    const int records = widget_count, listed = active_number;
    BITMAP *before = without_pointer();

    request(e.kind);
    ASSERT_GE(dialog_record, 1);
    EXPECT_EQ(global.dialog_kind, DIALOG_RESTART_EMPTY);
    if (by_esc) {
        press_key(KEY_ESC, 27);
        run_passes(2);
    } else {
        click_at(e.x + e.w - 12, e.y + 12);
    }
    EXPECT_LT(dialog_record, 1);
    EXPECT_EQ(global.modal_open, 0);
    EXPECT_EQ(global.king_tracking, 1);
    EXPECT_EQ(widget_count, records);
    EXPECT_EQ(active_number, listed);
    EXPECT_EQ(current_table(), table_before);
    EXPECT_EQ(global.game_state, state);
    EXPECT_EQ(current_table().cards_left, left);
    EXPECT_EQ(game_number, number);
    set_pointer(700, 550);
    run_passes(1);
    BITMAP *after = without_pointer();
    EXPECT_EQ(picture_differences(before, after), 0);
    destroy_bitmap(before);
    destroy_bitmap(after);
}

INSTANTIATE_TEST_SUITE_P(All, ClosingInfoDialogs, ::testing::Combine(::testing::ValuesIn(DIALOGS), ::testing::Bool()));

TEST(HelpDialog, TextOnAWhitePanel)
{
    boot();
    request(INFO_HELP);
    ASSERT_GE(dialog_record, 1);
    // Corners of the panel's inside, clear of the text.
    for (auto p : std::vector<std::pair<int, int>>{{10, 32}, {608, 32}, {10, 396}, {608, 396}, {600, 390}})
        EXPECT_EQ(getpixel(form1, p.first, p.second), colour[2]) << p.first << "," << p.second;
    // Every line of text left black ink in its row.
    for (int y : {45, 62, 79, 104, 121, 138, 155, 172, 189, 206, 231, 248, 265, 282, 299, 316, 341, 358, 375}) {
        int ink = 0;
        for (int j = y; j < y + 12; j++)
            for (int x = 18; x < 600; x++)
                if (getpixel(form1, x, j) == makecol(0, 0, 0)) ink++;
        EXPECT_GT(ink, 10) << "line at " << y;
    }
}

struct Framed {
    int kind;
    int picture;
    int w, h;
};

class FramedPictures : public ::testing::TestWithParam<Framed> {};

TEST_P(FramedPictures, PictureInsideItsSunkenFrame)
{
    const Framed c = GetParam();
    DATAFILE *dat = boot();
    request(c.kind);
    ASSERT_GE(dialog_record, 1);
    BITMAP *p = dat_bitmap(dat, c.picture);
    int wrong = 0;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (getpixel(form1, 15 + x, 35 + y) != getpixel(p, x, y)) wrong++;
    EXPECT_EQ(wrong, 0);
    // The frame's dark top edge just outside the picture.
    EXPECT_NE(getpixel(form1, 14, 34), colour[3]);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FramedPictures,
                         ::testing::Values(Framed{INFO_ABOUT, 73, 120, 60}, Framed{INFO_ABOUT_AUTHOR, 78, 160, 120}));

// Where the emblem has its background colour the dialog's face shows; where it
// has its figure colour the face turns pale grey. Checked on the rows of the
// Credits dialog where no text lies.
TEST(Watermark, PaleEmblemsWithTheFaceShowingThrough)
{
    DATAFILE *dat = boot();
    request(INFO_CREDITS);
    ASSERT_GE(dialog_record, 1);
    const int W = 412, H = 191;
    BITMAP *face = create_bitmap(W, H);
    draw_dialog_outline(face, W, H);
    BITMAP *emblem = dat_bitmap(dat, OBJ_EMBLEM);
    int back = getpixel(emblem, 0, 0), figure = getpixel(emblem, 43, 23);
    ASSERT_NE(back, figure);

    int wrong = 0, pale = 0, checked = 0;
    auto check_tile = [&](int tx, int ty, int y1, int y2) {
        for (int y = y1; y <= y2; y++)
            for (int x = 3; x < W - 3; x++) {
                int d = x - tx, e = y - ty;
                if (d < 0 || d >= 120 || e < 0 || e >= 60) continue;
                int p = getpixel(emblem, d, e);
                int want = p == figure ? colour[5] : getpixel(face, x, y);
                if (p != figure && p != back) continue;
                checked++;
                if (p == figure) pale++;
                if (getpixel(form1, x, y) != want) wrong++;
            }
    };
    // Row 0 of tiles starts at y 30 (x -65, 65, 195, 325), row 1 at y 100 (x 5, 135, 265, 395);
    // text lies from y 38 to 70 and from 84 to 180 except 135 to 146.
    for (int c = 0; c < 4; c++) check_tile(130 * c - 65, 30, 30, 37);
    for (int c = 0; c < 4; c++) check_tile(130 * c - 65, 30, 71, 83);
    for (int c = 0; c < 4; c++) check_tile(130 * c + 5, 100, 135, 146);
    EXPECT_GT(checked, 3000);
    EXPECT_GT(pale, 50);
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(face);
}

// Every line fits inside its dialog's frame (and the Help lines inside the
// white panel), lines on one row do not run into each other, and no line runs
// into a framed picture.
TEST(InfoTexts, EveryLineFits)
{
    DATAFILE *dat = boot();
    FONT *f = game_font(dat);
    for (int k = 0; k < INFO_DIALOGS; k++) {
        const InfoDialog &d = info_dialog(k);
        SCOPED_TRACE(d.title);
        int right = d.white_panel ? d.w - 12 : d.w - 4;
        int bottom = d.white_panel ? d.h - 12 : d.h - 4;
        std::vector<const InfoText *> texts;
        for (int i = 0; i < d.text_count; i++) texts.push_back(&d.texts[i]);
        for (const InfoText *t : texts) {
            int end = t->x + text_length(f, t->text) + (t->bold ? 1 : 0);
            EXPECT_LE(end, right) << t->text;
            EXPECT_LE(t->y + text_height(f), bottom) << t->text;
            if (d.picture >= 0 && t->y < d.frame_y2 + 2) {
                EXPECT_GT(t->x, d.frame_x2 + 2) << t->text;
            }
            for (const InfoText *o : texts) {
                if (o != t && o->y == t->y && o->x > t->x) {
                    EXPECT_LE(end, o->x) << t->text << " / " << o->text;
                }
            }
            // No address of any real person or site.
            std::string s = t->text;
            EXPECT_EQ(s.find('@'), std::string::npos) << s;
            EXPECT_EQ(s.find("http"), std::string::npos) << s;
            EXPECT_EQ(s.find("www"), std::string::npos) << s;
        }
    }
}

// The Help page line by line: each line is exactly what the font prints for
// its text at its place, and the white panel holds nothing else.
TEST(HelpDialog, EachLineReadsItsText)
{
    struct Line {
        int y;
        bool heading;
        const char *text;
    };
    const Line lines[] = {
        {45, true, "Object of the game"},
        {62, false, "You must move all the cards to the home cells (the cells right of the king), using"},
        {79, false, "the free cells (the cells left of the king) and the columns."},
        {104, true, "Playing the game"},
        {121, false, "To move a card, or a group of cards, click it, then click where the pointer turns"},
        {138, false, "into an arrow; click the card again to deselect it. Or drag a card, with the cards"},
        {155, false, "below it, there and let it go. A double-click sends a card home, or to a free cell."},
        {172, false, "A column takes the next lower card of the other colour. A group in that order moves"},
        {189, false, "at once when there is room: (free cells + 1) x (empty columns + 1) cards. Cards no"},
        {206, false, "longer needed go home by themselves. Hold the right button on a covered card to see it."},
        {231, true, "Help while you play"},
        {248, false, "Undo (F10, U or Ctrl+Z) takes the last move back; Redo (Ctrl+Y or Shift+F10) makes"},
        {265, false, "it again. Hint (H) selects the card to move next and shows where it goes; H again"},
        {282, false, "makes that move. When the cards left can all go home with nothing in their way, they"},
        {299, false, "go by themselves (Options: Finish the game by itself). When the deal can no longer"},
        {316, false, "be won, the menu bar says so, and how many moves to undo to win again."},
        {341, true, "Keys"},
        {358, false, "Type a card's place, 1-8 or a-d, then where it goes: 1-8, a-d, or h for home (h only"},
        {375, false, "after a typed card); Esc lets it go. F6 deals the lowest deal not won yet. Copy Moves"},
        {392, false, "puts the game's moves on the clipboard; tarnivelo --replay FILE plays them back."},
        {409, false, "Alt + X ends at once; the game left counts as lost. Zoom: see Options or --zoom."},
    };
    DATAFILE *dat = boot();
    FONT *f = game_font(dat);
    request(INFO_HELP);
    ASSERT_GE(dialog_record, 1);
    const int black = makecol(0, 0, 0);
    BITMAP *panel = create_bitmap(620, 442);
    clear_to_color(panel, colour[2]);
    for (const Line &l : lines) {
        std::vector<TextPiece> pieces{{18, l.text}};
        if (l.heading) pieces.push_back({19, l.text});
        EXPECT_TRUE(line_reads(form1, f, l.y, pieces, black)) << l.text;
        for (const TextPiece &p : pieces) textout_ex(panel, f, p.text, p.x, l.y, black, -1);
    }
    EXPECT_EQ(area_differences(form1, 10, 32, panel, 10, 32, 599, 399), 0);
    destroy_bitmap(panel);
}

struct Watermarked {
    int kind;
    int rows;
};

std::ostream &operator<<(std::ostream &o, const Watermarked &w) { return o << info_dialog(w.kind).title; }

class WatermarkInside : public ::testing::TestWithParam<Watermarked> {};

// The emblems are cut off at the face's edge: the bevelled frame is exactly
// the bare outline's, and the face's outermost pixels still carry the pattern.
TEST_P(WatermarkInside, FrameStaysWholeAndThePatternReachesTheFaceEdge)
{
    const Watermarked c = GetParam();
    DATAFILE *dat = boot();
    request(c.kind);
    ASSERT_GE(dialog_record, 1);
    const int W = form1->w, H = form1->h;
    BITMAP *bare = create_bitmap(W, H);
    draw_dialog_outline(bare, W, H);
    BITMAP *emblem = dat_bitmap(dat, OBJ_EMBLEM);
    const int figure = getpixel(emblem, 43, 23);
    auto pale_here = [&](int x, int y) {
        for (int r = 0; r < c.rows; r++)
            for (int k = 0; k < 4; k++) {
                int d = x - (r % 2 == 0 ? 130 * k - 65 : 130 * k + 5), e = y - (70 * r + 30);
                if (d >= 0 && d < 120 && e >= 0 && e < 60) return getpixel(emblem, d, e) == figure;
            }
        return false;
    };
    int frame_wrong = 0, edge_wrong = 0, edge_pale = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            bool frame = x < 2 || y < 2 || x == W - 1 || y == H - 1;
            bool face_edge = !frame && y >= 22 && (x == 2 || x == W - 2 || y == H - 2);
            if (frame && getpixel(form1, x, y) != getpixel(bare, x, y)) frame_wrong++;
            if (face_edge) {
                bool pale = pale_here(x, y);
                edge_pale += pale;
                if (getpixel(form1, x, y) != (pale ? colour[5] : colour[3])) edge_wrong++;
            }
        }
    EXPECT_EQ(frame_wrong, 0);
    EXPECT_GT(edge_pale, 20);
    EXPECT_EQ(edge_wrong, 0);
    destroy_bitmap(bare);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WatermarkInside,
                         ::testing::Values(Watermarked{INFO_CREDITS, 6}, Watermarked{INFO_ABOUT, 4},
                                           Watermarked{INFO_ABOUT_AUTHOR, 6}));

// Every text, read from the drawn pixels, stands out at least 3 : 1 from the
// face and the emblems around it. A colour that falls short on the face keeps
// its hue and is darkened no further than needed; one that reads is kept.
// In 16-bit colour the channels come in steps of 4 or 8, so hue and "no
// further" get that much room.
class InfoTextContrast : public ::testing::TestWithParam<int> {};

TEST_P(InfoTextContrast, ReadableOnTheirBackground)
{
    const int depth = GetParam();
    DATAFILE *dat = boot(depth);
    FONT *f = game_font(dat);
    const double channel_step = depth == 16 ? 8.0 : 1.0, enough = depth == 16 ? 3.25 : 3.1;
    int darkened = 0;
    for (int k = 0; k < INFO_DIALOGS; k++) {
        const InfoDialog &d = info_dialog(k);
        request(k);
        ASSERT_GE(dialog_record, 1) << d.title;
        const int paper = d.white_panel ? colour[2] : colour[3];
        for (int i = 0; i < d.text_count; i++) {
            const InfoText &t = d.texts[i];
            SCOPED_TRACE(std::string(d.title) + ": " + t.text);
            TextInk r = read_text_ink(form1, f, t.x, t.y, t.text, t.bold);
            ASSERT_EQ(r.ink.size(), 1u) << "one colour of ink";
            EXPECT_GE(r.least_contrast, 3.0);
            const int drawn = *r.ink.begin(), given = makecol(t.r, t.g, t.b);
            if (pixel_contrast(given, paper, depth) >= 3.0) {
                EXPECT_EQ(drawn, given);
                continue;
            }
            darkened++;
            EXPECT_LT(pixel_contrast(drawn, paper, depth), enough) << "darkened just enough";
            // The same hue: every channel the given one times one factor.
            const int dr = getr(drawn), dg = getg(drawn), db = getb(drawn);
            const double s = std::max({dr, dg, db}) / static_cast<double>(std::max({t.r, t.g, t.b}));
            EXPECT_LT(s, 1.0);
            EXPECT_NEAR(dr, t.r * s, channel_step);
            EXPECT_NEAR(dg, t.g * s, channel_step);
            EXPECT_NEAR(db, t.b * s, channel_step);
        }
        press_key(KEY_ESC, 27);
        run_passes(2);
        ASSERT_LT(dialog_record, 1);
    }
    // Every red, teal and ochre text, and About Author's green, lilac, yellow
    // and cyan: all but the blue and the dark green.
    EXPECT_EQ(darkened, 29);
}

INSTANTIATE_TEST_SUITE_P(Depths, InfoTextContrast, ::testing::Values(24, 16),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "bit"; });

}  // namespace
