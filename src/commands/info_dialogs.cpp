#include "commands/info_dialogs.h"

#include "render/frame.h"
#include "shell/datafile.h"
#include "shell/state.h"
#include "ui/bevel.h"
#include "ui/dialog.h"

namespace {

struct Line {
    int x, y;
    int r, g, b;
    const char *text;
};

void print(DATAFILE *dat, int x, int y, int c, const char *text)
{
    textout_ex(form1, game_font(dat), text, x, y, c, -1);
}

void print_lines(DATAFILE *dat, const Line *lines, int n)
{
    for (int i = 0; i < n; i++)
        print(dat, lines[i].x, lines[i].y, makecol(lines[i].r, lines[i].g, lines[i].b), lines[i].text);
}

// Drawn twice, one pixel apart, the font has no bold of its own.
void print_bold(DATAFILE *dat, int x, int y, int c, const char *text)
{
    print(dat, x, y, c, text);
    print(dat, x + 1, y, c, text);
}

void open_dialog(DATAFILE *dat, int x, int y, int w, int h, const char *title)
{
    create_a_form(dat, x, y, w, h);
    draw_dialog_title(dat, title);
}

// A picture in a sunken frame.
void framed_picture(DATAFILE *dat, int picture, int x2, int y2)
{
    buttons_related(form1, 14, 34, x2, y2, 605);
    BITMAP *p = dat_bitmap(dat, picture);
    blit(p, form1, 0, 0, 15, 35, p->w, p->h);
}

} // namespace

void draw_watermark(DATAFILE *dat, int rows)
{
    BITMAP *emblem = dat_bitmap(dat, 72);
    int back = getpixel(emblem, 0, 0), figure = getpixel(emblem, 43, 23);
    // Anything that is neither colour stays clear rather than showing old scratch pixels.
    rectfill(buffer, 500, 300, 619, 359, colour[7]);
    for (int d = 0; d < 120; d++) {
        for (int e = 0; e < 60; e++) {
            int p = getpixel(emblem, d, e);
            if (p == figure && p != back) putpixel(buffer, 500 + d, 300 + e, colour[5]);
        }
    }
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < 4; c++)
            masked_blit(buffer, form1, 500, 300, r % 2 == 0 ? 130 * c - 65 : 130 * c + 5, 70 * r + 30, 120, 60);
}

void open_help(DATAFILE *dat)
{
    open_dialog(dat, 190, 75, 390, 340, "Help");
    buttons_related(form1, 8, 30, 380, 330, 656);
    rectfill(form1, 10, 32, 378, 328, colour[2]);

    static const char *const headings[] = {"Object of the game", "Playing the game", "Note"};
    static const char *const blocks[][4] = {
        {"You must move all the cards to the home cells(cells",
         "that are right side of the king) using free cells",
         "(cells that are left side of the king).", nullptr},
        {"To move a(or group of) card click a card, then click",
         "where mouse turns into a arrow. To de-select the",
         "card, click the card again.", nullptr},
        {"Use Alt + X to immediatly terminate the program.",
         "When you terminate the program with a incomplete",
         "game then it will be taken as loss on the next",
         "instance when the program is run."},
    };
    int black = makecol(0, 0, 0);
    int y = 45;
    for (int b = 0; b < 3; b++) {
        print(dat, 18, y, black, headings[b]);
        print(dat, 19, y, black, headings[b]);
        y += 17;
        for (const char *line : blocks[b]) {
            if (!line) break;
            print(dat, 18, y, black, line);
            y += 17;
        }
        // A block starts 25 pixels below the line after the previous one's last line.
        y += 25;
    }
    show_dialog();
}

