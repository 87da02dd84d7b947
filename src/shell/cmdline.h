// The command line: --zoom N and --help.
#pragma once

#include "state/options_file.h"

// A zoom request in half steps, as the options file keeps it: ZOOM_AUTO, or
// ZOOM_STEP_1X (1x) to ZOOM_STEP_MAX (4x); ZOOM_UNSET when the place it
// comes from does not give one.
const int ZOOM_AUTO = ZOOM_STEP_AUTO;
const int ZOOM_UNSET = -1;

struct CommandLine {
    int zoom = ZOOM_UNSET;
    bool help = false;             // usage printed: the game does not start
    const char *replay = nullptr;  // --replay FILE: the game text to play
};

// "auto", or a factor 1 to 4 in half steps ("1.5"): its half steps;
// ZOOM_UNSET for anything else.
int parse_zoom_value(const char *text);

// Reads the options; a bad zoom value or an unknown option is reported on
// standard output and left out, so the game starts with its defaults.
CommandLine parse_command_line(int argc, char **argv);

void print_usage();
