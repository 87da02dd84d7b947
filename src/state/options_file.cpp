#include "state/options_file.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "state/file_write.h"
#include "state/notices.h"

const char *const OPTIONS_FILE = "tarnivelo.cfg";
const char *const OPTIONS_SECTION = "options";

const OptionSpec OPTION_SPECS[OPTION_COUNT] = {
    {"warn_unwinnable", 1, 0, 1},
    {"zoom", ZOOM_STEP_AUTO, ZOOM_STEP_AUTO, ZOOM_STEP_MAX, "auto", true},
    {"finish_by_itself", 1, 0, 1},
};

static int values[OPTION_COUNT] = {1, 0, 1};

void reset_options()
{
    for (int i = 0; i < OPTION_COUNT; i++) values[i] = OPTION_SPECS[i].fallback;
}

int option_value(OptionKey k) { return values[k]; }

int zoom_steps_from_text(const char *text)
{
    if (!text) return -1;
    while (*text == ' ' || *text == '\t') text++;
    int steps = -1;
    if (std::strncmp(text, "auto", 4) == 0) {
        steps = ZOOM_STEP_AUTO;
        text += 4;
    } else if (*text >= '1' && *text <= '4') {
        steps = 2 * (*text++ - '0');
        if (text[0] == '.' && (text[1] == '5' || text[1] == '0')) {
            steps += text[1] == '5';
            text += 2;
        }
        if (steps > ZOOM_STEP_MAX) return -1;
    }
    while (*text == ' ' || *text == '\t' || *text == '\r') text++;
    return *text == '\0' ? steps : -1;
}

const char *zoom_steps_text(int steps)
{
    static const char *const texts[] = {"auto", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"};
    return steps >= 0 && steps <= ZOOM_STEP_MAX ? texts[steps] : "?";
}

// A whole decimal number, nothing else but blanks around it.
static bool parse_int(const char *s, long &out)
{
    if (!s) return false;
    errno = 0;
    char *end = nullptr;
    out = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r') end++;
    return *end == '\0';
}

// Allegro's reader passes over any line it cannot parse; the file is read
// here once more so such lines are noticed. Blank lines, comments, section
// headers and "key = value" lines are all a file may hold.
static int stray_lines(const char *path)
{
    FILE *f = std::fopen(path, "rb");
    if (!f) return 0;
    int stray = 0;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        const char *p = line;
        while (*p == ' ' || *p == '\t') p++;
        if (*p == '\0' || *p == '\n' || *p == '\r' || *p == '#') continue;
        if (*p == '[' && std::strchr(p, ']')) continue;
        // An entry needs a key and a value; Allegro would drop "key =" unseen.
        const char *eq = std::strchr(p, '=');
        if (eq && eq != p && std::strspn(eq + 1, " \t\r\n") != std::strlen(eq + 1)) continue;
        stray++;
    }
    std::fclose(f);
    return stray;
}

// The file's text as Allegro's config reader may take it. The reader loops
// for ever on some bytes that are no UTF-8 (a lead byte of a five-byte form
// at the end of the file), so every byte that is no part of a whole UTF-8
// character, and every NUL, becomes '?': the line it is in then reads as
// damaged, and the rest of the file still counts.
static std::string readable_text(const char *path, int &bad_bytes)
{
    bad_bytes = 0;
    std::string raw;
    FILE *f = std::fopen(path, "rb");
    if (!f) return raw;
    char buf[4096];
    size_t n;
    // An options file is a few lines; more than this is not one.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && raw.size() < 65536) raw.append(buf, n);
    std::fclose(f);
    std::string text;
    for (size_t i = 0; i < raw.size();) {
        const unsigned char c = (unsigned char)raw[i];
        size_t len = c >= 0x01 && c < 0x80    ? 1
                     : c >= 0xC2 && c <= 0xDF ? 2
                     : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4
                                              : 0;
        for (size_t k = 1; k < len; k++)
            if (i + k >= raw.size() || ((unsigned char)raw[i + k] & 0xC0) != 0x80) len = 0;
        if (len == 0) {
            text += '?';
            bad_bytes++;
            i++;
        } else {
            text.append(raw, i, len);
            i += len;
        }
    }
    return text;
}

