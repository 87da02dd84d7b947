// Dialog windows: frame, life cycle and the screen they cover.
#pragma once
#include <allegro.h>

// Opens a dialog window: bitmaps, its two records, frame and title bar, the
// saved screen underneath. Nothing is shown until the command shows it.
void create_a_form(DATAFILE *dat, int x, int y, int w, int h);
void draw_dialog_outline(BITMAP *b, int w, int h);
// Draws the bold white title on the dialog's title bar.
void draw_dialog_title(DATAFILE *dat, const char *title);
// Appends a control record at (dialog x + dx, dialog y + dy).
int add_dialog_control(int dx, int dy, int w, int h);
// Copies form1 with the pointer over it to the back buffer and the screen.
void show_dialog();
void remove_dialog(DATAFILE *dat);
