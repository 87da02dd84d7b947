// The single-card transfer that keeps the card table, cells and widgets in step.
#pragma once
#include <allegro.h>

const int SHIFT_TO_COLUMN = 1;
const int SHIFT_TO_CELL = 2;

// type 1: target is the destination column's uncovered card or placeholder widget;
// type 2: target is a freecell record 0-7. widget is the card to move.
void shift_card(DATAFILE *dat, int type, int target, int widget);

// Removes an empty-column placeholder record: later records close up and the
// activeform entries naming them follow. Used when a card lands on the column.
void delete_placeholder(int record);
