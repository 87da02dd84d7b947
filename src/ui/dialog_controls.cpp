/*
 * Runs a dialog's controls from a table of DialogControl entries. The builders fill the entries,
 * add_dialog_controls paints them into form1 and appends one widget record for each, and presses
 * and releases then walk table and records side by side. Entry i and its record are matched by
 * position alone, so the table must keep its order and count while the dialog is open. A record's
 * state carries a press over to its release, and the values themselves change only through the
 * callbacks.
 */
#include "ui/dialog_controls.h"

#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

const int BLACK = 0;
const int BOX_SIZE = 12;      // a box spans box_x .. box_x + 12
const int LABEL_GAP = 22;     // from a box's left edge to its label
const int LABEL_RAISE = 2;    // a box's label stands this much above it
const int LABEL_END_GAP = 4;  // WIDTH_TO_LABEL: past the label's end

// A box at (10, 40) gets its label at (32, 38); a button's label stands where its entry says.
int label_x(const DialogControl &c) { return c.kind == CONTROL_BUTTON ? c.label_x : c.box_x + LABEL_GAP; }
int label_y(const DialogControl &c) { return c.kind == CONTROL_BUTTON ? c.label_y : c.box_y - LABEL_RAISE; }

// The radio test comes first, so a radio button's own locked callback is not consulted.
bool locked_now(const DialogControl &c)
{
    if (c.kind == CONTROL_RADIO) return radio_chosen(c);  // a chosen radio button has nothing to do
    return c.locked && c.locked();
}

DialogControl box_control(ControlKind kind, int id, int dx, int dy, int w, int h, int box_x, int box_y,
                          const char *label, int (*value)(), void (*release)(DATAFILE *, const DialogControl &))
{
    // Zeroed first, so what a builder leaves unset reads as none: no key, no locked callback, no
    // number.
    DialogControl c{};
    c.id = id;
    c.kind = kind;
    c.dx = dx;
    c.dy = dy;
    c.w = w;
    c.h = h;
    c.label = label;
    c.box_x = box_x;
    c.box_y = box_y;
    c.value = value;
    c.release = release;
    return c;
}

}  // namespace

DialogControl push_button(int id, int dx, int dy, int w, int h, const char *label, int label_x, int label_y,
                          void (*release)(DATAFILE *, const DialogControl &))
{
    DialogControl c = box_control(CONTROL_BUTTON, id, dx, dy, w, h, 0, 0, label, nullptr, release);
    c.label_x = label_x;
    c.label_y = label_y;
    return c;
}

DialogControl radio_button(int id, int dx, int dy, int w, int h, int box_x, int box_y, const char *label,
                           int (*value)(), int arg, void (*release)(DATAFILE *, const DialogControl &))
{
    DialogControl c = box_control(CONTROL_RADIO, id, dx, dy, w, h, box_x, box_y, label, value, release);
    c.arg = arg;
    return c;
}

DialogControl check_box(int id, int dx, int dy, int w, int h, int box_x, int box_y, const char *label, int (*value)(),
                        void (*release)(DATAFILE *, const DialogControl &), bool (*locked)())
{
    DialogControl c = box_control(CONTROL_CHECK, id, dx, dy, w, h, box_x, box_y, label, value, release);
    c.locked = locked;
    return c;
}

// Has neither label nor callbacks: the press loop passes this kind over, so its null release is
// not reached from there.
DialogControl number_box(int id, int dx, int dy, int w, int h, const NumberBox *box, int *number)
{
    DialogControl c = box_control(CONTROL_NUMBER_BOX, id, dx, dy, w, h, 0, 0, nullptr, nullptr, nullptr);
    c.key = CONTROL_KEY_DIGITS;
    c.box = box;
    c.number = number;
    return c;
}

// Valid only while a dialog is open: with dialog_record at -1 the sum would name some other
// widget's record. With dialog_record 40, control 0 is record 42.
Widget &control_record(int i) { return form[dialog_record + FIRST_CONTROL_RECORD + i]; }

int control_index(const DialogTable &t, int id)
{
    for (int i = 0; i < t.count; i++)
        if (t.controls[i].id == id) return i;
    return -1;
}

// The first match wins; CONTROL_NO_KEY as the keycode would find the first control without a key.
const DialogControl *control_with_key(const DialogTable &t, int keycode)
{
    for (int i = 0; i < t.count; i++)
        if (t.controls[i].key == keycode) return &t.controls[i];
    return nullptr;
}

bool radio_chosen(const DialogControl &c) { return c.value() == c.arg; }

// Reads the value at the time of the call, so a changed setting must be stored before the control
// is repainted.
BevelStyle control_style(const DialogControl &c)
{
    switch (c.kind) {
    case CONTROL_RADIO: return radio_chosen(c) ? BEVEL_RADIO_ON : BEVEL_RADIO_OFF;
    case CONTROL_CHECK: {
        bool ticked = c.value() != 0;
        // A greyed box wears the pressed look.
        if (locked_now(c)) return ticked ? BEVEL_CHECK_TICKED_PRESSED : BEVEL_CHECK_PRESSED;
        return ticked ? BEVEL_CHECK_TICKED : BEVEL_WHITE_FIELD;
    }
    case CONTROL_NUMBER_BOX: return BEVEL_WHITE_FIELD;
    case CONTROL_BUTTON: break;
    }
    return BEVEL_RAISED_BUTTON;
}

