// The Statistics dialog.
#pragma once
#include <allegro.h>

void open_statistics(DATAFILE *dat);
