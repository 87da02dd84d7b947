// The status-bar clock and its date tip.
#pragma once
#include <allegro.h>
#include <ctime>

extern time_t t;
extern char *time_str;
extern int time_hr, time_min;
extern char time_now[2];
extern int time_pmin;
extern int time_out;
extern int time_check;

// Fills time_hr, time_min and time_now from a ctime-style text.
void parse_clock_text(const char *text);
void time_disp(DATAFILE *dat);