static bool is_low_word(const OptionSpec &s, const char *text)
{
    if (!s.low_word) return false;
    const size_t n = std::strlen(s.low_word);
    return std::strncmp(text, s.low_word, n) == 0 && std::strspn(text + n, " \t\r") == std::strlen(text + n);
}

static std::string value_text(const OptionSpec &s, int v)
{
    if (s.half_steps) return zoom_steps_text(v);
    return s.low_word && v == s.low ? s.low_word : std::to_string(v);
}

void load_options_file()
{
    reset_options();
    struct stat st;
    if (stat(OPTIONS_FILE, &st) != 0) return;
    // A FIFO or a device would hold the start-up, waiting for its bytes.
    if (!S_ISREG(st.st_mode)) {
        std::printf("OPTIONS FILE %s IS DAMAGED: it is no regular file, the defaults taken \n", OPTIONS_FILE);
        std::fflush(stdout);
        return;
    }
    std::string damage;
    const int stray = stray_lines(OPTIONS_FILE);
    if (stray > 0) damage += " " + std::to_string(stray) + " unreadable line(s);";

    push_config_state();
    int bad_bytes = 0;
    const std::string file_text = readable_text(OPTIONS_FILE, bad_bytes);
    if (bad_bytes > 0) damage += " " + std::to_string(bad_bytes) + " byte(s) that are no text;";
    set_config_data(file_text.data(), (int)file_text.size());
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionSpec &s = OPTION_SPECS[i];
        const char *entry = get_config_string(OPTIONS_SECTION, s.name, nullptr);
        if (!entry) continue;  // written by a version without this option
        long v = 0;
        const long least = s.low_word ? s.low + 1 : s.low;
        if (s.half_steps) {
            const int steps = zoom_steps_from_text(entry);
            if (steps < 0) {
                damage += std::string(" ") + s.name + " = \"" + entry + "\" is not auto or 1 to 4 in half steps, " +
                          value_text(s, s.fallback) + " taken;";
                continue;
            }
            v = steps;
        } else if (is_low_word(s, entry)) {
            v = s.low;
        } else if (!parse_int(entry, v) || v < least || v > s.high) {
            const std::string word = s.low_word ? std::string(s.low_word) + " or " : "";
            damage += std::string(" ") + s.name + " = \"" + entry + "\" is not " + word + std::to_string(least) +
                      " to " + std::to_string(s.high) + ", " + value_text(s, s.fallback) + " taken;";
            continue;
        }
        values[i] = int(v);
    }
    pop_config_state();

    if (!damage.empty()) {
        damage.pop_back();
        std::printf("OPTIONS FILE %s IS DAMAGED:%s \n", OPTIONS_FILE, damage.c_str());
        std::fflush(stdout);
    }
}

// The same bytes Allegro's config writer makes of a fresh file: the
// section, then one "name = value" line per option.
static std::string options_text()
{
    std::string text = std::string("[") + OPTIONS_SECTION + "]\n";
    for (int i = 0; i < OPTION_COUNT; i++)
        text += std::string(OPTION_SPECS[i].name) + " = " + value_text(OPTION_SPECS[i], values[i]) + "\n";
    return text;
}

// Said once, and again only after a save has worked in between.
static bool failure_told = false;

bool save_options_file()
{
    int error = 0;
    if (replace_file(OPTIONS_FILE, options_text(), &error)) {
        failure_told = false;
        return true;
    }
    if (failure_told) return false;
    failure_told = true;
    std::printf("COULD NOT WRITE OPTIONS FILE %s (%s): the options hold until the program ends \n", OPTIONS_FILE,
                std::strerror(error));
    std::fflush(stdout);
    post_notice(std::string("Could not save the options to ") + OPTIONS_FILE + " (" + std::strerror(error) +
                "). They hold until the game ends.");
    return false;
}

bool set_option(OptionKey k, int value)
{
    const OptionSpec &s = OPTION_SPECS[k];
    values[k] = value < s.low ? s.low : value > s.high ? s.high : value;
    // Half steps below 1x do not exist.
    if (s.half_steps && values[k] > ZOOM_STEP_AUTO && values[k] < ZOOM_STEP_1X) values[k] = ZOOM_STEP_1X;
    return save_options_file();
}
