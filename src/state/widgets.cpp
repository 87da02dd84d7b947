#include "state/widgets.h"

Widget form[FORM_CAPACITY];
int activeform[ACTIVE_CAPACITY];
int widget_count = 0;
int active_number = 1;
int dialog_record = 0;

void clear_widget_table()
{
    widget_count = 0;
    active_number = 1;
}

void reset_widgets()
{
    clear_widget_table();
    dialog_record = 0;
}

int register_widget(const Widget &w, bool listed)
{
    Widget &r = form[widget_count];
    r.kind = w.kind;
    r.value = w.value;
    r.id = w.id;
    r.x = w.x;
    r.y = w.y;
    r.w = w.w;
    r.h = w.h;
    r.state = w.state;
    r.hover = w.hover;
    // The other fields belong to particular kinds; a record reused by another
    // kind keeps what it held in the fields that kind never reads.
    if (w.value != GUI_VALUE) {
        r.top = w.top;
        r.col = w.col;
        r.row = w.row;
        r.focus_y = w.focus_y;
    } else if (w.kind == KIND_MENU_ITEM) {
        r.highlighted = w.highlighted;
    }
    if (listed) activeform[active_number++] = widget_count;
    return widget_count++;
}

// The widget at list position p goes; the records behind it close up. By the
// tail rule the list entries from p on named consecutive records, so after the
// move they still name the same widgets and only the last entry drops off.
static void remove_listed(int p)
{
    int r = activeform[p];
    for (int k = r; k < widget_count - 1; k++) form[k] = form[k + 1];
    widget_count--;
    active_number--;
}

void delete_form(int id, int record)
{
    if (id != -1) {
        // Positions 1 and 2 are the menu-bar titles, whose ids the drop-down
        // panels share: a panel is never confused with its title.
        for (int p = 3; p < active_number; p++) {
            if (form[activeform[p]].id == id) {
                remove_listed(p);
                break;
            }
        }
    }
    if (record != -1) {
        for (int p = 1; p < active_number; p++) {
            if (activeform[p] == record) {
                remove_listed(p);
                break;
            }
        }
    }
}

bool inside_widget(const Widget &w, int px, int py) { return px > w.x && px < w.x + w.w && py > w.y && py < w.y + w.h; }
