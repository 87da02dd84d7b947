// Bad input on disk: damaged, odd and hostile settings files, working
// directories the game cannot write, and damaged data files. In every case the game starts, plays,
// counts and shows its statistics without crashing, and the player's
// statistics are either kept or the damaged file is set aside untouched.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/commands.h"
#include "datwriter.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "harness.h"
#include "render/animation.h"
#include "shell/datafile.h"
#include "shell/startup.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

const char *const BAD_FILE = "setastat.fyl.bad-1";

bool present(const char *name)
{
    struct stat st;
    return lstat(name, &st) == 0;
}

bool is_regular(const char *name)
{
    struct stat st;
    return lstat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

long long size_of(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 ? (long long)st.st_size : -1;
}

std::string slurp(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_raw(const char *name, const std::string &bytes)
{
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The unpacked content of a packed file, as the game writes it.
void write_packed(const std::string &content)
{
    PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_WRITE_PACKED);
    ASSERT_NE(pf, nullptr);
    if (!content.empty()) pack_fwrite(content.data(), (long)content.size(), pf);
    pack_fclose(pf);
}

std::string le_record(const Setastat &s)
{
    std::string out;
    const int32_t *f = &s.game_closed;
    for (int i = 0; i < 13; i++)
        for (int b = 0; b < 4; b++) out += (char)(((uint32_t)f[i] >> (8 * b)) & 0xFF);
    return out;
}

// Unpacks the settings file; true when it holds exactly one record.
bool read_back(Setastat &out, const char *name = SETTINGS_FILE)
{
    PACKFILE *pf = pack_fopen(name, F_READ_PACKED);
    if (!pf) return false;
    unsigned char buf[60];
    long n = pack_fread(buf, sizeof buf, pf);
    pack_fclose(pf);
    if (n != 52) return false;
    int32_t *f = &out.game_closed;
    for (int i = 0; i < 13; i++) {
        uint32_t v = 0;
        for (int b = 0; b < 4; b++) v |= (uint32_t)buf[i * 4 + b] << (8 * b);
        f[i] = (int32_t)v;
    }
    return true;
}

bool options_usable(const Setastat &s)
{
    auto bit = [](int v) { return v == 0 || v == 1; };
    return bit(s.opt_ms_deals) && bit(s.opt_alrand_deals) && s.opt_ms_deals != s.opt_alrand_deals &&
           bit(s.opt_full_screen) && bit(s.opt_title_status_bar) && bit(s.opt_animation) && s.anim_speed >= 0 &&
           s.anim_speed <= 200;
}

// With the bars shown, so that a record read back differs from the defaults
// in a setting too.
Setastat record_with_bars()
{
    Setastat s = player_record();
    s.opt_title_status_bar = 1;
    return s;
}

// The game from start-up on, with whatever the settings file gave: the
// empty table, the start-up accounting, a deal, a few clicks, the game
// abandoned through the quit confirmation, the Statistics dialog opened and
// closed, a second deal counted as won.
void boot_and_play()
{
    DATAFILE *dat = harness_data();
    ASSERT_NE(dat, nullptr);
    int kind = global.gfx_kind;
    reset_shared_state();
    global.gfx_kind = kind;
    draw_empty_table(dat);
    startup_accounting();
    // What start-up found, or a save the deal could not make, may be told in
    // a dialog first; the player closes it.
    auto close_notice = [] {
        run_passes(2);
        if (dialog_record >= 1) press_key(KEY_ESC, 27);
        run_passes(2);
    };
    close_notice();

    deal_game(3);
    close_notice();
    for (int c : {1, 5, 8, 2}) click_at(12 + 79 * (c - 1) + 35, 300);
    raise_command(CMD_NEW_GAME);  // with a game running: the quit confirmation
    run_passes(2);
    if (dialog_record >= 1) click_at(240 + 80 + 37, 190 + 70 + 12);  // Yes
    run_passes(2);
    if (dialog_record >= 1) remove_dialog(dat);

    raise_command(CMD_STATISTICS);
    run_passes(2);
    if (dialog_record >= 1) click_at(260 + 140, 145 + 282);  // OK
    run_passes(2);
    if (dialog_record >= 1) remove_dialog(dat);

    set_cards_left(0);  // the win path of the counting
    do_statistics();
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness_start();  // fresh empty working directory
        animation_pacing = 0;
        curr_win = curr_loss = 0;
    }
    void TearDown() override { animation_pacing = 1; }
};

// What may be on disk where the settings file should be.
struct DiskCase {
    const char *what;
    void (*make)();
    enum { ASIDE, KEEP, EITHER } outcome;  // set aside as setastat.fyl.bad-1, or read as a record
};

void make_nothing() {}
void make_empty() { write_raw(SETTINGS_FILE, ""); }
void make_one_byte() { write_raw(SETTINGS_FILE, "\x01"); }
void make_51() { write_packed(le_record(record_with_bars()).substr(0, 51)); }
void make_52_stored() { write_raw(SETTINGS_FILE, "slh." + le_record(record_with_bars())); }
void make_53() { write_packed(le_record(record_with_bars()) + "\x7f"); }
void make_raw_record() { write_raw(SETTINGS_FILE, le_record(record_with_bars())); }
void make_header_only() { write_raw(SETTINGS_FILE, "slh!"); }
void make_truncated_packed()
{
    write_packed(le_record(record_with_bars()));
    std::string b = slurp(SETTINGS_FILE);
    write_raw(SETTINGS_FILE, b.substr(0, b.size() / 2));
}
void make_random()
{
    std::mt19937 rng(20240601);
    std::string b;
    for (int i = 0; i < 300; i++) b += (char)(rng() & 0xFF);
    write_raw(SETTINGS_FILE, b);
}
void make_random_after_header()
{
    std::mt19937 rng(77);
    std::string b = "slh!";
    for (int i = 0; i < 4000; i++) b += (char)(rng() & 0xFF);
    write_raw(SETTINGS_FILE, b);
}
void make_huge_random()
{
    std::mt19937 rng(5);
    std::string b(16 << 20, '\0');
    for (char &c : b) c = (char)(rng() & 0xFF);
    write_raw(SETTINGS_FILE, b);
}
void make_huge_packed()
{
    std::string rec = le_record(record_with_bars()), all;
    for (int i = 0; i < 200000; i++) all += rec;  // 10 MB unpacked
    write_packed(all);
}
void make_sparse()
{
    FILE *f = fopen(SETTINGS_FILE, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), 1L << 30), 0);  // 1 GB of nothing
    fclose(f);
}
void make_directory()
{
    mkdir(SETTINGS_FILE, 0700);
    write_raw("setastat.fyl/inside", "the player's own file");
}
// The record is written where the link points.
void make_dangling_link() { symlink("elsewhere.fyl", SETTINGS_FILE); }
void make_link_to_zero() { symlink("/dev/zero", SETTINGS_FILE); }

