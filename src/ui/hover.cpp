#include "ui/hover.h"

int overed = -1;
int do_mouse_over = 0;

void mouse_over_events(DATAFILE *) {}
