/*
 * Holds the shared widget records and click list, plus the rectangle hit test.
 */
#include "ui/widgets.h"

Widget form[FORM_CAPACITY];
int activeform[ACTIVE_CAPACITY];
int fn = 0;
int active_number = 1;
int dialog_fn = 0;

int register_widget(const Widget &, bool) { return 0; }
void delete_form(int, int) {}
bool inside_widget(const Widget &w, int px, int py)
{
    // Edges are outside: x 10, w 5 takes 11 to 14.
    return px > w.x && px < w.x + w.w && py > w.y && py < w.y + w.h;
}
