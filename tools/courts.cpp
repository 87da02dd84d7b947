#include <allegro.h>

#include "art.h"
#include "pixels.h"
#include "suits.h"

namespace art {

// Jack, queen and king: a framed half-figure, repeated upside down.
void court_figure(BITMAP *b, int rank, int suit)
{
    const bool red = suit == suits::DIAMONDS || suit == suits::HEARTS;
    const int ink = red ? pure_red() : pure_black();
    const int x0 = 9, y0 = 16, x1 = CARD_W - 1 - 9, y1 = CARD_H - 1 - 16;
    rect(b, x0, y0, x1, y1, ink);
    BITMAP *half = create_bitmap_ex(24, x1 - x0 - 1, (y1 - y0 - 1) / 2);
    clear_to_color(half, px::rgb(255, 255, 255));
    const int cx = half->w / 2;
    circlefill(half, cx, 15, 7, px::rgb(255, 214, 170));
    const int crown = pure_yellow();
    rectfill(half, cx - 7, 3 + (rank == 10 ? 2 : 0), cx + 7, 8, crown);
    rectfill(half, cx - 14, 24, cx + 14, half->h - 1, ink);
    rectfill(half, cx - 3, 24, cx + 3, half->h - 1, crown);
    blit(half, b, 0, 0, x0 + 1, y0 + 1, half->w, half->h);
    px::blit_turned(half, b, x0 + 1, y0 + 1 + half->h);
    destroy_bitmap(half);
}

} // namespace art
