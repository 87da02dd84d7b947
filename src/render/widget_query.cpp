/*
 * Answers where a card or column stands by linear searches of the current table and the widget
 * table, joined by card value.
 */
#include "render/widget_query.h"

#include "game/current_game.h"
#include "state/widgets.h"

std::optional<CardSpot> find_card(int v)
{
    const model::Table &t = current_table();
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < t.len[c]; r++)
            if (t.card[c][r] == v) return CardSpot{c, r, card_widget(v)};
    return std::nullopt;
}

int card_widget(int v)
{
    for (int i = 0; i < widget_count; i++)
        if (form[i].value == v && (form[i].kind == KIND_CARD || form[i].kind == KIND_HOME_CARD)) return i;
    return -1;
}

int column_widget(int c)
{
    const model::Table &t = current_table();
    if (t.len[c] > 0) return card_widget(t.top(c));
    // Only an empty column gets here: it has no top card, so its placeholder is sought among the
    // active entries from index 1.
    for (int p = 1; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        if (w.kind == KIND_PLACEHOLDER && w.col == c) return activeform[p];
    }
    return -1;
}
