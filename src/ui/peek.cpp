#include "ui/peek.h"

#include <optional>

#include "render/card_metrics.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/widget_query.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/menus.h"

// The column card v lies in, 0 when it lies in none (a free cell).
static int column_holding(int v)
{
    const std::optional<CardSpot> spot = find_card(v);
    return spot ? spot->col : 0;
}

void mouse_rclick_events(DATAFILE *dat)
{
    if (global.modal_open == 1 || menu_state.drop_down_open != 0) return;
    // Released and pressed again within one pass: the release belongs to
    // the peek shown, which goes before the next one comes.
    if (global.peek_active == 1 && mouse1.right_release == 1) {
        mouse_rrelease_events(dat);
        mouse1.right_release = 0;
    }
    const int px = mouse1.x, py = mouse1.y;
    for (int i = widget_count - 1; i >= 0; i--) {
        const Widget &w = form[i];
        if (w.kind != KIND_CARD || w.top != 0) continue;
        // A covered card shows as much as its column's step.
        const int col = column_holding(w.value);
        const int strip = col != 0 ? row_step(col) : ROW_STEP;
        if (!(px > w.x && px < w.x + w.w && py > w.y && py < w.y + strip)) continue;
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
