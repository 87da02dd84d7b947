#include "state/settings.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

Setastat setastat;
int curr_win = 0, curr_loss = 0;
const char *const SETTINGS_FILE = "setastat.fyl";
void (*settings_before_rename)() = nullptr;
int (*settings_fsync)(int fd) = ::fsync;
int (*settings_rename)(const char *from, const char *to) = std::rename;

static const int FIELD_COUNT = 13;
static const int RECORD_BYTES = 52;

Setastat default_settings()
{
    Setastat s{};
    s.game_closed = 1;
    s.last_result = -1;
    s.opt_ms_deals = 1;
    s.opt_alrand_deals = 0;
    s.opt_full_screen = 0;
    s.opt_title_status_bar = 0;
    s.opt_animation = 1;
    s.anim_speed = 10;
    return s;
}

// The file is little-endian whatever the host.
static void encode(const Setastat &s, unsigned char *out)
{
    const int32_t *f = &s.game_closed;
    for (int i = 0; i < FIELD_COUNT; i++) {
        uint32_t v = (uint32_t)f[i];
        for (int b = 0; b < 4; b++) out[i * 4 + b] = (unsigned char)(v >> (8 * b));
    }
}

static void decode(const unsigned char *in, Setastat &s)
{
    int32_t *f = &s.game_closed;
    for (int i = 0; i < FIELD_COUNT; i++) {
        uint32_t v = 0;
        for (int b = 0; b < 4; b++) v |= (uint32_t)in[i * 4 + b] << (8 * b);
        f[i] = (int32_t)v;
    }
}

// Reads the record as the game always has: 52-byte blocks until the end, the
// last whole block wins. Returns false when not even one whole block is there.
static bool read_record(Setastat &out)
{
    PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_READ_PACKED);
    if (!pf) return false;
    unsigned char block[RECORD_BYTES];
    bool got = false;
    // A huge file is not a settings record; stop rather than read it all.
    for (int blocks = 0; blocks < 4096 && !pack_feof(pf); blocks++) {
        long n = pack_fread(block, RECORD_BYTES, pf);
        if (n != RECORD_BYTES) break;
        decode(block, out);
        got = true;
    }
    pack_fclose(pf);
    return got;
}

static void keep_bad_file()
{
    std::string bad = std::string(SETTINGS_FILE) + ".bad";
    std::remove(bad.c_str());
    if (std::rename(SETTINGS_FILE, bad.c_str()) != 0) {
        // A directory or an unmovable file: leave it where it is.
    }
}

// Options outside their range would break the game; statistics stand as they are.
static void sanitise_options(Setastat &s)
{
    Setastat d = default_settings();
    auto fix01 = [](int32_t &v, int32_t def) {
        if (v != 0 && v != 1) v = def;
    };
    fix01(s.opt_ms_deals, d.opt_ms_deals);
    fix01(s.opt_alrand_deals, d.opt_alrand_deals);
    fix01(s.opt_full_screen, d.opt_full_screen);
    fix01(s.opt_title_status_bar, d.opt_title_status_bar);
    fix01(s.opt_animation, d.opt_animation);
    if (s.opt_ms_deals == s.opt_alrand_deals) {
        s.opt_ms_deals = d.opt_ms_deals;
        s.opt_alrand_deals = d.opt_alrand_deals;
    }
    if (s.anim_speed < 0 || s.anim_speed > 200) s.anim_speed = d.anim_speed;
    // 0 is an emptied speed box saved by a click before the dialog closed.
    if (s.anim_speed == 0) s.anim_speed = SPEED_WHEN_EMPTY;
}

void load_settings()
{
    if (exists(SETTINGS_FILE) || file_exists(SETTINGS_FILE, FA_ALL, nullptr)) {
        Setastat s = default_settings();
        if (read_record(s)) {
            sanitise_options(s);
            setastat = s;
            return;
        }
        keep_bad_file();
    }
    setastat = default_settings();
    save_settings();
}

// Pushes a file's data to the disk. Returns false when the file cannot be
// opened or the disk refuses.
static bool sync_path(const char *path, int flags)
{
    int fd = ::open(path, flags);
    if (fd < 0) return false;
    bool ok = settings_fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Said once, and again only after a save has worked in between: a
// read-only folder would otherwise repeat it at every deal.
static bool save_failure_told = false;

static bool save_failed()
{
    if (!save_failure_told) {
        std::printf("COULD NOT WRITE SETTINGS FILE %s: it keeps its last saved record \n", SETTINGS_FILE);
        std::fflush(stdout);
        save_failure_told = true;
    }
    return false;
}

bool save_settings()
{
    unsigned char block[RECORD_BYTES];
    encode(setastat, block);
    std::string tmp = std::string(SETTINGS_FILE) + ".tmp";
    PACKFILE *pf = pack_fopen(tmp.c_str(), F_WRITE_PACKED);
    if (!pf) return save_failed();
    long n = pack_fwrite(block, RECORD_BYTES, pf);
    int err = pack_ferror(pf);
    int close_err = pack_fclose(pf);
    // The data must be on the disk before the rename, or a power cut can
    // leave the new name pointing at an empty file.
    if (n != RECORD_BYTES || err || close_err != 0 || !sync_path(tmp.c_str(), O_RDONLY)) {
        std::remove(tmp.c_str());
        return save_failed();
    }
    if (settings_before_rename) settings_before_rename();
    if (settings_rename(tmp.c_str(), SETTINGS_FILE) != 0) {
        std::remove(tmp.c_str());
        return save_failed();
    }
    // The rename itself lives in the folder. Some file systems cannot sync a
    // folder; the new record is in place all the same.
    sync_path(".", O_RDONLY | O_DIRECTORY);
    save_failure_told = false;
    return true;
}

void reset_session_results()
{
    curr_win = 0;
    curr_loss = 0;
}

bool save_settings_of_options()
{
    if (setastat.anim_speed == 0) setastat.anim_speed = SPEED_WHEN_EMPTY;
    return save_settings();
}
