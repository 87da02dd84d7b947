#include "commands/info_dialogs.h"

void open_help(DATAFILE *) {}
void open_credits(DATAFILE *) {}
void open_about(DATAFILE *) {}
void open_about_author(DATAFILE *) {}
