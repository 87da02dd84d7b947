#include "commands/statistics.h"

void open_statistics(DATAFILE *) {}
