// The command line: --zoom N and --help.
#pragma once

// A zoom request: ZOOM_AUTO, or a factor 1 to ZOOM_MAX; ZOOM_UNSET when the
// place it comes from does not give one.
// ZOOM_AUTO is the options file's zoom of 0 ("auto" in the file).
const int ZOOM_AUTO = 0;
const int ZOOM_UNSET = -1;

struct CommandLine {
    int zoom = ZOOM_UNSET;
    bool help = false;             // usage printed: the game does not start
    const char *replay = nullptr;  // --replay FILE: the game text to play
};

// "auto", or a whole number 1 to ZOOM_MAX; ZOOM_UNSET for anything else.
int parse_zoom_value(const char *text);

// Reads the options; a bad zoom value or an unknown option is reported on
// standard output and left out, so the game starts with its defaults.
CommandLine parse_command_line(int argc, char **argv);

void print_usage();