void open_credits(DATAFILE *dat)
{
    open_dialog(dat, 190, 125, 412, 191, "Credits");
    draw_watermark(dat, 6);
    int blue = makecol(0, 40, 192), red = makecol(248, 96, 88);
    print(dat, 13, 38, blue, "Thanks to");
    print_bold(dat, 85, 38, red, "the C rand");
    print(dat, 158, 38, blue, "formula, the source of every deal");
    print(dat, 13, 55, blue, "Thanks to");
    print_bold(dat, 85, 55, red, "its public");
    print(dat, 158, 55, blue, "account, the classic deal method");
    static const Line lines[] = {
        {14, 84, 0, 128, 128, "Thanks to the developers of the Allegro library and"},
        {14, 101, 0, 128, 128, "JPGalleg, of GCC, CMake and FreeType, and to all who"},
        {14, 118, 0, 128, 128, "keep these tools free. The cards are drawn by our tools."},
        {14, 147, 40, 104, 0, "Thanks to those who reported bugs, comments and those"},
        {14, 164, 40, 104, 0, "who enjoyed using this program."},
    };
    print_lines(dat, lines, sizeof lines / sizeof lines[0]);
    show_dialog();
}

void open_about(DATAFILE *dat)
{
    open_dialog(dat, 190, 125, 380, 296, "About Tarnivelo");
    draw_watermark(dat, 4);
    framed_picture(dat, 73, 136, 96);
    print_bold(dat, 145, 38, makecol(248, 96, 88), "Tarnivelo team:");
    static const Line lines[] = {
        {260, 38, 0, 40, 192, "a few people"},
        {145, 56, 0, 40, 192, "who write and test this game"},
        {145, 74, 0, 40, 192, "since its first deal."},
        {92, 115, 0, 128, 128, "is FreeCell for one player, in"},
        {32, 132, 0, 128, 128, "C++17 on the Allegro 4.4 library. It runs full"},
        {32, 149, 0, 128, 128, "screen at 800x600 or in a window, on systems"},
        {32, 166, 0, 128, 128, "where Allegro 4 runs, such as Linux with X11,"},
        {32, 183, 0, 128, 128, "and deals the classic numbered games."},
        {32, 215, 40, 104, 0, "Any comments and bug reports are welcome."},
        {32, 232, 40, 104, 0, "E-mail: none."},
        {32, 249, 40, 104, 0, "Web: none; see the source repository for future"},
        {32, 266, 40, 104, 0, "updates and other software."},
    };
    print_bold(dat, 32, 115, makecol(152, 104, 0), "Tarnivelo");
    print_lines(dat, lines, sizeof lines / sizeof lines[0]);
    show_dialog();
}

void open_about_author(DATAFILE *dat)
{
    open_dialog(dat, 190, 125, 420, 310, "About Author");
    draw_watermark(dat, 6);
    framed_picture(dat, 78, 176, 156);

    int name_label = makecol(48, 166, 0);
    print(dat, 190, 38, name_label, "NAME:");
    print_bold(dat, 250, 38, makecol(248, 96, 88), "Tarnivelo team");
    static const Line rows[] = {
        {190, 57, 184, 128, 248, "SEX:"},      {250, 57, 184, 128, 248, "does not apply"},
        {190, 76, 248, 232, 16, "D.O.B:"},     {250, 76, 248, 232, 16, "does not apply"},
        {190, 95, 0, 40, 192, "UG:"},          {250, 95, 0, 40, 192, "does not apply"},
        {190, 114, 72, 232, 248, "E-mail:"},   {250, 114, 72, 232, 248, "none"},
        {190, 133, 152, 104, 0, "YM!:"},       {250, 133, 152, 104, 0, "none"},
    };
    print_lines(dat, rows, sizeof rows / sizeof rows[0]);

    static const char *const words[] = {
        "We are the Tarnivelo team, a few developers who like",
        "card games and small, quick programs. Everything you",
        "see is drawn by the game itself: the cards, the king,",
        "the pointer and this very dialog. We hope it gives you",
        "many good games. If a deal beats you, try it again",
        "with Select Game: the same number always brings",
        "back the same cards.",
    };
    int teal = makecol(0, 128, 128);
    for (int k = 0; k < 7; k++) print(dat, 32, 175 + 17 * k, teal, words[k]);
    show_dialog();
}
