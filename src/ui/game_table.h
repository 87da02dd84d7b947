// The rules model's view of the table on the screen, for the solver and undo.
#pragma once
#include "game/table.h"

// The table as the game holds it now: `card`, the free cells, `fillcell`,
// `cards_left`, and the click list in `activeform` order (the order the
// automatic moves visit it).
model::Table table_from_game();
