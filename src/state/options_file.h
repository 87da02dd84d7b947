// Options kept beside the settings file, in "tarnivelo.cfg": named ints in
// the [options] section, so the 13-field settings record keeps its format.
#pragma once

enum OptionKey {
    OPTION_WARN_UNWINNABLE,  // 1 = the menu bar says when the deal can no longer be won
    OPTION_ZOOM,             // window zoom factor 1 to 4; 0 = auto, the largest that fits
    // 1 = the game plays the last cards home by itself
    OPTION_FINISH_BY_ITSELF,
    OPTION_COUNT
};

struct OptionSpec {
    const char *name;  // key in the [options] section
    int fallback;      // taken when the entry is missing or damaged
    int low, high;     // accepted range
    // When set, the file's word for the value `low` (which then has no
    // number there): "zoom = auto".
    const char *low_word = nullptr;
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
