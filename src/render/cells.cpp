/*
 * Fills the shared cell_rect table from the layout flags, so a changed layout needs a new call.
 */
#include "render/cells.h"

#include "render/card_metrics.h"
#include "render/frame.h"

CellRect cell_rect[8];

void place_cells()
{
    const bool bars = screen_layout.bars_layout == 1 || screen_layout.full_screen_layout == 1;
    const int top = bars ? 50 : 23;
    const int x0 = screen_layout.full_screen_layout == 1 ? 69 : 4;
    // The 288 is four cells of 72; home cells start at 435 or 357.
    const int home0 = x0 + 288 + (screen_layout.full_screen_layout == 1 ? 78 : 65);
    for (int i = 0; i < 8; i++) {
        CellRect &c = cell_rect[i];
        c.w = CELL_W;
        c.h = CELL_H;
        c.x = i < 4 ? x0 + CELL_W * i : home0 + CELL_W * (i - 4);
        c.y = top;
    }
}
