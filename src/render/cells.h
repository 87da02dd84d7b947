// Where the free cells and home cells lie on the screen.
#pragma once

struct CellRect {
    int x, y, w, h;
};
// Rectangles of cell records 0-7 (free cells 0-3, home cells 4-7) in the
// layout in force; a card in a cell lies at (x + 1, y + 1).
extern CellRect cell_rect[8];

// Lays the cell rectangles out for the layout in force.
void place_cells();
