// The win picture: the enlarged king and words.
#pragma once
#include <allegro.h>

void stretch_image(DATAFILE *dat);
void stretch_image2();
void show_win_picture(DATAFILE *dat);
