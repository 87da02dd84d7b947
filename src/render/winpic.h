// The win picture: the enlarged king and words.
#pragma once
#include <allegro.h>

// OBJ_KING_RIGHT enlarged ten times into buffer (0, 0), 320x320, with a mask margin.
// Where the pieces go. Full screen has room for them side by side as they
// were drawn for 800x600; the 648x520 window puts the king further left and
// up so the words stay on screen and the king off the status bar.
struct WinPlaces {
    int king_x, king_y, words_x, words_y, win_x, win_y;
};
WinPlaces win_places();

void stretch_image(DATAFILE *dat);
// temp's 100x16 top-left enlarged 3x5 into buffer (0, 0), 300x80, with a mask margin.
void stretch_image2();
// Called by the card logic when the last card has gone home.
void show_win_picture(DATAFILE *dat);
// The won table in place of the win picture, the small king back in his
// box looking the way the pointer asks: an undo takes the win back.
void hide_win_picture(DATAFILE *dat);
