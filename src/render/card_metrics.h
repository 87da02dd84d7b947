// Sizes of a card, of a cell and of the rows of a column, in pixels.
#pragma once

// No Allegro here: the tool that draws the card pictures includes this too.

const int CARD_W = 71;
const int CARD_H = 96;
// A covered card shows this many rows above the next card of its column.
const int ROW_STEP = 18;

// A free or home cell; the cells of a row touch, so this is also their pitch.
const int CELL_W = 72;
const int CELL_H = 96;
