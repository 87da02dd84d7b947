#include "render/king.h"

#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/state.h"

int king_facing_left = 1, king_facing_right = 0;

void reset_king()
{
    king_facing_left = 1;
    king_facing_right = 0;
}

int king_x() { return screen_layout.full_screen_layout == 1 ? 381 : 309; }
int king_y() { return cells_top() + 29; }

// Thresholds sit a little way outside the king box so that the king does not
// turn while the pointer is over the box itself.
static int look_left_below() { return screen_layout.full_screen_layout == 1 ? 356 : 292; }
static int look_right_above() { return screen_layout.full_screen_layout == 1 ? 435 : 357; }

static void show_king(DATAFILE *dat, int picture)
{
    int x = king_x(), y = king_y();
    blit(dat_bitmap(dat, picture), dblbuffer, 0, 0, x, y, 32, 32);
    blit(dblbuffer, screen, x, y, x, y, 36, 36);
}

// Which way the pointer's place asks the king to look; 0 between the
// thresholds or outside the row of cells, where he keeps his look.
static int look_asked()
{
    int top = cells_top();
    bool in_band = mouse1.y > top && mouse1.y < top + CELL_H;
    if (in_band && mouse1.x < look_left_below()) return KING_LOOKS_LEFT;
    if (in_band && mouse1.x > look_right_above()) return KING_LOOKS_RIGHT;
    return 0;
}

static void look(int picture)
{
    king_facing_left = picture == KING_LOOKS_LEFT ? 1 : 0;
    king_facing_right = picture == KING_LOOKS_RIGHT ? 1 : 0;
}

void king_move(DATAFILE *dat)
{
    int asked = look_asked();
    if ((asked == KING_LOOKS_LEFT && king_facing_right == 1) || (asked == KING_LOOKS_RIGHT && king_facing_left == 1)) {
        show_king(dat, asked);
        look(asked);
    }
}

int king_picture_for_pointer()
{
    int asked = look_asked();
    if (asked != 0) look(asked);
    return king_facing_right == 1 ? KING_LOOKS_RIGHT : KING_LOOKS_LEFT;
}
