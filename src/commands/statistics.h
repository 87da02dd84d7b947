// The Statistics dialog.
#pragma once
#include <allegro.h>

void open_statistics(DATAFILE *dat);
// won * 100 / (won + lost), truncated; 0 before any game.
int win_percentage(int won, int lost);
