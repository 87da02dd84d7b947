// Options kept beside the settings file, in "tarnivelo.cfg": named ints in
// the [options] section, so the 13-field settings record keeps its format.
#pragma once

enum OptionKey {
    OPTION_WARN_UNWINNABLE,  // 1 = the menu bar says when the deal can no longer be won
    OPTION_ZOOM,             // window zoom in half steps (ZOOM_STEP_1X = 1x); 0 = auto, the largest that fits
    // 1 = the game plays the last cards home by itself
    OPTION_FINISH_BY_ITSELF,
    OPTION_COUNT
};

// The zoom is kept in half steps: 2 = 1x, 3 = 1.5x, ... 8 = 4x; 0 = auto.
// The file and the command line write it as the factor: "1", "1.5", "4".
const int ZOOM_STEP_AUTO = 0;
const int ZOOM_STEP_1X = 2;
const int ZOOM_STEP_MAX = 8;
// "auto", or a factor 1 to 4 in half steps ("2", "2.5", "2.0"), blanks
// around it allowed: its half steps, ZOOM_STEP_AUTO for "auto"; -1 for
// anything else.
int zoom_steps_from_text(const char *text);
// "auto", "1", "1.5", ... "4": the file's and the messages' word for it.
const char *zoom_steps_text(int steps);

struct OptionSpec {
    const char *name;  // key in the [options] section
    int fallback;      // taken when the entry is missing or damaged
    int low, high;     // accepted range
    // When set, the file's word for the value `low` (which then has no
    // number there): "zoom = auto".
    const char *low_word = nullptr;
    // Kept in half steps, written as the factor (zoom_steps_text).
    bool half_steps = false;
};

extern const char *const OPTIONS_FILE;     // "tarnivelo.cfg"
extern const char *const OPTIONS_SECTION;  // "options"
extern const OptionSpec OPTION_SPECS[OPTION_COUNT];

// Start-up (and the test harness): every option from the file. A missing
// file or entry gives the default silently; an entry that is no whole number
// in range, or a line that is no entry, is reported on standard output and
// the default stands.
void load_options_file();
// Every option back to its default, nothing read or written.
void reset_options();

int option_value(OptionKey k);
// Stores the value (clamped to its range) and writes the file at once.
// Returns false, after saying so on standard output, when it could not be written.
bool set_option(OptionKey k, int value);

// Writes every option: a temporary file flushed to the disk, then renamed.
bool save_options_file();
