// A dialog's controls as one table: drawing, hit tests, presses, releases and keys.
#pragma once
#include <allegro.h>

#include "render/bevel.h"
#include "state/widgets.h"

enum ControlKind {
    CONTROL_BUTTON,      // raised push button with a centred label
    CONTROL_RADIO,       // 13 x 13 radio button, its label to the right
    CONTROL_CHECK,       // 13 x 13 check box, its label to the right
    CONTROL_NUMBER_BOX,  // white text box the digits are typed into
};

// A number box's drawing; positions relative to the dialog.
struct NumberBox {
    int text_x, text_y;               // where the value is printed
    int caret_x, caret_y1, caret_y2;  // caret left edge for an empty box
    int caret_w;
    int fill_x1, fill_y1, fill_x2, fill_y2;  // the inside, wiped by Backspace
    int limit;                               // largest value that can be typed
};

// The key column: no key, or the digits and Backspace of a number box. Esc
// belongs to every dialog's close box.
const int CONTROL_NO_KEY = 0;
const int CONTROL_KEY_DIGITS = 1;

// A width that runs to the label's end and 4 pixels on.
const int WIDTH_TO_LABEL = -1;

struct DialogControl {
    int id;  // names the control within its dialog
    ControlKind kind;
    int dx, dy, w, h;      // the rectangle a click must fall strictly inside, from the dialog's corner
    const char *label;     // nullptr: none
    int label_x, label_y;  // buttons; a box's label follows from its box
    int box_x, box_y;      // radio buttons and check boxes
    int arg;               // a radio button: the value it stands for
    // Check box: ticked. Radio button: the value of its group, chosen when it
    // equals arg. Number box: the value shown.
    int (*value)();
    bool (*locked)();  // check box: cannot be pressed now and looks greyed; nullptr = never
    void (*release)(DATAFILE *dat, const DialogControl &c);  // a release inside
    int key;
    const NumberBox *box;  // number boxes
    int *number;           // number boxes: the value the keys edit
};

struct DialogTable {
    const DialogControl *controls;
    int count;
};

DialogControl push_button(int id, int dx, int dy, int w, int h, const char *label, int label_x, int label_y,
                          void (*release)(DATAFILE *, const DialogControl &));
// Boxes: the label starts 22 right of the box, 2 above its top.
DialogControl radio_button(int id, int dx, int dy, int w, int h, int box_x, int box_y, const char *label,
                           int (*value)(), int arg, void (*release)(DATAFILE *, const DialogControl &));
DialogControl check_box(int id, int dx, int dy, int w, int h, int box_x, int box_y, const char *label, int (*value)(),
                        void (*release)(DATAFILE *, const DialogControl &), bool (*locked)() = nullptr);
DialogControl number_box(int id, int dx, int dy, int w, int h, const NumberBox *box, int *number);

// Record offsets from dialog_record: the window, its close box, then the table's controls in order.
const int CLOSE_BOX_RECORD = 1;
const int FIRST_CONTROL_RECORD = 2;

// The record of the table's control i of the open dialog.
Widget &control_record(int i);
// Index of the control with this id, or -1.
int control_index(const DialogTable &t, int id);
const DialogControl *control_with_key(const DialogTable &t, int keycode);

// Draws every control into the dialog picture (faces and labels; a number
// box's digits and caret are the dialog's) and appends their records.
void add_dialog_controls(FONT *f, const DialogTable &t);

// Radio button and check box looks at rest.
bool radio_chosen(const DialogControl &c);
BevelStyle control_style(const DialogControl &c);
// A box repainted on the screen under the live pointer and, when
// `picture_too`, in the dialog picture as well.
void paint_control_box(const DialogControl &c, BevelStyle style, bool picture_too);
// The label into the dialog picture, engraved when greyed.
void draw_control_label(FONT *f, const DialogControl &c, bool greyed);
// The label's rectangle from the dialog picture to the screen.
void refresh_control_label(FONT *f, const DialogControl &c);

// A press arms the control under the pointer; a release disarms the armed
// one and runs its action when it fell inside. True when an action ran.
void press_dialog_controls(const DialogTable &t, int px, int py);
bool release_dialog_controls(DATAFILE *dat, const DialogTable &t, int px, int py);