const DiskCase DISK_CASES[] = {
    {"no file", make_nothing, DiskCase::ASIDE},
    {"empty file", make_empty, DiskCase::ASIDE},
    {"1 byte", make_one_byte, DiskCase::ASIDE},
    {"51 bytes of record", make_51, DiskCase::ASIDE},
    {"52 bytes, stored packfile", make_52_stored, DiskCase::KEEP},
    {"53 bytes of record", make_53, DiskCase::ASIDE},
    {"a record without the packfile header", make_raw_record, DiskCase::ASIDE},
    {"packfile header only", make_header_only, DiskCase::ASIDE},
    {"packed record cut in half", make_truncated_packed, DiskCase::ASIDE},
    {"300 random bytes", make_random, DiskCase::ASIDE},
    // With no checksum in the format, random packed data may read as a record.
    {"packfile header and random bytes", make_random_after_header, DiskCase::EITHER},
    {"16 MB of random bytes", make_huge_random, DiskCase::ASIDE},
    {"10 MB of records, packed", make_huge_packed, DiskCase::ASIDE},
    {"1 GB sparse file", make_sparse, DiskCase::ASIDE},
    {"a directory", make_directory, DiskCase::ASIDE},
    {"a dangling symbolic link", make_dangling_link, DiskCase::ASIDE},
    {"a link to /dev/zero", make_link_to_zero, DiskCase::ASIDE},
};

