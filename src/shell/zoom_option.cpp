/*
 * Reads one zoom entry through Allegro's config routines and has parse_zoom_value turn its text
 * into a factor.
 */
#include "shell/zoom_option.h"

#include <allegro.h>
#include <cstdio>
#include <string>

#include "render/zoom.h"
#include "shell/cmdline.h"

int zoom_from_options_file(const char *path)
{
    if (!exists(path)) return ZOOM_UNSET;
    push_config_state();
    set_config_file(path);
    const char *raw = get_config_string("options", "zoom", nullptr);
    // Copied before pop_config_state, because the string Allegro returned belongs to the
    // configuration that the pop discards.
    const std::string text = raw ? raw : "";
    const bool given = raw != nullptr;
    pop_config_state();
    if (!given) return ZOOM_UNSET;
    const int z = parse_zoom_value(text.c_str());
    if (z == ZOOM_UNSET) {
        printf("BAD ZOOM \"%s\" IN %s: give 1 to %d or auto; the default is kept\n", text.c_str(), path, ZOOM_MAX);
        fflush(stdout);
    }
    return z;
}
