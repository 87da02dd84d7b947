#include "commands/controls.h"

void dialog_press_events(DATAFILE *) {}
void mouse_released_events(DATAFILE *) {}
