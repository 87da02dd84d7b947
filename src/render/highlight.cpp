#include "render/highlight.h"

void invert_card_color(BITMAP *) {}
void draw_selected_card(int) {}
void mouse_rclick_events(DATAFILE *) {}
void mouse_rrelease_events(DATAFILE *) {}
