// The right-button peek: the press shows a covered card whole, the release
// puts its column back.
#pragma once
#include <allegro.h>

void mouse_rclick_events(DATAFILE *dat);
void mouse_rrelease_events(DATAFILE *dat);
