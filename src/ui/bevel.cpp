/*
 * Gives buttons_related an empty body, so calling it paints nothing.
 */
#include "ui/bevel.h"

void buttons_related(BITMAP *, int, int, int, int, int) {}
