/*
 * Shows and removes the win picture: an enlarged king, two enlarged texts and a blank over the
 * small king. While showing, each piece is composed in buffer, the texts by way of temp, and must
 * reach the screen before the next one overwrites it. Hiding paints the same places in the table
 * colour and brings the small king back.
 */
#include "render/winpic.h"

#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/king.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/state.h"

// A piece of buffer from (px, py) to the screen at (dx, dy), the pointer kept whole over it.
static void show_piece(int px, int py, int dx, int dy, int w, int h)
{
    // This copy overwrites the whole rectangle, pointer pixels included, so no pointer_off is
    // needed; pointer_on then saves the new scene and redraws the pointer.
    blit(buffer, dblbuffer, px, py, dx, dy, w, h);
    pointer_on(dblbuffer, dx, dy, w, h);
    blit(dblbuffer, screen, dx, dy, dx, dy, w, h);
}

void stretch_image(DATAFILE *dat)
{
    rectfill(buffer, 320, 0, 350, 320, colour[COLOUR_MASK]);
    rectfill(buffer, 0, 320, 320, 350, colour[COLOUR_MASK]);
    BITMAP *king = dat_bitmap(dat, OBJ_KING_RIGHT);
    // Each king pixel becomes a 10x10 block; rectfill includes both corners, so pixel (31, 31)
    // fills 310 to 319 both ways.
    for (int i = 0; i < 32; i++)
        for (int j = 0; j < 32; j++) rectfill(buffer, 10 * i, 10 * j, 10 * i + 9, 10 * j + 9, getpixel(king, i, j));
}

void stretch_image2()
{
    rectfill(buffer, 300, 0, 330, 80, colour[COLOUR_MASK]);
    rectfill(buffer, 0, 80, 300, 110, colour[COLOUR_MASK]);
    // Here a pixel becomes 3x5, so 100x16 of temp grows to 300x80.
    for (int i = 0; i < 100; i++)
        for (int j = 0; j < 16; j++) rectfill(buffer, 3 * i, 5 * j, 3 * i + 2, 5 * j + 4, getpixel(temp, i, j));
}

static void enlarge_words(DATAFILE *dat, const char *words)
{
    rectfill(temp, 0, 0, 200, 25, colour[COLOUR_TABLE]);
    textout_ex(temp, game_font(dat), words, 0, 0, makecol(128, 248, 240), -1);
    stretch_image2();
}

WinPlaces win_places()
{
    if (screen_layout.full_screen_layout == 1) return WinPlaces{50, 190, 420, 230, 480, 340};
    return WinPlaces{10, 170, 338, 230, 388, 340};
}

void show_win_picture(DATAFILE *dat)
{
    const WinPlaces p = win_places();
    stretch_image(dat);
    show_piece(0, 0, p.king_x, p.king_y, 320, 320);

    enlarge_words(dat, "Congratulations");
    show_piece(0, 0, p.words_x, p.words_y, 300, 80);

    enlarge_words(dat, "You Win");
    show_piece(0, 0, p.win_x, p.win_y, 200, 80);

    // A green square over the small king: he has nothing left to watch.
    int sy = bars_shown() ? 200 : 173;
    rectfill(buffer, 180, sy - 20, 252, sy + 52, colour[COLOUR_MASK]);
    rectfill(buffer, 200, sy, 232, sy + 32, colour[COLOUR_TABLE]);
    show_piece(200, sy, king_x(), king_y(), 32, 32);
}

void hide_win_picture(DATAFILE *dat)
{
    // Every card is home: under the pieces lies the bare field.
    const WinPlaces p = win_places();
    // One 320x320 fill serves all three pieces, the king's being the largest.
    rectfill(buffer, 0, 0, 319, 319, colour[COLOUR_TABLE]);
    show_piece(0, 0, p.king_x, p.king_y, 320, 320);
    show_piece(0, 0, p.words_x, p.words_y, 300, 80);
    show_piece(0, 0, p.win_x, p.win_y, 200, 80);

    // Drawn only now, because it overwrites the corner of buffer the blank pieces came from.
    blit(dat_bitmap(dat, king_picture_for_pointer()), buffer, 0, 0, 0, 0, 32, 32);
    show_piece(0, 0, king_x(), king_y(), 32, 32);
}
