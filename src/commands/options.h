// The Options dialog.
#pragma once
#include <allegro.h>

#include "ui/dialog_controls.h"

// Its controls, in record order.
enum OptionsControl {
    OPTIONS_MS_DEALS,
    OPTIONS_ALRAND_DEALS,
    OPTIONS_ANIMATION,
    OPTIONS_SPEED,
    OPTIONS_FULL_SCREEN,
    OPTIONS_BARS,
    OPTIONS_WARN,
};
extern const DialogTable OPTIONS_CONTROLS;

void open_options(DATAFILE *dat);