TEST_F(BadInput, EverySettingsFileOnDiskLeavesAPlayableGame)
{
    const Setastat mine = record_with_bars();
    for (const DiskCase &c : DISK_CASES) {
        SCOPED_TRACE(c.what);
        harness_start();
        curr_win = curr_loss = 0;
        c.make();
        bool was_there = present(SETTINGS_FILE);
        bool was_directory = is_directory(SETTINGS_FILE);
        long long size = was_there ? size_of(SETTINGS_FILE) : -1;
        // Beyond 64 MB (the sparse file) the size stands for the content.
        bool by_content = is_regular(SETTINGS_FILE) && size < (64 << 20);
        std::string before = by_content ? slurp(SETTINGS_FILE) : "";

        load_settings();
        EXPECT_TRUE(options_usable(setastat));
        bool aside = c.outcome == DiskCase::ASIDE || (c.outcome == DiskCase::EITHER && present(BAD_FILE));
        if (c.outcome == DiskCase::KEEP) {
            EXPECT_EQ(setastat.total_won, mine.total_won);
            EXPECT_EQ(setastat.total_lost, mine.total_lost);
            EXPECT_EQ(setastat.current_streak, mine.current_streak);
            EXPECT_EQ(setastat.anim_speed, mine.anim_speed);
            EXPECT_FALSE(present(BAD_FILE));
        } else if (aside) {
            EXPECT_EQ(setastat.total_won, 0);
            EXPECT_EQ(setastat.anim_speed, default_settings().anim_speed);
            if (was_directory) {
                EXPECT_EQ(slurp("setastat.fyl.bad-1/inside"), "the player's own file");
            } else if (was_there && std::string(c.what).find("link") == std::string::npos) {
                ASSERT_TRUE(present(BAD_FILE));
                EXPECT_EQ(size_of(BAD_FILE), size);
                if (by_content) {
                    EXPECT_TRUE(slurp(BAD_FILE) == before) << "the damaged file was altered";
                }
            }
        }
        Setastat disk{};
        if (aside) {
            ASSERT_TRUE(read_back(disk)) << "no fresh record after start-up";
            EXPECT_TRUE(options_usable(disk));
        }

        Setastat loaded = setastat;
        boot_and_play();
        ASSERT_TRUE(read_back(disk)) << "no readable record after playing";
        EXPECT_EQ(disk.total_lost, loaded.total_lost + 1);
        EXPECT_EQ(disk.total_won, loaded.total_won + 1);
        EXPECT_EQ(disk.game_closed, 1);
        EXPECT_TRUE(options_usable(disk));
        std::remove(SETTINGS_FILE);
    }
}

// Records that unpack well but hold values the game never writes.
TEST_F(BadInput, GarbageValuesInAValidFileNeverCrashOrWrap)
{
    std::vector<Setastat> records;
    auto all = [](int32_t v) {
        Setastat s;
        int32_t *f = &s.game_closed;
        for (int i = 0; i < 13; i++) f[i] = v;
        return s;
    };
    records.push_back(all(INT32_MIN));
    records.push_back(all(INT32_MAX));
    records.push_back(all(-1));
    records.push_back(all(0));
    records.push_back(all(2));
    Setastat edge = default_settings();
    edge.game_closed = 0;  // a game left running: booked at start-up
    edge.total_won = 5;
    edge.total_lost = -5;  // won + lost = 0
    edge.current_streak = INT32_MIN;
    edge.best_loss_streak = INT32_MIN;
    edge.last_result = 7;
    records.push_back(edge);
    std::mt19937 rng(4242);
    for (int i = 0; i < 40; i++) {
        Setastat s;
        int32_t *f = &s.game_closed;
        for (int j = 0; j < 13; j++) {
            uint32_t r = rng();
            // a mix of small numbers and any 32-bit value
            f[j] = (r & 1) ? (int32_t)(r % 7) - 3 : (int32_t)rng();
        }
        records.push_back(s);
    }

    for (size_t i = 0; i < records.size(); i++) {
        SCOPED_TRACE("record " + std::to_string(i));
        harness_start();
        curr_win = curr_loss = 0;
        write_packed(le_record(records[i]));
        load_settings();
        EXPECT_TRUE(options_usable(setastat));
        // Statistics no game can reach are damage; options out of range are not.
        EXPECT_EQ(present(BAD_FILE), !record_possible(records[i]));
        Setastat loaded = setastat;
        boot_and_play();
        Setastat disk{};
        ASSERT_TRUE(read_back(disk));
        EXPECT_TRUE(options_usable(disk));
        // Counting goes up, never round to the other end of the range.
        EXPECT_GE(disk.total_won, loaded.total_won);
        EXPECT_GE(disk.total_lost, loaded.total_lost);
        EXPECT_GE(disk.best_win_streak, loaded.best_win_streak);
        EXPECT_GE(disk.best_loss_streak, loaded.best_loss_streak);
        EXPECT_EQ(disk.last_result, 1);
        EXPECT_GE(disk.current_streak, 1);
    }
}

// Runs `body` in a child that is not root (root writes anywhere), inside
// `dir`; returns the child's exit status.
int as_nobody_in(const std::string &dir, void (*body)())
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(90);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

