/*
 * Copies the live card grid, cells, count and click list into a fresh model table, so the rules
 * can work without touching the screen's state.
 */
#include "ui/game_table.h"

#include "game/cards.h"
#include "state/widgets.h"

model::Table table_from_game()
{
    model::Table t = model::empty_table();
    for (int c = 1; c <= 8; c++) {
        // n ends one past the lowest real card: cards in rows 0 to 4 give 5, a column without any
        // gives 0.
        int n = 0;
        for (int r = 0; r < CARD_ROWS; r++) {
            t.card[c][r] = int8_t(card[c][r]);
            if (card[c][r] != NO_CARD && card[c][r] != EMPTY_COLUMN) n = r + 1;
        }
        t.len[c] = int8_t(n);
    }
    for (int i = 0; i < 4; i++) {
        t.cell[i] = int8_t(freecell[i].value);
        t.fillcell[i] = int8_t(fillcell[i]);
    }
    t.cards_left = int8_t(cards_left);
    for (int p = 1; p < active_number && t.order_n < model::MAX_ENTRIES; p++) {
        const Widget &w = form[activeform[p]];
        if (w.kind == KIND_CARD)
            t.order[t.order_n++] = int8_t(w.value);
        else if (w.kind == KIND_PLACEHOLDER)
            t.order[t.order_n++] = int8_t(model::empty_entry(w.col));
    }
    return t;
}
