#include "render/clock.h"

time_t t;
char *time_str = nullptr;
int time_hr = 0, time_min = 0;
char time_now[2] = {0, 0};
int time_pmin = 200;
int time_out = 2;
int time_check = 1;

void parse_clock_text(const char *) {}
void time_disp(DATAFILE *) {}
