// Sizes of a card, of a cell and of the rows of a column, in pixels.
#pragma once

// No Allegro here: the tool that draws the card pictures includes this too.

const int CARD_W = 71;
const int CARD_H = 96;
// A covered card shows this many rows above the next card of its column.
const int ROW_STEP = 18;
// The longest column play can build (seven dealt cards and a run from king
// to two on them) and the fewest rows a covered card of it shows in any
// layout: the window with bars squeezes 19 cards into (492 - 160 - 96) / 18.
// The corner index fits inside these rows, so even then it reads whole.
const int LONGEST_COLUMN = 19;
const int SQUEEZED_ROW_STEP = 13;

// A free or home cell; the cells of a row touch, so this is also their pitch.
const int CELL_W = 72;
const int CELL_H = 96;
