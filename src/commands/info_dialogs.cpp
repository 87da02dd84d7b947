/*
 * Draws the game's fixed text dialogs from tables, so that a change of wording or layout is a
 * change of data. A kind picks its entry in DIALOGS, which gives the window's place and size, its
 * decorations and its array of placed, coloured texts. open_info_dialog paints that entry into
 * form1 from the back to the front, watermark, panel, picture and then text, and shows it last.
 * The watermark tile is composed in the shared scratch bitmap, buffer, and overwrites what lay
 * there.
 */
#include "commands/info_dialogs.h"

#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/resources.h"
#include "state/state.h"
#include "ui/dialog.h"

namespace {

// Each name expands to three values, red, green and blue, so one word fills three fields of an
// InfoText. An entry with a colour of its own writes the three numbers in the same place.
#define BLACK 0, 0, 0
#define BLUE 0, 40, 192
#define RED 248, 96, 88
#define TEAL 0, 128, 128
#define GREEN 40, 104, 0
#define OCHRE 152, 104, 0

// Headings are drawn at x = 18 and 19; within a block lines are 17 apart and
// a block's heading stands 25 below the previous block's last line.
const InfoText HELP[] = {
    {18, 45, BLACK, true, "Object of the game"},
    {18, 62, BLACK, false, "You must move all the cards to the home cells (the cells right of the king), using"},
    {18, 79, BLACK, false, "the free cells (the cells left of the king) and the columns."},
    {18, 104, BLACK, true, "Playing the game"},
    {18, 121, BLACK, false, "To move a card, or a group of cards, click it, then click where the pointer turns"},
    {18, 138, BLACK, false, "into an arrow; click the card again to deselect it. Or drag a card, with the cards"},
    {18, 155, BLACK, false, "below it, there and let it go. A double-click sends a card home, or to a free cell."},
    {18, 172, BLACK, false, "A column takes the next lower card of the other colour. A group in that order moves"},
    {18, 189, BLACK, false, "at once when there is room: (free cells + 1) x (empty columns + 1) cards. Cards no"},
    {18, 206, BLACK, false, "longer needed go home by themselves. Hold the right button on a covered card to see it."},
    {18, 231, BLACK, true, "Help while you play"},
    {18, 248, BLACK, false, "Undo (F10, U or Ctrl+Z) takes the last move back; Redo (Ctrl+Y or Shift+F10) makes"},
    {18, 265, BLACK, false, "it again. Hint (H) selects the card to move next and shows where it goes; H again"},
    {18, 282, BLACK, false, "makes that move. When the cards left can all go home with nothing in their way, they"},
    {18, 299, BLACK, false, "go by themselves (Options: Finish the game by itself). When the deal can no longer"},
    {18, 316, BLACK, false, "be won, the menu bar says so, and how many moves to undo to win again."},
    {18, 341, BLACK, true, "Keys"},
    {18, 358, BLACK, false, "Type a card's place, 1-8 or a-d, then where it goes: 1-8, a-d, or h for home (h only"},
    {18, 375, BLACK, false, "after a typed card); Esc lets it go. F6 deals the lowest deal not won yet. Copy Moves"},
    {18, 392, BLACK, false, "puts the game's moves on the clipboard; tarnivelo --replay FILE plays them back."},
    {18, 409, BLACK, false, "Alt + X ends at once; the game left counts as lost. Zoom: see Options or --zoom."},
};

// An entry has one colour and one weight, so a line that changes either is split into pieces at
// the same y. Here they start at x 13, 85 and 158; rewording one piece means placing those after
// it anew by hand.
const InfoText CREDITS[] = {
    {13, 38, BLUE, false, "Thanks to"},
    {85, 38, RED, true, "the C rand"},
    {158, 38, BLUE, false, "formula behind every deal number"},
    {13, 55, BLUE, false, "Thanks to"},
    {85, 55, RED, true, "the public"},
    {158, 55, BLUE, false, "description of the classic deals"},
    {14, 84, TEAL, false, "Thanks to the developers of the Allegro library and"},
    {14, 101, TEAL, false, "JPGalleg, of GCC, CMake and FreeType, and to all who"},
    {14, 118, TEAL, false, "keep such tools free. The cards come from our tools."},
    {14, 147, GREEN, false, "Thanks to those who reported bugs, comments and those"},
    {14, 164, GREEN, false, "who enjoyed using this program."},
};

// The logo's frame ends at x 136 and y 96. The first lines therefore start at x 145, beside it,
// and the text returns to the left margin at x 32 only from y 115 on.
const InfoText ABOUT[] = {
    {145, 38, RED, true, "Tarnivelo team:"},
    {260, 38, BLUE, false, "a few people"},
    {145, 56, BLUE, false, "who write and test this game"},
    {145, 74, BLUE, false, "since its very first deal."},
    {32, 115, OCHRE, true, "Tarnivelo"},
    {92, 115, TEAL, false, " is FreeCell for one player, in"},
    {32, 132, TEAL, false, "C++17 on the Allegro 4.4 library. It runs full"},
    {32, 149, TEAL, false, "screen at 800x600 or in a window, on systems"},
    {32, 166, TEAL, false, "where Allegro 4 runs, such as Linux with X11,"},
    {32, 183, TEAL, false, "and deals the classic numbered games."},
    {32, 215, GREEN, false, "Any comments and bug reports are welcome."},
    {32, 232, GREEN, false, "E-mail: none."},
    {32, 249, GREEN, false, "Web: none; see the source repository for future"},
    {32, 266, GREEN, false, "updates and other software."},
};

// The same layout around a larger frame, ending at x 176 and y 156: labels at x 190 and their
// values at x 250 stand beside it, and the paragraph starts below it at y 175.
const InfoText ABOUT_AUTHOR[] = {
    {190, 38, 48, 166, 0, false, "NAME:"},
    {250, 38, RED, true, "Tarnivelo team"},
    {190, 57, 184, 128, 248, false, "SEX:"},
    {250, 57, 184, 128, 248, false, "does not apply"},
    {190, 76, 248, 232, 16, false, "D.O.B:"},
    {250, 76, 248, 232, 16, false, "does not apply"},
    {190, 95, BLUE, false, "UG:"},
    {250, 95, BLUE, false, "does not apply"},
    {190, 114, 72, 232, 248, false, "E-mail:"},
    {250, 114, 72, 232, 248, false, "none"},
    {190, 133, OCHRE, false, "YM!:"},
    {250, 133, OCHRE, false, "none"},
    {32, 175, TEAL, false, "We are the Tarnivelo team, a few developers who like"},
    {32, 192, TEAL, false, "card games and small, quick programs. All you see"},
    {32, 209, TEAL, false, "is drawn by the game itself: the cards, the king,"},
    {32, 226, TEAL, false, "the pointer and this very dialog. We hope it gives"},
    {32, 243, TEAL, false, "you many good games. If a deal beats you, try it"},
    {32, 260, TEAL, false, "again with Select Game: the same number always"},
    {32, 277, TEAL, false, "brings back the same cards."},
};

// The face inside the dialog's bevel runs from (FACE_INSET, FACE_INSET) to
// (w - FACE_INSET, h - FACE_INSET): the outline's far edge lies on w and h, outside the picture.
const int FACE_INSET = 2;

// Works on a true array only; given a pointer, it would divide the pointer's size by an element's
// and yield a wrong count.
#define COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

// Indexed by the dialog's kind, so the rows must stay in the order of the INFO_ constants. The
// number after the title is the count of watermark rows, 0 for none; the two numbers after the
// picture are the right and bottom edges of its frame, and mean nothing with NO_PICTURE.
const InfoDialog DIALOGS[INFO_DIALOGS] = {
    {14, 48, 620, 442, "Help", 0, true, NO_PICTURE, 0, 0, HELP, COUNT(HELP)},
    {190, 125, 412, 191, "Credits", 6, false, NO_PICTURE, 0, 0, CREDITS, COUNT(CREDITS)},
    {190, 125, 380, 296, "About Tarnivelo", 4, false, OBJ_LOGO, 136, 96, ABOUT, COUNT(ABOUT)},
    {190, 125, 420, 310, "About Author", 6, false, OBJ_TEAM, 176, 156, ABOUT_AUTHOR, COUNT(ABOUT_AUTHOR)},
};

}  // namespace

