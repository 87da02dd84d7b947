// The resource data file: what the game needs of it.
#pragma once
#include <allegro.h>

#include "render/objects.h"
#include "render/resources.h"

// True when objects 0-78 have the types and sizes the drawing code relies
// on; a damaged file is refused at start-up instead of crashing later.
bool datafile_usable(const DATAFILE *dat);

// True when the file at `path` is whole and made only of bitmaps and fonts
// whose headers hold sensible numbers. Allegro's loader crashes on a
// truncated or garbled file, so start-up asks this first.
bool datafile_loadable(const char *path);
