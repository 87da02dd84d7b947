/*
 * Turns the program's arguments into a CommandLine, starting from its defaults and changing a
 * field only when an argument gives a usable value. parse_command_line goes through the words
 * once, left to right, so the last usable value of a repeated option wins. It prints its
 * complaints as it goes and leaves acting on the result to the caller.
 */
#include "shell/cmdline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int parse_zoom_value(const char *text)
{
    const int steps = zoom_steps_from_text(text);
    return steps < 0 ? ZOOM_UNSET : steps;
}

// "--zoom --help": the next word is an option, not the zoom's value.
static bool is_option(const char *a) { return a[0] == '-' && a[1] != '\0' && !(a[1] >= '0' && a[1] <= '9'); }

void print_usage()
{
    printf("Usage: tarnivelo [--zoom N] [--replay FILE] [--help]\n"
           "  --zoom N   show the window N times its size, N = 1, 1.5, 2, 2.5, 3,\n"
           "             3.5, 4 or auto (default: auto, the largest that fits\n"
           "             the desktop; also the zoom key of [options] in\n"
           "             tarnivelo.cfg); a zoom too large for the desktop is\n"
           "             lowered to the largest that fits\n"
           "  --replay FILE  deal the game FILE names (\"1: 3a 3h 6b ...\", as Copy Moves\n"
           "             gives it) and play its moves, stopping at one that is not legal\n"
           "  --help     print this and exit\n");
}

CommandLine parse_command_line(int argc, char **argv)
{
    CommandLine c;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            print_usage();
            c.help = true;
        } else if (strcmp(a, "--zoom") == 0 || strncmp(a, "--zoom=", 7) == 0) {
            // Index 6 holds the = of "--zoom=2" or the end of "--zoom", so it is within the string
            // either way. Taking the next word moves i past it. "--zoom --help" leaves value null
            // and --help for the next pass, while "--zoom -1" takes "-1" as the value.
            const char *value = a[6] == '=' ? a + 7 : (i + 1 < argc && !is_option(argv[i + 1]) ? argv[++i] : nullptr);
            const int z = parse_zoom_value(value);
            if (z == ZOOM_UNSET)
                printf("BAD ZOOM \"%s\": give 1, 1.5, 2, 2.5, 3, 3.5, 4 or auto; the default is kept\n",
                       value ? value : "");
            else
                c.zoom = z;
        } else if (strcmp(a, "--replay") == 0 || strncmp(a, "--replay=", 9) == 0) {
            // Unlike a zoom value, the next word is taken even when it starts with a dash.
            // c.replay then points into argv, with no copy made.
            const char *value = a[8] == '=' ? a + 9 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!value || !*value)
                printf("--replay NEEDS A FILE: the game starts as usual\n");
            else
                c.replay = value;
        } else {
            printf("UNKNOWN OPTION \"%s\" LEFT OUT; tarnivelo --help lists the options\n", a);
        }
    }
    fflush(stdout);
    return c;
}
