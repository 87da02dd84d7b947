// Move capacity: free cells, empty columns and where the selected card may go.
#pragma once

// Entries 1..target_column_count: widgets the selected card (or a run ending in it) may be
// dropped on. At most 7 other columns and 4 free-cell cards can qualify at
// once, so 16 slots never overflow.
const int TARGET_COLUMN_CAPACITY = 16;
// Where the selected card may go. Owner: ui/capacity, the only writer
// (calc_free_spaces; clear_target_cells for a new deal); hover reads it.
struct DropTargets {
    int target_cells[9] = {};  // entries 1..target_cell_count: cells the selected card may go to
    int target_cell_count = 0;
    int target_columns[TARGET_COLUMN_CAPACITY] = {};
    int target_column_count = 0;
};
extern DropTargets drop_targets;

void calc_free_spaces();
// No cell to go to until the targets are computed again (a new deal).
void clear_target_cells();