void load_then_play()
{
    load_settings();
    if (!options_usable(setastat)) _exit(2);
    if (setastat.total_won != record_with_bars().total_won) _exit(3);
    boot_and_play();
    if (setastat.total_lost != record_with_bars().total_lost + 1) _exit(4);
    if (setastat.total_won != record_with_bars().total_won + 1) _exit(5);
}

void load_empty_then_play()
{
    load_settings();
    if (!options_usable(setastat)) _exit(2);
    boot_and_play();
    if (setastat.total_lost != 1 || setastat.total_won != 1) _exit(4);
}

TEST_F(BadInput, UnwritableWorkingDirectoryPlaysOnAndTells)
{
    std::string dir = harness_workdir() + "/readonly";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    write_packed(le_record(record_with_bars()));
    std::string before = slurp(SETTINGS_FILE);
    ASSERT_EQ(chmod(SETTINGS_FILE, 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    EXPECT_EQ(as_nobody_in(dir, load_then_play), 0);
    EXPECT_EQ(slurp(SETTINGS_FILE), before) << "the player's file changed";
    EXPECT_FALSE(present(BAD_FILE));
    EXPECT_FALSE(present("setastat.fyl.tmp"));

    // No file at all, and none can be made.
    std::remove(SETTINGS_FILE);
    chmod(dir.c_str(), 0755);
    std::remove(SETTINGS_FILE);
    chmod(dir.c_str(), 0555);
    EXPECT_EQ(as_nobody_in(dir, load_empty_then_play), 0);
    EXPECT_FALSE(present(SETTINGS_FILE));
    chmod(dir.c_str(), 0755);
}

void load_unreadable_then_play()
{
    load_settings();
    if (!options_usable(setastat)) _exit(2);
    if (settings_found() != SETTINGS_UNREADABLE) _exit(3);
    boot_and_play();
}

TEST_F(BadInput, UnreadableFileIsLeftAsItIsAndNothingWritten)
{
    std::string dir = harness_workdir() + "/open";
    ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    write_packed(le_record(record_with_bars()));
    std::string before = slurp(SETTINGS_FILE);
    ASSERT_EQ(chmod(SETTINGS_FILE, 0000), 0);

    EXPECT_EQ(as_nobody_in(dir, load_unreadable_then_play), 0);
    EXPECT_FALSE(present(BAD_FILE)) << "a file that cannot be read is no damage";
    chmod(SETTINGS_FILE, 0644);
    EXPECT_EQ(slurp(SETTINGS_FILE), before) << "nothing written over the player's record";
    Setastat disk{};
    EXPECT_TRUE(read_back(disk));
    EXPECT_EQ(disk.total_won, record_with_bars().total_won);
}


// ---- The data file -------------------------------------------------------

std::string built_data() { return slurp(TARNIVELO_DATA_FILE); }

// What start-up does with a data file: refused before loading, or loaded
// and then judged. Must never crash, whatever the bytes.
enum class DataVerdict { REFUSED_BEFORE_LOADING, NOT_LOADED, UNUSABLE, USABLE };
DataVerdict start_up_on(const std::string &bytes)
{
    write_raw("data.dat", bytes);
    if (!datafile_loadable("data.dat")) return DataVerdict::REFUSED_BEFORE_LOADING;
    DATAFILE *d = load_datafile("data.dat");
    if (!d) return DataVerdict::NOT_LOADED;
    bool usable = datafile_usable(d);
    unload_datafile(d);
    return usable ? DataVerdict::USABLE : DataVerdict::UNUSABLE;
}

TEST_F(BadInput, TheBuiltDataFileIsWholeAndUsable) { EXPECT_EQ(start_up_on(built_data()), DataVerdict::USABLE); }

TEST_F(BadInput, EveryCutOfTheDataFileIsRefusedOrWhole)
{
    const std::string whole = built_data();
    ASSERT_GT(whole.size(), 1000u);
    int refused = 0, tried = 0;
    std::vector<size_t> cuts = {0, 1, 3, 4, 5, 8, 12, 16};
    for (size_t n = 20; n < whole.size(); n += 149) cuts.push_back(n);
    for (size_t n = whole.size() - 64; n < whole.size(); n++) cuts.push_back(n);
    for (size_t n : cuts) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        DataVerdict v = start_up_on(whole.substr(0, n));
        tried++;
        // Only the very end may go without losing anything (a flag byte of
        // the compression with nothing after it).
        if (n + 2 < whole.size()) {
            EXPECT_NE(v, DataVerdict::USABLE);
        }
        refused += v != DataVerdict::USABLE;
    }
    std::printf("data file cut at %d places, %d refused\n", tried, refused);
}

TEST_F(BadInput, GarbledDataFilesNeverCrashTheStart)
{
    const std::string whole = built_data();
    std::mt19937 rng(99);
    int counts[4] = {};
    const int variants = 600;
    for (int i = 0; i < variants; i++) {
        std::string b = whole;
        if (i % 3 == 2) {
            // a block of noise somewhere past the header
            size_t at = 4 + rng() % (b.size() - 300);
            for (size_t k = 0; k < 256; k++) b[at + k] = (char)(rng() & 0xFF);
        } else {
            int flips = 1 + (int)(rng() % 8);
            for (int k = 0; k < flips; k++) b[4 + rng() % (b.size() - 4)] ^= (char)(1 + rng() % 255);
        }
        counts[(int)start_up_on(b)]++;
    }
    std::printf("%d garbled data files: %d refused before loading, %d not loaded, %d unusable, %d usable\n", variants,
                counts[0], counts[1], counts[2], counts[3]);
    EXPECT_GT(counts[0], 0);
}

// Whole, well-formed files that are not what the game needs.
TEST_F(BadInput, DataFilesOfTheWrongMakeAreRefused)
{
    set_color_depth(24);
    DATAFILE *good = load_datafile(TARNIVELO_DATA_FILE);
    ASSERT_NE(good, nullptr);
    auto picture = [&](int n) { return static_cast<BITMAP *>(good[n].dat); };
    datw::FontRange range;
    for (int c = 32; c < 127; c++) {
        datw::Glyph g;
        g.w = 8;
        g.h = 13;
        g.bits.assign(8 * 13, 1);
        range.glyphs.push_back(g);
    }
    // All 79 objects as the game wants them, but object `odd` from `make`.
    auto file = [&](int odd, const std::function<void(datw::Writer &)> &make) {
        datw::Writer w;
        for (int n = 0; n < 79; n++) {
            if (n == odd)
                make(w);
            else if (n == 77)
                w.add_font({range});
            else
                w.add_bitmap(picture(n));
        }
        std::string path = harness_workdir() + "/made.dat";
        EXPECT_TRUE(w.write(path));
        return slurp(path.c_str());
    };
    BITMAP *odd_size = create_bitmap(70, 96);
    clear_to_color(odd_size, makecol(1, 2, 3));
    struct Case {
        const char *what;
        std::string bytes;
        DataVerdict want;
    };
    const Case cases[] = {
        {"the pictures and a plain font", file(-1, [](datw::Writer &) {}), DataVerdict::USABLE},
        {"a card 70 pixels wide", file(30, [&](datw::Writer &w) { w.add_bitmap(odd_size); }), DataVerdict::UNUSABLE},
        {"a picture where the font goes", file(77, [&](datw::Writer &w) { w.add_bitmap(picture(0)); }),
         DataVerdict::UNUSABLE},
        {"a font where a card goes", file(13, [&](datw::Writer &w) { w.add_font({range}); }), DataVerdict::UNUSABLE},
        {"a JPEG object of noise",
         file(73, [](datw::Writer &w) { w.add_raw(DAT_ID('J', 'P', 'E', 'G'), std::vector<std::uint8_t>(500, 0x5a)); }),
         DataVerdict::REFUSED_BEFORE_LOADING},
        {"a sample among the pictures",
         file(40, [](datw::Writer &w) { w.add_raw(DAT_ID('S', 'A', 'M', 'P'), std::vector<std::uint8_t>(64, 7)); }),
         DataVerdict::REFUSED_BEFORE_LOADING},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DataVerdict v = start_up_on(c.bytes);
        if (c.want == DataVerdict::USABLE) {
            EXPECT_EQ(v, DataVerdict::USABLE);
        } else {
            EXPECT_NE(v, DataVerdict::USABLE);
        }
        if (c.want == DataVerdict::REFUSED_BEFORE_LOADING) {
            EXPECT_EQ(v, DataVerdict::REFUSED_BEFORE_LOADING);
        }
    }
    datw::Writer few;
    for (int n = 0; n < 60; n++) few.add_bitmap(picture(n));
    std::string path = harness_workdir() + "/few.dat";
    ASSERT_TRUE(few.write(path));
    EXPECT_EQ(start_up_on(slurp(path.c_str())), DataVerdict::REFUSED_BEFORE_LOADING) << "60 objects";
    destroy_bitmap(odd_size);
    unload_datafile(good);
}

}  // namespace
