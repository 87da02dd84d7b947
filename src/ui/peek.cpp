#include "ui/peek.h"

#include "render/card_metrics.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/menus.h"

void mouse_rclick_events(DATAFILE *dat)
{
    if (global.modal_open == 1 || main_menu_sel_f != 0) return;
    const int px = mouse1.x, py = mouse1.y;
    for (int i = fn - 1; i >= 0; i--) {
        const Widget &w = form[i];
        if (w.kind != KIND_CARD || w.top != 0) continue;
        if (!(px > w.x && px < w.x + w.w && py > w.y && py < w.y + ROW_STEP)) continue;
        show_peek(dat, i);
        global.peek_active = 1;
        global.peek_widget = i;
        return;
    }
}

void mouse_rrelease_events(DATAFILE *dat)
{
    if (global.peek_active != 1) return;
    restore_peeked_column(dat);
}
