// The bevel painter: raised and sunken faces, frames, radio buttons, check boxes, cells.
#pragma once
#include <allegro.h>

// What paint_bevel paints. Press styles push the face content one pixel
// in; their release styles move it back.
enum BevelStyle {
    BEVEL_RAISED_FRAME = 0,   // raised bevel, face untouched; the status bar
    BEVEL_RAISED_BUTTON = 1,  // raised bevel on a grey face; the window close box
    BEVEL_THIN_RAISED = 2,    // menu title under the pointer
    BEVEL_THIN_SUNKEN = 3,    // open menu title, clock box; content pushed in
    BEVEL_FLAT = 4,           // hover frame removed
    BEVEL_SUNKEN_FRAME = 5,
    BEVEL_FLAT_BACK = 7,  // menu closed; content moved back
    BEVEL_PRESSED = 10,   // push button whose content starts 3 px in
    BEVEL_RELEASED = 11,
    BEVEL_CLOSE_PRESSED = 14,  // dialog close box, content 2 px in
    BEVEL_CLOSE_RELEASED = 15,
    BEVEL_RADIO_PRESSED = 53,
    BEVEL_RADIO_ON = 54,
    BEVEL_RADIO_OFF = 55,
    BEVEL_WHITE_FIELD = 56,  // an unticked check box, every text box and area
    BEVEL_CHECK_TICKED = 57,
    BEVEL_CHECK_PRESSED = 58,         // also a greyed unticked box
    BEVEL_CHECK_TICKED_PRESSED = 59,  // also a greyed ticked box
    BEVEL_CELL_SUNKEN = 100,          // free cells and home cells
    BEVEL_CELL_RAISED = 101,          // the king box
};

enum BevelMode {
    BEVEL_IN_PLACE,  // repaint target in place, the pointer not looked at (a back buffer drawn afresh)
    BEVEL_SCRATCH,   // paint over what temp holds; nothing copied in or out
    BEVEL_COMPOSE,   // paint over what temp holds, then copy it to target
};

// Paints style over x1..x2 x y1..y2 of target (both corners included); temp,
// and buffer for the styles that move the face content, are scratch.
void paint_bevel(BITMAP *target, int x1, int y1, int x2, int y2, BevelStyle style, BevelMode mode);

// A widget's face repainted in place under the live pointer: style over
// x1..x2 x y1..y2 of the back buffer, the pointer kept whole over it, and the
// rectangle copied to the screen. temp (and buffer) are scratch as above.
void paint_face_to_screen(int x1, int y1, int x2, int y2, BevelStyle style);