// With picture_too false, form1 keeps the look at rest and the pressed look lives on the screen
// side only.
void paint_control_box(const DialogControl &c, BevelStyle style, bool picture_too)
{
    const Widget &d = form[dialog_record];
    int x = d.x + c.box_x, y = d.y + c.box_y;
    paint_face_to_screen(x, y, x + BOX_SIZE, y + BOX_SIZE, style);
    if (picture_too) paint_bevel(form1, c.box_x, c.box_y, c.box_x + BOX_SIZE, c.box_y + BOX_SIZE, style, BEVEL_COMPOSE);
}

// The text is drawn without a background, so a label that stops being greyed must cover its old
// pixels: the face colour goes over the white copy, black over the grey.
void draw_control_label(FONT *f, const DialogControl &c, bool greyed)
{
    if (!c.label) return;
    int x = label_x(c), y = label_y(c);
    if (greyed) {
        textout_ex(form1, f, c.label, x, y, colour[COLOUR_GREY], -1);
        textout_ex(form1, f, c.label, x + 1, y + 1, colour[COLOUR_WHITE], -1);
    } else {
        // The white half of an engraving goes first, under the black text.
        textout_ex(form1, f, c.label, x + 1, y + 1, colour[COLOUR_FACE], -1);
        textout_ex(form1, f, c.label, x, y, BLACK, -1);
    }
}

// The whole rectangle, the pointer merged in wherever it stands over it.
void refresh_control_label(FONT *f, const DialogControl &c)
{
    if (!c.label) return;
    const Widget &d = form[dialog_record];
    int lx = label_x(c), ly = label_y(c);
    // Two pixels more, as the second copy of the text stands one pixel right and down.
    int w = text_length(f, c.label) + 2, h = text_height(f) + 2;
    // Keeps the copy within the dialog: a 62 pixel label at 150 in a dialog 200 wide is cut to 50.
    if (lx + w > d.w) w = d.w - lx;
    int x = d.x + lx, y = d.y + ly;
    blit(form1, dblbuffer, lx, ly, x, y, w, h);
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
}

void add_dialog_controls(FONT *f, const DialogTable &t)
{
    if (dialog_record < 1 || !form1) return;
    for (int i = 0; i < t.count; i++) {
        const DialogControl &c = t.controls[i];
        if (c.kind == CONTROL_BUTTON || c.kind == CONTROL_NUMBER_BOX) {
            paint_bevel(form1, c.dx, c.dy, c.dx + c.w, c.dy + c.h, control_style(c), BEVEL_COMPOSE);
            if (c.label) textout_ex(form1, f, c.label, c.label_x, c.label_y, BLACK, -1);
        } else {
            paint_bevel(form1, c.box_x, c.box_y, c.box_x + BOX_SIZE, c.box_y + BOX_SIZE, control_style(c),
                        BEVEL_COMPOSE);
            draw_control_label(f, c, c.kind == CONTROL_CHECK && locked_now(c));
        }
    }
    // Must directly follow the window and close box records, in table order, or control_record
    // finds the wrong ones.
    for (int i = 0; i < t.count; i++) {
        const DialogControl &c = t.controls[i];
        // With dx 8, the label at 32 and 60 pixels of text, the width is 32 - 8 + 60 + 4 = 88.
        // WIDTH_TO_LABEL needs a label to measure.
        int w = c.w == WIDTH_TO_LABEL ? label_x(c) - c.dx + text_length(f, c.label) + LABEL_END_GAP : c.w;
        add_dialog_control(c.dx, c.dy, w, c.h);
    }
}

// Only arms and repaints; the action waits for the release.
void press_dialog_controls(const DialogTable &t, int px, int py)
{
    for (int i = 0; i < t.count; i++) {
        const DialogControl &c = t.controls[i];
        Widget &r = control_record(i);
        if (c.kind == CONTROL_NUMBER_BOX || locked_now(c) || !inside_widget(r, px, py)) continue;
        r.state = 1;
        if (c.kind == CONTROL_BUTTON)
            paint_face_to_screen(r.x, r.y, r.x + r.w, r.y + r.h, BEVEL_PRESSED);
        else if (c.kind == CONTROL_RADIO)
            paint_control_box(c, BEVEL_RADIO_PRESSED, false);
        else
            paint_control_box(c, c.value() != 0 ? BEVEL_CHECK_TICKED_PRESSED : BEVEL_CHECK_PRESSED, false);
    }
}

bool release_dialog_controls(DATAFILE *dat, const DialogTable &t, int px, int py)
{
    for (int i = 0; i < t.count; i++) {
        const DialogControl &c = t.controls[i];
        Widget &r = control_record(i);
        if (r.state != 1) continue;
        r.state = 0;
        if (c.kind == CONTROL_BUTTON) paint_face_to_screen(r.x, r.y, r.x + r.w, r.y + r.h, BEVEL_RELEASED);
        if (inside_widget(r, px, py)) {
            // An action that closes the dialog deletes the records and resets dialog_record, so
            // the state is cleared beforehand and nothing touches r afterwards.
            c.release(dat, c);
            return true;
        }
        // Let go elsewhere: the box back to its look at rest.
        if (c.kind == CONTROL_RADIO) paint_control_box(c, BEVEL_RADIO_OFF, false);
        // The value is unchanged, so its own look returns. A radio button can take the off look
        // outright, because a chosen one is never armed.
        if (c.kind == CONTROL_CHECK) paint_control_box(c, control_style(c), true);
    }
    return false;
}
