#include "state/options_file.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

const char *const OPTIONS_FILE = "tarnivelo.cfg";
const char *const OPTIONS_SECTION = "options";

const OptionSpec OPTION_SPECS[OPTION_COUNT] = {
    {"warn_unwinnable", 1, 0, 1},
    {"zoom", 0, 0, 4, "auto"},
    {"finish_by_itself", 1, 0, 1},
};

static int values[OPTION_COUNT] = {1, 0, 1};

void reset_options()
{
    for (int i = 0; i < OPTION_COUNT; i++) values[i] = OPTION_SPECS[i].fallback;
}

int option_value(OptionKey k) { return values[k]; }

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

static bool is_low_word(const OptionSpec &s, const char *text)
{
    if (!s.low_word) return false;
    const size_t n = std::strlen(s.low_word);
    return std::strncmp(text, s.low_word, n) == 0 && std::strspn(text + n, " \t\r") == std::strlen(text + n);
}

static std::string value_text(const OptionSpec &s, int v)
{
    return s.low_word && v == s.low ? s.low_word : std::to_string(v);
}

void load_options_file()
{
    reset_options();
    if (!exists(OPTIONS_FILE)) return;
    std::string damage;
    const int stray = stray_lines(OPTIONS_FILE);
    if (stray > 0) damage += " " + std::to_string(stray) + " unreadable line(s);";

    push_config_state();
    set_config_file(OPTIONS_FILE);
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionSpec &s = OPTION_SPECS[i];
        const char *text = get_config_string(OPTIONS_SECTION, s.name, nullptr);
        if (!text) continue;  // written by a version without this option
        long v = 0;
        const long least = s.low_word ? s.low + 1 : s.low;
        if (is_low_word(s, text)) {
            v = s.low;
        } else if (!parse_int(text, v) || v < least || v > s.high) {
            const std::string word = s.low_word ? std::string(s.low_word) + " or " : "";
            damage += std::string(" ") + s.name + " = \"" + text + "\" is not " + word + std::to_string(least) +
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

static bool sync_file(const char *path, int flags)
{
    int fd = ::open(path, flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

static bool write_options(const std::string &tmp)
{
    std::remove(tmp.c_str());
    // Allegro writes its config silently, or not at all: make sure the file can be made.
    FILE *probe = std::fopen(tmp.c_str(), "w");
    if (!probe) return false;
    std::fclose(probe);

    push_config_state();
    set_config_file(tmp.c_str());
    for (int i = 0; i < OPTION_COUNT; i++)
        set_config_string(OPTIONS_SECTION, OPTION_SPECS[i].name, value_text(OPTION_SPECS[i], values[i]).c_str());
    flush_config_file();
    pop_config_state();

    // The new values must be on the disk before the rename.
    if (!sync_file(tmp.c_str(), O_RDONLY)) return false;
    if (std::rename(tmp.c_str(), OPTIONS_FILE) != 0) return false;
    sync_file(".", O_RDONLY | O_DIRECTORY);
    return true;
}

bool save_options_file()
{
    const std::string tmp = std::string(OPTIONS_FILE) + ".tmp";
    if (write_options(tmp)) return true;
    std::remove(tmp.c_str());
    std::printf("COULD NOT WRITE OPTIONS FILE %s: the options hold until the program ends \n", OPTIONS_FILE);
    std::fflush(stdout);
    return false;
}

bool set_option(OptionKey k, int value)
{
    const OptionSpec &s = OPTION_SPECS[k];
    values[k] = value < s.low ? s.low : value > s.high ? s.high : value;
    return save_options_file();
}
