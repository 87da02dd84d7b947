#include "render/king.h"

#include "render/card_metrics.h"
#include "render/frame.h"
#include "shell/datafile.h"
#include "shell/state.h"
#include "render/pointer.h"

int kleft = 1, kright = 0;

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

void king_move(DATAFILE *dat)
{
    int top = cells_top();
    bool in_band = mouse1.y > top && mouse1.y < top + CELL_H;
    if (in_band && mouse1.x < look_left_below() && kright == 1) {
        show_king(dat, OBJ_KING_LEFT);
        kleft = 1;
        kright = 0;
    }
    if (in_band && mouse1.x > look_right_above() && kleft == 1) {
        show_king(dat, OBJ_KING_RIGHT);
        kleft = 0;
        kright = 1;
    }
}
