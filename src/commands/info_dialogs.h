// Help, Credits, About Tarnivelo and About Author: dialogs that only show text and pictures.
#pragma once
#include <allegro.h>

// Each is run by its Help-menu command; the close box and Esc close it.
void open_help(DATAFILE *dat);
void open_credits(DATAFILE *dat);
void open_about(DATAFILE *dat);
void open_about_author(DATAFILE *dat);

// One line of text of an information dialog, relative to the dialog.
struct InfoText {
    int x, y;
    int r, g, b;
    bool bold;  // drawn twice, one pixel apart
    const char *text;
};

const int NO_PICTURE = -1;

struct InfoDialog {
    int x, y, w, h;
    const char *title;
    int watermark_rows;      // 0 = none
    bool white_panel;        // the Help page
    int picture;             // object framed at (15, 35), or NO_PICTURE
    int frame_x2, frame_y2;  // its sunken frame from (14, 34)
    const InfoText *texts;
    int text_count;
};

enum InfoDialogKind { INFO_HELP, INFO_CREDITS, INFO_ABOUT, INFO_ABOUT_AUTHOR, INFO_DIALOGS };
const InfoDialog &info_dialog(int kind);
void open_info_dialog(DATAFILE *dat, int kind);

// Tiles the pale OBJ_EMBLEM over the open dialog's picture, `rows` rows deep.
void draw_watermark(DATAFILE *dat, int rows);
