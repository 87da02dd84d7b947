/*
 * Turns keys into the clicks they stand for: a first key selects a source card, a second names the
 * target. The selection lives in the shared widget and global state, so a key can also finish a
 * selection made elsewhere; typed_widget only remembers that a key chose it. table_click_events is
 * given no target, so aim_at has to set the drop target before drop_on calls it.
 */
#include "ui/typed_moves.h"

#include <cctype>

#include "game/current_game.h"
#include "game/notation.h"
#include "game/table.h"
#include "render/widget_query.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"
#include "ui/menus.h"
#include "ui/table_input.h"

namespace {

const int ESC = KEY_ESC;

// The card widget a key-chosen source selected; -1 when the selection came
// from elsewhere.
int typed_widget = -1;

bool table_takes_keys()
{
    return menu_state.drop_down_open == 0 && dialog_record < 1 && global.modal_open == 0 && global.peek_active == 0 &&
           global.game_state == GAME_PLAYING && current_table().cards_left > 0;
}

bool has_selection()
{
    // card_selected alone is not enough: records close up when a placeholder goes, so the index is
    // checked against the table and the widget's own state.
    const int w = global.selected_widget;
    return global.card_selected == 1 && w >= 0 && w < widget_count && form[w].state == 1 && form[w].kind == KIND_CARD;
}

// The widget of the card a key names as the source; -1 for an empty place.
int source_widget(const model::Place &p)
{
    const model::Table &t = current_table();
    const int v = p.kind == model::COLUMN ? (t.len[p.index] > 0 ? t.top(p.index) : NO_CARD) : t.cell[p.index];
    return v == NO_CARD ? -1 : card_widget(v);
}

bool select_source(DATAFILE *dat, const model::Place &p)
{
    const int w = source_widget(p);
    if (w < 0) return false;
    // A card already selected is not clicked again; it only becomes key-chosen.
    if (!has_selection() || global.selected_widget != w) select_card_widget(dat, w);
    typed_widget = w;
    return true;
}

// The drop target a click on `p` would find, from the same targets the
// pointer arrows show.
bool aim_at(const model::Place &p)
{
    // Worked out afresh, since the lists must fit the card selected just now.
    calc_free_spaces();
    if (p.kind == model::COLUMN) {
        const int w = column_widget(p.index);
        for (int i = 1; i <= drop_targets.target_column_count; i++)
            if (drop_targets.target_columns[i] == w && w >= 0) {
                flag.drop_target = DROP_COLUMN;
                global.target_widget = w;
                return true;
            }
        return false;
    }
    for (int i = 1; i <= drop_targets.target_cell_count; i++) {
        const int c = drop_targets.target_cells[i];
        // For home the index in p is ignored: the first listed cell from 4 up is taken.
        if ((p.kind == model::FREE_CELL && c == p.index) || (p.kind == model::HOME_CELL && c >= 4)) {
            flag.drop_target = DROP_CELL;
            global.target_cell = c;
            return true;
        }
    }
    return false;
}

bool drop_on(DATAFILE *dat, const model::Place &p)
{
    if (!aim_at(p)) return false;
    // The click there: the drop, the automatic moves, the win, undo.
    const int shape = flag.cursor_shape;
    table_click_events(dat);
    // The aim was set without the pointer moving there, so it is dropped by hand unless the click
    // changed the cursor shape.
    if (flag.cursor_shape == shape) flag.drop_target = DROP_NONE;
    typed_widget = -1;
    return true;
}

}  // namespace

bool typed_move_key(DATAFILE *dat, int k)
{
    if (!table_takes_keys()) return false;
    if (typed_widget >= 0 && (!has_selection() || global.selected_widget != typed_widget)) typed_widget = -1;
    // Allegro packs the scan code above the low eight bits, which hold the character.
    if ((k >> 8) == ESC) {
        if (has_selection()) deselect_card_widget(dat, global.selected_widget);
        typed_widget = -1;
        return false;
    }
    const char c = char(std::tolower(k & 0xFF));
    model::Place p;
    if (has_selection()) {
        if (!model::place_of_key(c, true, p)) return false;
        if (p.kind == model::HOME_CELL && typed_widget < 0) return false;
        // The result is ignored: a target key counts as taken even when nothing fits, and the
        // source stays selected.
        drop_on(dat, p);
        return true;
    }
    if (!model::place_of_key(c, false, p)) return false;
    select_source(dat, p);
    return true;
}

bool play_typed_move(DATAFILE *dat, char source, char target)
{
    model::Place from, to;
    if (!table_takes_keys() || !model::place_of_key(source, false, from) || !model::place_of_key(target, true, to))
        return false;
    // Unlike typed_move_key, this replaces an existing selection instead of reading the first key
    // as its target.
    if (!select_source(dat, from)) return false;
    return drop_on(dat, to);
}
