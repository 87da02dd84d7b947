// The Options dialog.
#pragma once
#include <allegro.h>

void open_options(DATAFILE *dat);
// The action of a release inside control record dialog_fn + offset.
void options_action(DATAFILE *dat, int offset);
