// Contact sheet of data.dat: every object at 1:1 and 2:1, font samples,
// and the pictures as the game derives them (highlight, win king).
// Usage: make_preview DATA.dat OUTPUT.png
#include <allegro.h>
#include <jpgalleg.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/card_metrics.h"
#include "render/objects.h"

namespace {

// Writes b as an 8-bit RGB PNG without alpha, one row at a time. False when the file cannot be
// opened, libpng reports an error or the final close fails.
bool write_png(BITMAP *b, const char *path)
{
    FILE *f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called. A fatal libpng error in the calls below jumps back here
    // with a nonzero value, so this branch does the cleanup for all of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, b->w, b->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(b->w) * 3);
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            const int c = getpixel(b, x, y);
            // getr, getg and getb assume the current colour depth, so b must have been created at
            // the depth set in main.
            row[x * 3 + 0] = static_cast<png_byte>(getr(c));
            row[x * 3 + 1] = static_cast<png_byte>(getg(c));
            row[x * 3 + 2] = static_cast<png_byte>(getb(c));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so its result decides success.
    return std::fclose(f) == 0;
}

// The selection picture the game makes of a card (its recolouring rule).
BITMAP *highlighted(BITMAP *card)
{
    // The caller owns the returned bitmap and destroys it. The first pass inverts each pixel and
    // notes which pure colours the card holds, since the second pass can choose its rule only
    // after seeing the whole card.
    BITMAP *out = create_bitmap(card->w, card->h);
    bool yellow = false, red = false, black = false;
    for (int y = 0; y < card->h; ++y) {
        for (int x = 0; x < card->w; ++x) {
            const int c = getpixel(card, x, y);
            const int r = getr(c), g = getg(c), b = getb(c);
            yellow |= r == 255 && g == 255 && b == 0;
            red |= r == 255 && g == 0 && b == 0;
            black |= r == 0 && g == 0 && b == 0;
            putpixel(out, x, y, makecol(255 - r, 255 - g, 255 - b));
        }
    }
    const int white = makecol(255, 255, 255), blk = makecol(0, 0, 0), cyan = makecol(0, 255, 255);
    for (int y = 0; y < card->h; ++y) {
        for (int x = 0; x < card->w; ++x) {
            const int c = getpixel(out, x, y);
            // Tests the inverted colours. On a card with pure red, red ink is already cyan, and
            // white here was black ink, which becomes cyan too. On a card with black but no red,
            // black here was the white ground, so the ground turns cyan and the ink stays white.
            // Any pure yellow leaves the plain inversion.
            if (!yellow && ((red && c == white) || (!red && black && c == blk))) putpixel(out, x, y, cyan);
        }
    }
    // Magenta is Allegro's mask colour in true-colour bitmaps, so masked_blit skips these three
    // pixels at each corner. They are set last because inverting magenta would give (0, 255, 0),
    // which would be drawn.
    const int m = makecol(255, 0, 255);
    const int r = card->w - 1, d = card->h - 1;
    const int corners[12][2] = {{0, 0}, {0, 1},     {1, 0},     {0, d}, {1, d}, {0, d - 1},
                                {r, d}, {r, d - 1}, {r - 1, d}, {r, 0}, {r, 1}, {r - 1, 0}};
    for (const auto &p : corners) putpixel(out, p[0], p[1], m);
    return out;
}

// A layout cursor over a bitmap and font it does not own. x and y are the top left of the next
// cell, and row_h is the tallest cell, label included, placed since the last newline.
struct Sheet {
    BITMAP *b;
    FONT *f;
    int x = 10, y = 10, row_h = 0;
    // Moves down even when the row is empty, by gap alone. With row_h = 111 and the default gap, y
    // grows by 123.
    void newline(int gap = 12)
    {
        x = 10;
        y += row_h + gap;
        row_h = 0;
    }
    void heading(const std::string &s)
    {
        // Closes a started row first, so the heading does not run through its cells. The text is
        // drawn twice, one pixel apart, to look bold.
        if (x != 10) newline();
        textout_ex(b, f, s.c_str(), 10, y, makecol(255, 255, 255), -1);
        textout_ex(b, f, s.c_str(), 11, y, makecol(255, 255, 255), -1);
        y += 20;
    }
    // Places a w x h cell with a number above it, wrapping at the edge.
    void place(int w, int h, const std::string &label, int &px, int &py)
    {
        // Keeps a 10-pixel right margin: on a sheet 1900 wide, a cell of 142 at x = 1750 would end
        // at 1892, past 1890, and wraps.
        if (x + w > b->w - 10) newline();
        textout_ex(b, f, label.c_str(), x, y, makecol(220, 255, 220), -1);
        px = x;
        // The label takes 15 rows, which row_h has to include as well. px and py return where the
        // caller draws the picture; place itself draws only the label.
        py = y + 15;
        x += w + 8;
        row_h = std::max(row_h, h + 15);
    }
};

// Enlarges first and masks second: stretch_blit copies mask pixels like any others and blends
// nothing, so they stay exact magenta for masked_blit to skip.
void scaled(BITMAP *src, BITMAP *dst, int x, int y, int s)
{
    BITMAP *big = create_bitmap(src->w * s, src->h * s);
    stretch_blit(src, big, 0, 0, src->w, src->h, 0, 0, big->w, big->h);
    masked_blit(big, dst, 0, 0, x, y, big->w, big->h);
    destroy_bitmap(big);
}

}  // namespace