// The kind is used as an index unchecked and must lie from 0 to INFO_DIALOGS - 1. The reference
// stays valid for the whole run, as the table is static.
const InfoDialog &info_dialog(int kind) { return DIALOGS[kind]; }

void draw_watermark(DATAFILE *dat, int rows)
{
    BITMAP *emblem = dat_bitmap(dat, OBJ_EMBLEM);
    // Both colours are sampled from the emblem itself: its corner for the background and one pixel
    // known to lie on the figure. An emblem drawn differently must still have its figure at (43,
    // 23).
    int back = getpixel(emblem, 0, 0), figure = getpixel(emblem, 43, 23);
    // Pixels of neither colour stay clear rather than showing old scratch pixels.
    rectfill(buffer, 500, 300, 619, 359, colour[COLOUR_MASK]);
    for (int d = 0; d < 120; d++) {
        for (int e = 0; e < 60; e++) {
            int p = getpixel(emblem, d, e);
            // Only the figure is copied, in pale grey; the rest keeps the mask colour, which
            // masked_blit skips, so the dialog's face shows through. If both samples were equal,
            // nothing would be drawn.
            if (p == figure && p != back) putpixel(buffer, 500 + d, 300 + e, colour[COLOUR_PALE_GREY]);
        }
    }
    // The tiles run past the dialog's edges; the bevelled frame stays whole.
    set_clip_rect(form1, FACE_INSET, FACE_INSET, form1->w - FACE_INSET, form1->h - FACE_INSET);
    // Tiles are 130 apart across and 70 down, and odd rows are shifted by 70 to stagger them: even
    // rows start at x -65, 65, 195 and 325, odd ones at 5, 135, 265 and 395. In a dialog 380 wide
    // the tile at 325 would reach 445 and is clipped.
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < 4; c++)
            masked_blit(buffer, form1, 500, 300, r % 2 == 0 ? 130 * c - 65 : 130 * c + 5, 70 * r + 30, 120, 60);
    // The clip belongs to the bitmap and would otherwise cut whatever is drawn into form1 later,
    // so it is opened to the whole picture again.
    set_clip_rect(form1, 0, 0, form1->w - 1, form1->h - 1);
}

