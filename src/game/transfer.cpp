/*
 * Gives shift_card an empty body, so calling it has no effect.
 */
#include "game/transfer.h"

void shift_card(DATAFILE *, int, int, int) {}
