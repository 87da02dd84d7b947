// The status-bar clock and its date tip.
#pragma once
#include <allegro.h>
#include <ctime>

extern int time_hr, time_min;
extern char time_now[2];        // 'A' or 'P', then 'M'
extern int clock_drawn_minute;  // minute of the last clock drawing (200 before the first)
extern int date_tip_state;      // date tip: 0 shown, 1 to be removed, 2 removed

// Fills time_hr, time_min and time_now from a ctime-style text.
void parse_clock_text(const char *text);
// The clock text as drawn, e.g. "9:05 AM" (out holds at least 16 characters).
void format_clock(char *out);
// Where time_disp reads the time: time(nullptr), or a fixed time in tests.
extern time_t (*clock_source)();
// Called by the main loop on every pass while the bars are shown.
void time_disp(DATAFILE *dat);
// One pass of the clock and tip for a given ctime-style text (time_disp with the time read).
void clock_pass(DATAFILE *dat, char *text);
// Start values, as at program start.
void reset_clock();