void open_info_dialog(DATAFILE *dat, int kind)
{
    const InfoDialog &d = DIALOGS[kind];
    create_a_form(dat, d.x, d.y, d.w, d.h);
    draw_dialog_title(dat, d.title);
    if (d.watermark_rows > 0) draw_watermark(dat, d.watermark_rows);
    if (d.white_panel) {
        // The white fill starts two pixels inside the bevel on each side, leaving its edges
        // visible. For Help, 620 wide, the bevel runs from x 8 to 610 and the fill from 10 to 608.
        paint_bevel(form1, 8, 30, d.w - 10, d.h - 10, BEVEL_WHITE_FIELD, BEVEL_COMPOSE);
        rectfill(form1, 10, 32, d.w - 12, d.h - 12, colour[COLOUR_WHITE]);
    }
    if (d.picture != NO_PICTURE) {
        paint_bevel(form1, 14, 34, d.frame_x2, d.frame_y2, BEVEL_SUNKEN_FRAME, BEVEL_COMPOSE);
        BITMAP *p = dat_bitmap(dat, d.picture);
        // The picture is copied at its own size, one pixel in from the frame's top left corner,
        // while the frame's far corner comes from the table. A picture of another size needs new
        // frame edges there.
        blit(p, form1, 0, 0, 15, 35, p->w, p->h);
    }
    FONT *f = game_font(dat);
    // Over the watermark a text meets the face and the paler emblem; the face
    // is the darker of the two, so a text readable there is readable on both.
    const int paper = d.white_panel ? colour[COLOUR_WHITE] : colour[COLOUR_FACE];
    for (int i = 0; i < d.text_count; i++) {
        const InfoText &t = d.texts[i];
        int c = readable_colour(t.r, t.g, t.b, paper);
        textout_ex(form1, f, t.text, t.x, t.y, c, -1);
        // Bold is the same text drawn again one pixel to the right. The background of -1 leaves
        // the gaps transparent, so the second pass does not wipe out the first.
        if (t.bold) textout_ex(form1, f, t.text, t.x + 1, t.y, c, -1);
    }
    show_dialog();
}

void open_help(DATAFILE *dat) { open_info_dialog(dat, INFO_HELP); }
void open_credits(DATAFILE *dat) { open_info_dialog(dat, INFO_CREDITS); }
void open_about(DATAFILE *dat) { open_info_dialog(dat, INFO_ABOUT); }
void open_about_author(DATAFILE *dat) { open_info_dialog(dat, INFO_ABOUT_AUTHOR); }
