#include "ui/dialog.h"

void create_a_form(DATAFILE *, int, int, int, int) {}
void draw_dialog_outline(BITMAP *, int, int) {}
void draw_dialog_title(DATAFILE *, const char *) {}
int add_dialog_control(int, int, int, int) { return 0; }
void show_dialog() {}
void remove_dialog(DATAFILE *) {}
