#include "shell/cmdline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/zoom.h"

int parse_zoom_value(const char *text)
{
    if (!text) return ZOOM_UNSET;
    if (strcmp(text, "auto") == 0) return ZOOM_AUTO;
    char *end = nullptr;
    long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 1 || v > ZOOM_MAX) return ZOOM_UNSET;
    return (int)v;
}

void print_usage()
{
    printf("Usage: tarnivelo [--zoom N] [--replay FILE] [--help]\n"
           "  --zoom N   show the window N times its size, N = 1 to %d or auto\n"
           "             (default: auto, the largest that fits the desktop;\n"
           "             also the zoom key of [options] in tarnivelo.cfg)\n"
           "  --replay FILE  deal the game FILE names (\"1: 3a 3h 6b ...\", as Copy Moves\n"
           "             gives it) and play its moves, stopping at one that is not legal\n"
           "  --help     print this and exit\n",
           ZOOM_MAX);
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
            const char *value = a[6] == '=' ? a + 7 : (i + 1 < argc ? argv[++i] : nullptr);
            const int z = parse_zoom_value(value);
            if (z == ZOOM_UNSET)
                printf("BAD ZOOM \"%s\": give 1 to %d or auto; the default is kept\n", value ? value : "", ZOOM_MAX);
            else
                c.zoom = z;
        } else if (strcmp(a, "--replay") == 0 || strncmp(a, "--replay=", 9) == 0) {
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
