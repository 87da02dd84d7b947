// libFuzzer target: whatever may lie in the game's files goes through its
// readers. The first byte of an input says where the rest goes: into
// "setastat.fyl" (the settings loader and the counting) as raw bytes, as the
// unpacked content of a compressed packfile or as the content of a stored
// one; into "tarnivelo.cfg" (the options reader); or into a data file,
// which the data-file walker must refuse unless Allegro can load it.
#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "shell/datafile.h"
#include "state/file_write.h"
#include "state/notices.h"
#include "state/options_file.h"
#include "state/settings.h"

// A table with n cards still in play, for the counting.
static model::Table with_cards_left(int n)
{
    model::Table t = current_table();
    t.cards_left = int8_t(n);
    return t;
}

namespace {

bool options_usable(const Setastat &s)
{
    auto bit = [](int v) { return v == 0 || v == 1; };
    return bit(s.opt_ms_deals) && bit(s.opt_alrand_deals) && s.opt_ms_deals != s.opt_alrand_deals &&
           bit(s.opt_full_screen) && bit(s.opt_title_status_bar) && bit(s.opt_animation) && s.anim_speed >= 0 &&
           s.anim_speed <= 200;
}

void put_file(const uint8_t *d, size_t n, int how)
{
    if (how == 1) {
        PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_WRITE_PACKED);
        if (!pf) abort();
        if (n) pack_fwrite(d, (long)n, pf);
        pack_fclose(pf);
        return;
    }
    FILE *f = fopen(SETTINGS_FILE, "wb");
    if (!f) abort();
    if (how == 2) fwrite("slh.", 1, 4, f);
    if (n) fwrite(d, 1, n, f);
    fclose(f);
}

bool same(const Setastat &a, const Setastat &b)
{
    const int32_t *x = &a.game_closed, *y = &b.game_closed;
    for (int i = 0; i < 13; i++)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    // run_fuzz.sh points TMPDIR into the folder it removes afterwards.
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tarnivelo-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data()) || chdir(tmpl.c_str()) != 0) abort();
    // The loader is under test, not the disk: a flush per input would spend
    // the run waiting for it.
    file_fsync_call = [](int) { return 0; };
    return 0;
}

// Every option in its range, whatever the file held.
void fuzz_options_file(const uint8_t *d, size_t n)
{
    FILE *f = fopen(OPTIONS_FILE, "wb");
    if (!f) abort();
    if (n) fwrite(d, 1, n, f);
    fclose(f);
    load_options_file();
    for (int k = 0; k < OPTION_COUNT; k++) {
        const int v = option_value(OptionKey(k));
        if (v < OPTION_SPECS[k].low || v > OPTION_SPECS[k].high) abort();
    }
    // What the game writes back reads back the same.
    int before[OPTION_COUNT];
    for (int k = 0; k < OPTION_COUNT; k++) before[k] = option_value(OptionKey(k));
    if (!save_options_file()) abort();
    load_options_file();
    for (int k = 0; k < OPTION_COUNT; k++)
        if (option_value(OptionKey(k)) != before[k]) abort();
    std::remove(OPTIONS_FILE);
}

// A file the walker lets through must load, and be judged, without a crash.
void fuzz_data_file(const uint8_t *d, size_t n)
{
    FILE *f = fopen("data.dat", "wb");
    if (!f) abort();
    if (n) fwrite(d, 1, n, f);
    fclose(f);
    if (datafile_loadable("data.dat")) {
        if (DATAFILE *dat = load_datafile("data.dat")) {
            datafile_usable(dat);
            unload_datafile(dat);
        }
    }
    std::remove("data.dat");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    clear_notices();  // the window never shows them here
    const int target = size ? data[0] % 5 : 0;
    if (target == 3) {
        fuzz_options_file(data + 1, size - 1);
        return 0;
    }
    if (target == 4) {
        fuzz_data_file(data + 1, size - 1);
        return 0;
    }
    std::remove(SETTINGS_FILE);
    std::remove("setastat.fyl.bad-1");
    int how = target;
    put_file(size ? data + 1 : data, size ? size - 1 : 0, how);

    load_settings();
    if (!options_usable(setastat)) abort();
    struct stat st;
    bool set_aside = stat("setastat.fyl.bad-1", &st) == 0;

    // Whatever start-up left on disk must read back as a record again, the
    // same one unless the bytes went through Allegro's decompressor raw:
    // a damaged compressed stream can refer to dictionary bytes it never
    // wrote, which the library leaves uninitialised.
    Setastat first = setastat;
    load_settings();
    if (!options_usable(setastat)) abort();
    if ((how != 0 || set_aside) && !same(first, setastat)) abort();
    if (!set_aside && stat("setastat.fyl.bad-1", &st) == 0) abort();

    Setastat base = setastat;
    // Counting with whatever values came in: a loss booked at start-up, a
    // loss and a win, each of a game of its own (a deal opens it).
    setastat.game_closed = 0;
    startup_accounting();
    setastat.game_closed = 0;
    install_table(with_cards_left(3));
    do_statistics();
    setastat.game_closed = 0;
    install_table(with_cards_left(0));
    do_statistics();
    if (setastat.game_closed != 1 || setastat.last_result != 1 || setastat.current_streak < 1) abort();
    if (setastat.total_won < base.total_won || setastat.total_lost < base.total_lost) abort();
    return 0;
}
