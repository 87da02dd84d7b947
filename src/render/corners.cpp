#include "render/highlight.h"

void apply_transparent(BITMAP *, int) {}
void add_transparent(DATAFILE *) {}
