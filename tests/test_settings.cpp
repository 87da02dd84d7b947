// Settings and statistics: the record, its file, and the counting of games.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "checks.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/results.h"
#include "harness.h"
#include "state/file_write.h"
#include "state/settings.h"

namespace {

// Checks how the settings record is loaded, repaired, saved and counted, using real files in a
// fresh working directory. Helpers write raw or packed files directly, so loading is tested
// against bytes that the program's own saving did not make. For the order of disk work,
// watched_fsync and watched_rename replace the real calls, log them in disk_calls and can fail a
// chosen one. SetUp clears this log and the counters, and TearDown puts the real calls back. Some
// tests that loop over cases call SetUp themselves to get a new directory for each case.
bool file_present(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0;
}

// The bytes go to disk as given, without packing, and replace what the file held. The stream is
// flushed and closed when it goes out of scope.
void write_raw(const char *name, const std::string &bytes)
{
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Uses Allegro's own packed writer rather than save_settings, so a mistake shared by the program's
// writer and reader cannot hide. It returns nothing because ASSERT_NE needs a void function.
void write_packed(const std::string &bytes)
{
    PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_WRITE_PACKED);
    ASSERT_NE(pf, nullptr);
    pack_fwrite(bytes.data(), (long)bytes.size(), pf);
    pack_fclose(pf);
}

// Builds the 52 bytes of the record, 13 integers of 4 bytes with the lowest byte first, whatever
// the byte order of the machine.
std::string le_record(const Setastat &s)
{
    std::string out;
    // Walks the record as an array, which relies on game_closed being the first of 13 adjacent
    // int32_t fields. A field added, moved or given another size must be matched here.
    const int32_t *f = &s.game_closed;
    for (int i = 0; i < 13; i++)
        for (int b = 0; b < 4; b++) out += (char)(((uint32_t)f[i] >> (8 * b)) & 0xFF);
    return out;
}

// What save_settings asks of the disk, in order: "sync NAME" (the file or
// folder, relative to the working directory, an fsync was given) and
// "rename FROM TO".
std::vector<std::string> disk_calls;
int fail_call = -1;     // the index in disk_calls that fails, -1 none
int won_at_flush = -1;  // total_won the temporary file held when flushed

// Finds the name behind an open descriptor through the link in /proc/self/fd, since fsync is given
// only a number. This ties the test to systems with that folder, and a failed lookup gives "?".
std::string path_of_fd(int fd)
{
    char link[64], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return "?";
    // readlink does not end the text with a zero, so the size passed to it leaves one byte free
    // for it.
    path[n] = 0;
    return path;
}

// Gives the absolute path, which watched_fsync cuts from the front of a descriptor's path to get a
// relative name.
std::string here()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "?";
}

// Temporary names are unique ("setastat.fyl.tmp-PID-N"); the calls name them as one.
std::string temporary_as_one(const std::string &name)
{
    return name.rfind("setastat.fyl.tmp-", 0) == 0 ? "setastat.fyl.tmp*" : name;
}

// Looks for the prefix without the dash, so a temporary file is found whatever follows. rfind with
// position 0 matches only at the start of the name.
bool temporary_left()
{
    for (const auto &e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("setastat.fyl.tmp", 0) == 0) return true;
    return false;
}

