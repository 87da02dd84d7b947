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
    OPTIONS_FINISH,
    // The zoom row, Auto then 1x to 4x in half steps.
    OPTIONS_ZOOM_AUTO,
    OPTIONS_ZOOM_1,
    OPTIONS_ZOOM_1_5,
    OPTIONS_ZOOM_2,
    OPTIONS_ZOOM_2_5,
    OPTIONS_ZOOM_3,
    OPTIONS_ZOOM_3_5,
    OPTIONS_ZOOM_4,
};
extern const DialogTable OPTIONS_CONTROLS;

void open_options(DATAFILE *dat);