// Loads the datafile, lays out each section on one oversized sheet through the Sheet cursor, then
// crops the sheet and saves it. Exits with 2 for wrong arguments and 1 for a failed start, load or
// write.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA.dat OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // Set before anything is loaded or created, so that the loaded pictures, the work bitmaps and
    // the makecol and getr calls share one pixel format.
    set_color_depth(24);
    // Registers the JPEG object type with the datafile loader, so it has to come before
    // load_datafile.
    jpgalleg_init();
    DATAFILE *dat = load_datafile(argv[1]);
    if (!dat) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    // The font and the bitmaps belong to dat and stay valid only until unload_datafile.
    FONT *fnt = static_cast<FONT *>(dat[OBJ_FONT].dat);
    auto bmp = [&](int i) { return static_cast<BITMAP *>(dat[i].dat); };

    BITMAP *sheet = create_bitmap(1900, 4200);
    const int green = makecol(0, 120, 0);
    clear_to_color(sheet, green);
    Sheet s{sheet, fnt};

    for (int scale = 1; scale <= 2; ++scale) {
        s.heading(scale == 1 ? "Objects at 1:1" : "Objects at 2:1");
        for (int i = 0; i < DATAFILE_OBJECTS; ++i) {
            // The font's data is not a BITMAP, so the cast in bmp would not fit it.
            if (i == OBJ_FONT) continue;
            // At 1:1 the cards break into rows of 13; at 2:1 they rely on the wrapping in place.
            if (i == OBJ_FIRST_BACK || i == OBJ_KING_LEFT || (i < OBJ_CARDS && i % 13 == 0 && i > 0 && scale == 1))
                s.newline();
            BITMAP *o = bmp(i);
            int px, py;
            s.place(o->w * scale, o->h * scale, std::to_string(i), px, py);
            scaled(o, sheet, px, py, scale);
        }
        s.newline(20);
    }

    s.heading("Selection highlight (the game's recolouring) and the win king at 10:1");
    // Card numbers are rank * 4 + suit: 25 / 4 = 6 and 25 % 4 = 1 give the seven of diamonds.
    for (int v : {0, 2, 25, 31, 40, 46, 51}) {
        BITMAP *h = highlighted(bmp(v));
        int px, py;
        s.place(CARD_W * 2, CARD_H * 2, std::to_string(v), px, py);
        scaled(h, sheet, px, py, 2);
        destroy_bitmap(h);
    }
    {
        BITMAP *k = create_bitmap(32, 32);
        blit(bmp(OBJ_KING_RIGHT), k, 0, 0, 0, 0, 32, 32);
        // The top left pixel of the left king serves as the background colour. It is replaced in a
        // copy, so the loaded picture stays as it was.
        const int key = getpixel(bmp(OBJ_KING_LEFT), 0, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (getpixel(k, x, y) == key) putpixel(k, x, y, green);
        int px, py;
        s.place(320, 320, std::to_string(OBJ_KING_RIGHT) + " x10", px, py);
        scaled(k, sheet, px, py, 10);
        destroy_bitmap(k);
    }
    s.newline(20);

    s.heading("Columns as dealt: 18 rows of each covered card show");
    {
        const int cols[4][7] = {{51, 46, 41, 36, 31, 26, 21},
                                {3, 6, 9, 12, 15, 18, 0},
                                {47, 42, 37, 32, 27, 22, 17},
                                {48, 45, 38, 35, 28, 25, 10}};
        for (int c = 0; c < 4; ++c) {
            int px, py;
            // Seven overlapping cards need one full height plus six steps.
            s.place(CARD_W * 2, (CARD_H + 6 * ROW_STEP) * 2, "", px, py);
            BITMAP *col = create_bitmap(CARD_W, CARD_H + 6 * ROW_STEP);
            clear_to_color(col, green);
            // Later cards cover earlier ones, and masked pixels let the card or the green below
            // show through.
            for (int k = 0; k < 7; ++k) masked_blit(bmp(cols[c][k]), col, 0, 0, 0, k * ROW_STEP, CARD_W, CARD_H);
            scaled(col, sheet, px, py, 2);
            destroy_bitmap(col);
        }
    }
    s.newline(20);

    s.heading("Font (object 77)");
    // This section draws straight onto the sheet at offsets from panel_y, past the cursor, which
    // is set again at the end.
    const int panel_y = s.y;
    rectfill(sheet, 10, panel_y, 660, panel_y + 330, makecol(255, 255, 255));
    rectfill(sheet, 10, panel_y, 660, panel_y + 26, makecol(0, 0, 127));
    textout_ex(sheet, fnt, "Tarnivelo 0.57b 25th Nov 2004", 25, panel_y + 8, makecol(255, 255, 255), -1);
    textout_ex(sheet, fnt, "Tarnivelo 0.57b 25th Nov 2004", 26, panel_y + 8, makecol(255, 255, 255), -1);
    const char *lines[] = {
        "You must move all the cards to the home cells(cells",
        "that are right side of the king) using free cells",
        "To move a(or group of) card click a card, then click",
        "Use Alt + X to immediatly terminate the program.",
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        "0123456789  12:05 PM   Mon Dec 21 2026 07   Game #31999",
    };
    int ly = panel_y + 40;
    textout_ex(sheet, fnt, "Object of the game", 18, ly, makecol(0, 0, 0), -1);
    textout_ex(sheet, fnt, "Object of the game", 19, ly, makecol(0, 0, 0), -1);
    ly += 17;
    for (const char *l : lines) {
        textout_ex(sheet, fnt, l, 18, ly, makecol(0, 0, 0), -1);
        ly += 17;
    }
    // Marks the column 360 pixels right of the text's start, to show which lines run past it.
    vline(sheet, 378, panel_y + 40, ly, makecol(255, 0, 0));
    // Ticks every 8 pixels, from 18 to 98, for the digits below: a digit of another width would
    // drift off them.
    for (int d = 0; d <= 10; ++d) vline(sheet, 18 + 8 * d, ly, ly + 3, makecol(255, 0, 0));
    textout_ex(sheet, fnt, "0123456789", 18, ly + 4, makecol(0, 0, 0), -1);
    ly += 24;
    // The win words, enlarged 3 x 5 from their 100 x 16 box like the game.
    BITMAP *words = create_bitmap(100, 16);
    const char *win[] = {"Congratulations", "You Win"};
    for (int i = 0; i < 2; ++i) {
        // The bitmap is reused and the text has a transparent background, so the first words would
        // otherwise show behind the second.
        clear_to_color(words, green);
        textout_ex(words, fnt, win[i], 0, 0, makecol(128, 248, 240), -1);
        BITMAP *big = create_bitmap(300, 80);
        stretch_blit(words, big, 0, 0, 100, 16, 0, 0, 300, 80);
        blit(big, sheet, 0, 0, 18 + i * 320, ly, 300, 80);
        destroy_bitmap(big);
    }
    destroy_bitmap(words);
    // Brings the cursor past the 80 rows of enlarged words plus a gap of 20, since place did not
    // record them.
    s.y = ly + 100;
    s.row_h = 0;

    // Keeps only the height in use, with a margin of 10 rows.
    BITMAP *out = create_bitmap(sheet->w, s.y + 10);
    blit(sheet, out, 0, 0, 0, 0, out->w, out->h);
    const bool ok = write_png(out, argv[2]);
    destroy_bitmap(out);
    destroy_bitmap(sheet);
    // Comes last because fnt and s.f point into dat.
    unload_datafile(dat);
    return ok ? 0 : 1;
}
