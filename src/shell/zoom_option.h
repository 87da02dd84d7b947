// The zoom key of the options file beside the settings file.
#pragma once

// The [options] zoom entry of `path` (an Allegro config file): ZOOM_AUTO or a
// factor. A missing file or entry gives ZOOM_UNSET silently; a bad value is
// reported on standard output and gives ZOOM_UNSET. Allegro's own
// configuration is left as it was.
int zoom_from_options_file(const char *path);