std::string slurp_file(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Takes the place of fsync: it logs the call, looks at what the temporary file holds at this
// moment, and then either fails as told or does the real flush.
int watched_fsync(int fd)
{
    std::string name = path_of_fd(fd);
    // The slash is part of the comparison, so a folder whose name merely begins like the working
    // directory is not cut. The working directory itself is logged as ".".
    if (name.rfind(here() + "/", 0) == 0)
        name = name.substr(here().size() + 1);
    else if (name == here())
        name = ".";
    disk_calls.push_back("sync " + temporary_as_one(name));
    if (name.rfind("setastat.fyl.tmp-", 0) == 0) {
        PACKFILE *pf = pack_fopen(name.c_str(), F_READ_PACKED);
        unsigned char b[52];
        // total_won is the second integer, so its two low bytes are b[4] and b[5]: 41 is stored as
        // 41 and 0. Two bytes are enough for the small values tested. With fewer than 52 bytes
        // readable, won_at_flush keeps its earlier value.
        if (pf && pack_fread(b, 52, pf) == 52) won_at_flush = b[4] | b[5] << 8;
        if (pf) pack_fclose(pf);
    }
    // The call was logged just above, so its index is the size less one. With fail_call at -1 this
    // is never true.
    if ((int)disk_calls.size() - 1 == fail_call) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

int watched_rename(const char *from, const char *to)
{
    // Logged before the failure is decided, so a failed rename also counts in disk_calls. In that
    // case neither file is touched.
    disk_calls.push_back("rename " + temporary_as_one(from) + " " + to);
    if ((int)disk_calls.size() - 1 == fail_call) {
        errno = EIO;
        return -1;
    }
    return std::rename(from, to);
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness_start();  // fresh empty working directory
        curr_win = curr_loss = 0;
        disk_calls.clear();
        fail_call = -1;
        won_at_flush = -1;
    }
    void TearDown() override
    {
        // These hooks are globals and outlive the test, so a replacement left in place would act
        // on the next one.
        file_fsync_call = ::fsync;
        file_rename_call = std::rename;
        file_write_call = ::write;
    }
};

TEST_F(Settings, FirstStartCreatesTheFileWithDefaults)
{
    ASSERT_FALSE(file_present(SETTINGS_FILE));
    load_settings();
    ASSERT_TRUE(file_present(SETTINGS_FILE));
    Setastat s = stored_settings();
    EXPECT_EQ(s.game_closed, 1);
    EXPECT_EQ(s.total_won, 0);
    EXPECT_EQ(s.total_lost, 0);
    // -1 means that no game has ended yet, as distinct from 0 for a loss and 1 for a win.
    EXPECT_EQ(s.last_result, -1);
    EXPECT_EQ(s.opt_ms_deals, 1);
    EXPECT_EQ(s.opt_alrand_deals, 0);
    EXPECT_EQ(s.opt_full_screen, 0);
    EXPECT_EQ(s.opt_title_status_bar, 0);
    EXPECT_EQ(s.opt_animation, 1);
    EXPECT_EQ(s.anim_speed, 10);
    // game_closed is 1 in the defaults, so the accounting finds no abandoned game to book.
    startup_accounting();
    EXPECT_EQ(setastat.total_lost, 0);  // no loss on a first start
}

TEST_F(Settings, FileIsPackedLittleEndianThirteenInts)
{
    load_settings();
    setastat.total_won = 0x01020304;
    setastat.current_streak = -3;
    ASSERT_TRUE(save_settings());
    PACKFILE *pf = pack_fopen(SETTINGS_FILE, F_READ_PACKED);
    ASSERT_NE(pf, nullptr);
    unsigned char b[60];
    // Asks for 60 bytes, more than the record has, so that a result of 52 proves that nothing
    // follows it.
    long n = pack_fread(b, 60, pf);
    pack_fclose(pf);
    ASSERT_EQ(n, 52);
    EXPECT_EQ(b[4], 0x04);
    EXPECT_EQ(b[7], 0x01);
    // current_streak is the sixth integer and starts at byte 5 * 4 = 20. As 0xFFFFFFFD its lowest
    // byte comes first, and the last one is at 23.
    EXPECT_EQ(b[20], 0xFD);  // -3
    EXPECT_EQ(b[23], 0xFF);
}

// Plays results through do_statistics: 'W' won, 'L' lost.
struct Sequence {
    const char *results;
    // The value of current_streak after each result: wins count upwards from 1, losses downwards
    // from -1.
    int streaks[3];
    int best_win, best_loss;
};

// A change of result starts the streak anew instead of adding to it: in "WWL" it goes 1, 2 and
// then -1, not 1. The best streaks are kept as positive lengths, here 2 and 1.
TEST_F(Settings, StreaksFollowTheResults)
{
    const Sequence cases[] = {
        {"WWL", {1, 2, -1}, 2, 1},
        {"LLW", {-1, -2, 1}, 1, 2},
        {"WLL", {1, -1, -2}, 1, 2},
    };
    for (const Sequence &c : cases) {
        SCOPED_TRACE(c.results);
        setastat = default_settings();
        curr_win = curr_loss = 0;
        for (int i = 0; i < 3; i++) {
            // No cards left counts as a win and any left as a loss; 17 is just a number above
            // zero.
            set_cards_left(c.results[i] == 'W' ? 0 : 17);
            setastat.game_closed = 0;
            do_statistics();
            EXPECT_EQ(setastat.current_streak, c.streaks[i]);
            EXPECT_EQ(setastat.game_closed, 1);
        }
        EXPECT_EQ(setastat.best_win_streak, c.best_win);
        EXPECT_EQ(setastat.best_loss_streak, c.best_loss);
        EXPECT_EQ(curr_win + curr_loss, 3);
        EXPECT_EQ(stored_settings().total_won + stored_settings().total_lost, 3);  // saved each time
    }
}

TEST_F(Settings, GameLeftRunningIsBookedAtTheNextStart)
{
    load_settings();
    // The record is saved with the game still open, which is the only trace an abandoned game
    // leaves for the next start.
    setastat.game_closed = 0;  // a deal, then Alt+X
    setastat.last_result = 1;
    setastat.total_won = 2;
    setastat.best_win_streak = 2;
    setastat.current_streak = 2;
    save_settings();
    load_settings();
    startup_accounting();
    EXPECT_EQ(setastat.total_lost, 1);
    EXPECT_EQ(setastat.last_result, 0);
    // The winning streak of 2 ends, so the loss makes it -1 and not 1.
    EXPECT_EQ(setastat.current_streak, -1);
    EXPECT_EQ(setastat.best_loss_streak, 1);
    EXPECT_EQ(curr_loss, 0);  // the loss belongs to the earlier run
    Setastat s = stored_settings();
    EXPECT_EQ(s.game_closed, 1);
    EXPECT_EQ(s.total_lost, 1);
    // The first call has set game_closed to 1, and that is what keeps the same game from being
    // booked again.
    startup_accounting();  // not counted twice
    EXPECT_EQ(setastat.total_lost, 1);
}

TEST_F(Settings, StartUpBooksTheGameLeftRunningAfterAnyResult)
{
    struct Case {
        const char *what;
        int last_result, streak, best_loss;
        int want_streak, want_best_loss;
    };
    // The columns are last result, streak and longest losing streak, then the two wanted values. A
    // streak of -2 becomes -3 and raises the longest from 2 to 3, while -1 becomes -2 and leaves a
    // longest of 4 alone.
    const Case cases[] = {
        {"after a loss", 0, -2, 2, -3, 3},
        {"after a loss, a longer run of losses before", 0, -1, 4, -2, 4},
        {"after wins", 1, 3, 2, -1, 2},
        {"first game ever", -1, 0, 0, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Setastat s = default_settings();
        s.game_closed = 0;  // dealt, then Alt+X
        s.total_won = 4;
        s.total_lost = 6;
        s.best_win_streak = 3;
        s.last_result = c.last_result;
        s.current_streak = c.streak;
        s.best_loss_streak = c.best_loss;
        write_packed(le_record(s));
        load_settings();
        startup_accounting();
        Setastat disk = stored_settings();
        // The record in memory and the one on disk must agree, so a booking that is not saved is
        // noticed too.
        for (const Setastat *r : {&setastat, &disk}) {
            EXPECT_EQ(r->game_closed, 1);
            EXPECT_EQ(r->total_lost, 7);
            EXPECT_EQ(r->total_won, 4);
            EXPECT_EQ(r->last_result, 0);
            EXPECT_EQ(r->current_streak, c.want_streak);
            EXPECT_EQ(r->best_loss_streak, c.want_best_loss);
            EXPECT_EQ(r->best_win_streak, 3);
        }
        EXPECT_EQ(curr_loss, 0);
    }
}

TEST_F(Settings, DamagedFileIsKeptAsideAndDefaultsWritten)
{
    Setastat valid = default_settings();
    // A win count other than the default, so that a truncated record accepted by mistake would
    // show up as 7 instead of 0.
    valid.total_won = 7;
    struct Bad {
        const char *what;
        std::string bytes;
        bool packed;
    };
    // The last string is given with its length because it contains a zero byte, which would
    // otherwise end it early.
    const Bad cases[] = {
        {"empty", "", false},
        {"one byte", "x", false},
        {"51 bytes packed", le_record(valid).substr(0, 51), true},
        {"not a packed file", std::string(52, 'z'), false},
        {"random bytes", std::string("\x8f\x13\x99\x01\xfe\x00garbage-garbage-garbage-garbage-garbage-garbage", 50),
         false},
    };
    int kept = 0;
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the settings file is removed. The files kept aside stay in the directory, so the
        // numbers run on from 1 to 5 through the loop.
        std::remove(SETTINGS_FILE);
        if (c.packed)
            write_packed(c.bytes);
        else
            write_raw(SETTINGS_FILE, c.bytes);
        load_settings();
        EXPECT_EQ(settings_found(), SETTINGS_DAMAGED);
        EXPECT_EQ(setastat.game_closed, 1);
        EXPECT_EQ(setastat.total_won, 0);
        // Each damaged file gets a name of its own; none overwrites an earlier one.
        const std::string bad = "setastat.fyl.bad-" + std::to_string(++kept);
        EXPECT_EQ(settings_kept_as(), bad);
        EXPECT_TRUE(file_present(bad.c_str()));
        EXPECT_EQ(stored_settings().anim_speed, 10);  // a fresh, readable record
    }
    // Checked again after the last case, since a later rename could have replaced a file that was
    // there when its own case ended.
    for (int n = 1; n <= kept; n++) EXPECT_TRUE(file_present(("setastat.fyl.bad-" + std::to_string(n)).c_str()));
}

// The two records carry 1 and 2 wins, so the total tells which one a lenient reader would have
// taken. The expected 0 comes from the defaults.
TEST_F(Settings, AnythingAfterTheRecordMakesTheFileDamaged)
{
    Setastat a = default_settings(), b = default_settings();
    a.total_won = 1;
    b.total_won = 2;
    write_packed(le_record(a));
    // The finished packed file is kept as bytes, so that some cases can add data behind the packed
    // stream and others inside it.
    const std::string packed_a = slurp_file(SETTINGS_FILE);
    struct Case {
        const char *what;
        std::string bytes;
        bool packed;  // `bytes` is the unpacked content
    };
    // The "slh." at the front marks a file that Allegro's packed reader takes as stored without
    // compression, so the extra byte is tested in that form as well.
    const Case cases[] = {
        {"two records", le_record(a) + le_record(b), true},
        {"a record and one byte more", le_record(a) + "x", true},
        {"a record and zeros, packed", le_record(a) + std::string(52, '\0'), true},
        {"zeros after the packed file", packed_a + std::string(52, '\0'), false},
        {"one stray byte after the packed file", packed_a + "\x01", false},
        {"garbage after the packed file", packed_a + "garbage", false},
        {"a stored record and one byte more", "slh." + le_record(a) + "x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so the file kept aside is number 1 every time.
        SetUp();
        if (c.packed)
            write_packed(c.bytes);
        else
            write_raw(SETTINGS_FILE, c.bytes);
        const std::string before = slurp_file(SETTINGS_FILE);
        load_settings();
        EXPECT_EQ(settings_found(), SETTINGS_DAMAGED);
        EXPECT_EQ(setastat.total_won, 0) << "neither block is taken as the record";
        EXPECT_EQ(setastat.total_lost, 0) << "zeros book no phantom loss";
        EXPECT_EQ(slurp_file("setastat.fyl.bad-1"), before) << "kept aside as it was";
    }
}

TEST_F(Settings, TheWriterMakesTheBytesOfAllegrosPackedWriter)
{
    // A spread of values, so that the packer meets repeats and plain bytes.
    const int32_t values[] = {0, 1, -1, 7, 255, 256, 65535, INT32_MAX, INT32_MIN, 0x01020304};
    for (int32_t v : values) {
        SCOPED_TRACE(v);
        Setastat s = default_settings();
        s.total_won = v;
        // Negated as unsigned, because the negative of INT32_MIN does not fit in an int. 7 gives
        // -7, and INT32_MIN gives itself.
        s.current_streak = (int32_t)(0u - (uint32_t)v);
        // Gives speeds far outside the accepted range, such as 23130 for v = 0. The round trip
        // below expects them unchanged, so unpack_settings must leave the checking of values to
        // the loading.
        s.anim_speed = v ^ 0x5a5a;
        write_packed(le_record(s));
        EXPECT_EQ(pack_settings(s), slurp_file(SETTINGS_FILE));
        Setastat back{};
        ASSERT_TRUE(unpack_settings(pack_settings(s), back));
        EXPECT_EQ(le_record(back), le_record(s));
    }
}

// An option out of range is replaced by its default on its own. The file still counts as read,
// since treating it as damaged would lose the 12 wins and 4 losses.
TEST_F(Settings, BrokenOptionsFallBackButStatisticsStand)
{
    Setastat s = default_settings();
    s.opt_full_screen = 5;
    s.opt_animation = -1;
    s.anim_speed = 5000;
    s.total_won = 12;
    s.total_lost = 4;
    write_packed(le_record(s));
    load_settings();
    EXPECT_EQ(settings_found(), SETTINGS_READ);
    EXPECT_EQ(setastat.opt_full_screen, 0);
    EXPECT_EQ(setastat.opt_animation, 1);
    EXPECT_EQ(setastat.anim_speed, 10);
    EXPECT_EQ(setastat.total_won, 12);
    EXPECT_EQ(setastat.total_lost, 4);
}

// Speeds from 1 to 200 are taken as stored. Zero becomes 60, and anything else outside the range
// falls back to 10, as 201 and -1 do.
TEST_F(Settings, SpeedFromTheFile)
{
    struct Case {
        int32_t stored, taken;
    };
    const Case cases[] = {
        {0, 60},  // an emptied speed box, saved by a click in the dialog
        {1, 1},  {10, 10}, {60, 60}, {200, 200}, {201, 10}, {-1, 10}, {INT32_MIN, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        Setastat s = default_settings();
        s.anim_speed = c.stored;
        s.total_lost = 3;
        write_packed(le_record(s));
        load_settings();
        EXPECT_EQ(setastat.anim_speed, c.taken);
        EXPECT_EQ(setastat.total_lost, 3);
        EXPECT_FALSE(file_present("setastat.fyl.bad"));
    }
}

TEST_F(Settings, CrashBetweenWriteAndRenameLeavesTheOldFileWhole)
{
    load_settings();
    setastat.total_won = 5;
    save_settings();
    // The child plays the crash, so the parent can go on and look at the file left behind. The
    // hook is set in the child only and does not reach the parent's later saves.
    pid_t pid = fork();
    if (pid == 0) {
        setastat.total_won = 6;
        // Leaves at the moment between the written temporary file and the rename. _exit skips the
        // exit handlers and buffered output that the child inherited from the test run.
        settings_before_rename = [] { _exit(0); };
        save_settings();
        // Reached only if save_settings did not call the hook; the status of 1 then fails the
        // test.
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(stored_settings().total_won, 5);
}

TEST_F(Settings, SaveFlushesTheTemporaryFileBeforeTheRenameAndTheFolderAfter)
{
    load_settings();
    setastat.total_won = 41;
    // Installed after load_settings, whose first save would otherwise add its own calls to the
    // log.
    file_fsync_call = watched_fsync;
    file_rename_call = watched_rename;
    EXPECT_TRUE(save_settings());
    // Flushing the data first means that the final name cannot point to a record that is not yet
    // on disk. The folder is flushed last because the rename is a change to the folder.
    const std::vector<std::string> want = {
        "sync setastat.fyl.tmp*",
        "rename setastat.fyl.tmp* setastat.fyl",
        "sync .",
    };
    EXPECT_EQ(disk_calls, want);
    EXPECT_EQ(won_at_flush, 41) << "the whole record is written before its flush";
    EXPECT_FALSE(temporary_left());
    EXPECT_EQ(stored_settings().total_won, 41);
}

TEST_F(Settings, AFailedFlushOrRenameKeepsTheOldFile)
{
    struct Case {
        const char *what;
        // The index in disk_calls of the call to fail: 0 is the flush of the file, 1 the rename, 2
        // the flush of the folder.
        int fail;
        bool saved;
    };
    const Case cases[] = {
        {"the temporary file cannot be flushed", 0, false},
        {"the rename fails", 1, false},
        {"the folder cannot be flushed", 2, true},  // the new record is in place
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        load_settings();
        setastat.total_won = 5;
        ASSERT_TRUE(save_settings());
        file_fsync_call = watched_fsync;
        file_rename_call = watched_rename;
        fail_call = c.fail;
        setastat.total_won = 6;
        EXPECT_EQ(save_settings(), c.saved);
        // The failing call is logged too, so a failure at index 1 leaves 2 entries. A failed
        // folder flush is the last step anyway, which gives 3.
        EXPECT_EQ((int)disk_calls.size(), c.saved ? 3 : c.fail + 1) << "nothing after a failure";
        // Puts the real calls back before the results are looked at. It does not change the
        // directory, so the files of this case are still there to check.
        TearDown();
        EXPECT_FALSE(temporary_left());
        EXPECT_EQ(stored_settings().total_won, c.saved ? 6 : 5);
        EXPECT_EQ(setastat.total_won, 6) << "the record in memory stands";
    }
}

TEST_F(Settings, UnwritableDirectoryIsSaidOnceOnStandardOutput)
{
    // Makes saving fail in a way that fits the user running the test, because permissions do not
    // stop root.
    auto block_saves = [] {
        if (geteuid() == 0) {
            // root writes anywhere; a disk that refuses every write stands in for it
            file_write_call = [](int, const void *, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        } else {
            // Mode 0500 still allows reading and entering the directory, but no new file can be
            // made in it, and a save starts with a temporary file.
            chmod(".", 0500);
        }
    };
    // Undoes both ways of blocking, so it need not know which one was used.
    auto allow_saves = [] {
        chmod(".", 0700);
        file_write_call = ::write;
    };
    const std::string told = "COULD NOT WRITE SETTINGS FILE setastat.fyl";
    ASSERT_TRUE(save_settings()) << "a save that works first: nothing said before";
    block_saves();
    testing::internal::CaptureStdout();
    load_settings();  // must not crash
    EXPECT_FALSE(save_settings());
    EXPECT_FALSE(save_settings());
    // Ends the first capture, which must happen before another can begin. It holds the output of
    // one load and two saves, and the message may appear in it just once.
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(setastat.anim_speed, 10);
    size_t first = out.find(told);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(told, first + 1), std::string::npos) << "said once, not at every save: " << out;

    // Once a save has worked, a new failure is said again.
    allow_saves();
    EXPECT_TRUE(save_settings());
    block_saves();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(save_settings());
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(told), std::string::npos) << out;
    allow_saves();
    // Leaves the directory writable and ends on a save that worked, so a later test in the same
    // process starts with nothing reported.
    EXPECT_TRUE(save_settings());
}

}  // namespace
