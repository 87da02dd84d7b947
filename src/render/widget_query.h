// Where a card lies, asked of the game's table and the widget table at once:
// the one place that finds the widget of a card or of a column.
#pragma once
#include <optional>

// A card lying in a column: its column (1-8), its row (0 = deepest) and its
// widget (-1 when it has none).
struct CardSpot {
    int col;
    int row;
    int widget;
};

// Card v in a column of current_table(); none when it lies in a cell, at
// home or out of play.
std::optional<CardSpot> find_card(int v);

// The widget of card v, on the table, in a free cell or at home; -1.
int card_widget(int v);

// The listed widget that stands for column c: its uncovered card or its
// empty place; -1.
int column_widget(int c);
