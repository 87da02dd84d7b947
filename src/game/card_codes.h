// Card values and the card table's shape, shared by the game and its rules model.
#pragma once

// Card values 0-51: rank = v / 4 (0 ace .. 12 king), suit = v % 4 (clubs,
// diamonds, hearts, spades). Two markers share the slots:
const int NO_CARD = 99;       // below a column's last card, an empty cell
const int EMPTY_COLUMN = 98;  // row 0 of a column that lost its last card

const int CARD_COLUMNS = 9;  // column 0 is never used
const int CARD_ROWS = 21;
