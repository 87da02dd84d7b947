#include "render/king.h"

#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/state.h"

int kleft = 1, kright = 0;

void reset_king()
{
    kleft = 1;
    kright = 0;
}

int king_x() { return temp_go_full_screen == 1 ? 381 : 309; }
int king_y() { return cells_top() + 29; }

// Thresholds sit a little way outside the king box so that the king does not
// turn while the pointer is over the box itself.
static int look_left_below() { return temp_go_full_screen == 1 ? 356 : 292; }
static int look_right_above() { return temp_go_full_screen == 1 ? 435 : 357; }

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
    kleft = picture == KING_LOOKS_LEFT ? 1 : 0;
    kright = picture == KING_LOOKS_RIGHT ? 1 : 0;
}

void king_move(DATAFILE *dat)
{
    int asked = look_asked();
    if ((asked == KING_LOOKS_LEFT && kright == 1) || (asked == KING_LOOKS_RIGHT && kleft == 1)) {
        show_king(dat, asked);
        look(asked);
    }
}

int king_picture_for_pointer()
{
    int asked = look_asked();
    if (asked != 0) look(asked);
    return kright == 1 ? KING_LOOKS_RIGHT : KING_LOOKS_LEFT;
}
