// The Statistics dialog.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

enum StatisticsControl { STATISTICS_OK };
extern const DialogTable STATISTICS_CONTROLS;

void open_statistics(DATAFILE *dat);
// won * 100 / (won + lost), truncated; 0 before any game.
int win_percentage(int won, int lost);
