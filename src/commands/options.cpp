#include "commands/options.h"

void open_options(DATAFILE *) {}
void options_action(DATAFILE *, int) {}
