// Move capacity: free cells, empty columns and where the selected card may go.
#pragma once

extern int free_cell[9];  // entries 1..free_n: cells the selected card may go to
extern int free_n;
// Entries 1..D_n: widgets the selected card (or a run ending in it) may be
// dropped on. At most 7 other columns and 4 free-cell cards can qualify at
// once, so 16 slots never overflow.
const int MOUSED_CAPACITY = 16;
extern int mouseD_card[MOUSED_CAPACITY];
extern int D_n;

void calc_free_spaces();
