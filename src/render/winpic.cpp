#include "render/winpic.h"

void stretch_image(DATAFILE *) {}
void stretch_image2() {}
void show_win_picture(DATAFILE *) {}
