// What the game does with every state its files may be found in: the record
// it reads, what it leaves on the disk, and what the player is told. Each
// case runs in a child of its own, as a plain user where permissions matter.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"
#include "shell/folder_lock.h"
#include "state/file_write.h"
#include "state/notices.h"
#include "state/options_file.h"
#include "state/settings.h"

namespace {

std::string slurp(const std::string &name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_raw(const std::string &name, const std::string &bytes)
{
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << bytes;
}

bool present(const std::string &name)
{
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}

std::string all_notices()
{
    std::string all, one;
    while (take_notice(one)) all += one + "\n";
    return all;
}

// Every write refused as a full disk refuses it: the stand-in for a small
// tmpfs when the test cannot mount one.
ssize_t disk_full(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

// A tmpfs of two pages, the record on one and a filler on the other, so the
// next file cannot get a byte. Root only; false when it cannot be made.
bool fill_a_small_disk(const std::string &dir)
{
    if (geteuid() != 0) return false;
    mkdir(dir.c_str(), 0777);
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") != 0) return false;
    write_raw(dir + "/" + SETTINGS_FILE, pack_settings(player_record()));
    write_raw(dir + "/" + OPTIONS_FILE, "[options]\nwarn_unwinnable = 0\nzoom = auto\n");
    std::ofstream filler(dir + "/filler", std::ios::binary);
    const std::string block(512, 'f');
    for (int i = 0; i < 64 && filler; i++) filler << block << std::flush;
    return true;
}

struct FileCase {
    const char *what;
    void (*make)();
    bool as_nobody;         // a plain user: root reads and writes anywhere
    SettingsFound found;    // what start-up made of the file
    bool record_read;       // the player's record is in memory after the start
    bool saves;             // a save afterwards works
    const char *kept_as;    // where the damaged file went ("" none)
    const char *told;       // a piece of what the window tells the player, "" nothing
    const char *told_save;  // ... after the save, "" nothing more
};

void put_player() { write_raw(SETTINGS_FILE, pack_settings(player_record())); }
void read_only_file_and_folder()
{
    put_player();
    chmod(SETTINGS_FILE, 0444);
    chmod(".", 0555);
}
void unreadable_file()
{
    put_player();
    chmod(SETTINGS_FILE, 0000);
}
void trailing_garbage() { write_raw(SETTINGS_FILE, pack_settings(player_record()) + "garbage"); }
void trailing_zeros() { write_raw(SETTINGS_FILE, pack_settings(player_record()) + std::string(52, '\0')); }
void impossible_values()
{
    Setastat s = player_record();
    s.total_lost = -4;
    s.current_streak = INT32_MIN;
    write_raw(SETTINGS_FILE, pack_settings(s));
}
void fifo() { mkfifo(SETTINGS_FILE, 0666); }
void directory_for_the_file()
{
    mkdir(SETTINGS_FILE, 0777);
    write_raw(std::string(SETTINGS_FILE) + "/inside", "mine");
}
void directory_for_the_temporary()
{
    put_player();
    mkdir("setastat.fyl.tmp", 0777);
    write_raw("setastat.fyl.tmp/inside", "mine");
}
void symbolic_link()
{
    mkdir("elsewhere", 0777);
    write_raw("elsewhere/record", pack_settings(player_record()));
    symlink("elsewhere/record", SETTINGS_FILE);
}
void second_damaged_file()
{
    write_raw("setastat.fyl.bad-1", "the first damaged file");
    write_raw(SETTINGS_FILE, "the second damaged file");
}
void damaged_in_a_read_only_folder()
{
    write_raw(SETTINGS_FILE, "damaged");
    chmod(".", 0555);
}

const FileCase CASES[] = {
    {"nothing there", [] {}, false, SETTINGS_MISSING, false, true, "", "", ""},
    {"read-only file and folder", read_only_file_and_folder, true, SETTINGS_READ, true, false, "", "",
     "Could not save the statistics to setastat.fyl (Permission denied). Not saved: won 32, lost 17"},
    {"unreadable file", unreadable_file, true, SETTINGS_UNREADABLE, false, false, "",
     "setastat.fyl cannot be read (Permission denied)", ""},
    {"trailing garbage", trailing_garbage, false, SETTINGS_DAMAGED, false, true, "setastat.fyl.bad-1",
     "was damaged. It is kept as setastat.fyl.bad-1", ""},
    {"trailing zeros", trailing_zeros, false, SETTINGS_DAMAGED, false, true, "setastat.fyl.bad-1",
     "kept as setastat.fyl.bad-1", ""},
    {"impossible values", impossible_values, false, SETTINGS_DAMAGED, false, true, "setastat.fyl.bad-1",
     "kept as setastat.fyl.bad-1", ""},
    {"a FIFO", fifo, false, SETTINGS_DAMAGED, false, true, "setastat.fyl.bad-1", "kept as setastat.fyl.bad-1", ""},
    {"a directory in place of the file", directory_for_the_file, false, SETTINGS_DAMAGED, false, true,
     "setastat.fyl.bad-1", "kept as setastat.fyl.bad-1", ""},
    {"a directory in place of the temporary", directory_for_the_temporary, false, SETTINGS_READ, true, true, "", "",
     ""},
    {"a symbolic link", symbolic_link, false, SETTINGS_READ, true, true, "", "", ""},
    {"a second damaged file", second_damaged_file, false, SETTINGS_DAMAGED, false, true, "setastat.fyl.bad-2",
     "kept as setastat.fyl.bad-2", ""},
    {"damaged in a read-only folder", damaged_in_a_read_only_folder, true, SETTINGS_UNREADABLE, false, false, "",
     "is damaged and cannot be moved aside", ""},
};

// The case in a child; gtest's failures there make its exit status.
void run_case(const FileCase &c)
{
    const std::string dir = harness_workdir() + "/case";
    mkdir(dir.c_str(), 0777);
    chmod(dir.c_str(), 0777);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    c.make();
    // Read as the game must not: a FIFO would hold the test.
    const auto regular = [] { return std::filesystem::is_regular_file(SETTINGS_FILE); };
    const std::string before = regular() ? slurp(SETTINGS_FILE) : "";
    const std::string bad1 = slurp("setastat.fyl.bad-1");
    const ::testing::TestResult &result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int parts_before = result.total_part_count();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);  // a start that blocks fails the case instead of the run
        if (c.as_nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
        std::printf("case: %s\n", c.what);
        forget_settings_file();
        clear_notices();
        ::testing::internal::CaptureStdout();
        load_settings();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(settings_found(), c.found);
        EXPECT_EQ(settings_kept_as(), c.kept_as);
        const Setastat want = c.record_read ? player_record() : default_settings();
        EXPECT_EQ(setastat.total_won, want.total_won);
        EXPECT_EQ(setastat.total_lost, want.total_lost);
        EXPECT_EQ(setastat.current_streak, want.current_streak);
        const std::string told = all_notices();
        if (*c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_NE(out, "") << "standard output keeps its line";
        } else {
            EXPECT_EQ(told, "");
        }
        if (*c.kept_as) {
            EXPECT_TRUE(present(c.kept_as));
            if (!std::filesystem::is_fifo(c.kept_as) && !std::filesystem::is_directory(c.kept_as)) {
                EXPECT_EQ(slurp(c.kept_as), before) << "kept aside as it was";
            }
            if (std::string(c.kept_as) != "setastat.fyl.bad-1" && !bad1.empty()) {
                EXPECT_EQ(slurp("setastat.fyl.bad-1"), bad1) << "an earlier damaged file is never overwritten";
            }
        }
        if (std::string(c.what) == "a directory in place of the file") {
            EXPECT_EQ(slurp("setastat.fyl.bad-1/inside"), "mine");
        }

        // A game won, then saved.
        setastat.total_won += 1;
        EXPECT_EQ(save_settings(), c.saves);
        const std::string told_save = all_notices();
        if (*c.told_save) {
            EXPECT_NE(told_save.find(c.told_save), std::string::npos) << told_save;
        } else {
            EXPECT_EQ(told_save, "");
        }
        if (c.saves) {
            Setastat back{};
            ASSERT_TRUE(unpack_settings(slurp(SETTINGS_FILE), back));
            EXPECT_EQ(back.total_won, setastat.total_won);
        }
        if (std::string(c.what) == "a symbolic link") {
            struct stat st;
            EXPECT_TRUE(lstat(SETTINGS_FILE, &st) == 0 && S_ISLNK(st.st_mode)) << "the link stays a link";
            Setastat back{};
            ASSERT_TRUE(unpack_settings(slurp("elsewhere/record"), back));
            EXPECT_EQ(back.total_won, player_record().total_won + 1) << "written where the link points";
        }
        for (const auto &e : std::filesystem::directory_iterator("."))
            EXPECT_NE(e.path().filename().string().rfind("setastat.fyl.tmp-", 0), 0u) << "a temporary file left";
        std::fflush(nullptr);
        bool failed = false;
        for (int i = parts_before; i < result.total_part_count(); i++) failed |= result.GetTestPartResult(i).failed();
        _exit(failed ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!c.saves) {
        EXPECT_EQ(regular() ? slurp(SETTINGS_FILE) : "", before) << "the old file stands";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(WEXITSTATUS(status)));
    chmod(dir.c_str(), 0777);
    ASSERT_EQ(chdir(harness_workdir().c_str()), 0);
    std::filesystem::remove_all(dir);
}

TEST(FileStates, EachStateGivesItsRecordItsDiskAndItsWord)
{
    for (const FileCase &c : CASES) {
        SCOPED_TRACE(c.what);
        harness_start();
        run_case(c);
    }
}

// The full disk: a real one when the test may mount it, else a disk whose
// every write fails. The old record and options survive, and the player is
// told once what was not saved.
TEST(FileStates, AFullDiskKeepsTheOldRecordAndOptions)
{
    harness_start();
    const std::string dir = harness_workdir() + "/small";
    const bool real = fill_a_small_disk(dir);
    struct Unmount {
        std::string dir;
        bool mounted;
        ~Unmount()
        {
            if (chdir("/") == 0 && mounted) umount2(dir.c_str(), MNT_DETACH);
        }
    } unmount{dir, real};
    if (!real) {
        mkdir(dir.c_str(), 0777);
        write_raw(dir + "/" + SETTINGS_FILE, pack_settings(player_record()));
        write_raw(dir + "/" + OPTIONS_FILE, "[options]\nwarn_unwinnable = 0\nzoom = auto\n");
        file_write_call = disk_full;
    }
    std::printf("full disk: %s\n", real ? "a tmpfs of 8 KiB" : "a stand-in write that fails");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const std::string record = slurp(SETTINGS_FILE), options = slurp(OPTIONS_FILE);
    clear_notices();
    load_settings();
    load_options_file();
    ASSERT_EQ(settings_found(), SETTINGS_READ);
    ::testing::internal::CaptureStdout();
    setastat.total_won += 1;
    EXPECT_FALSE(save_settings());
    setastat.total_lost += 1;
    EXPECT_FALSE(save_settings());
    EXPECT_FALSE(set_option(OPTION_WARN_UNWINNABLE, 1));
    const std::string out = ::testing::internal::GetCapturedStdout();
    file_write_call = ::write;
    EXPECT_EQ(slurp(SETTINGS_FILE), record) << (real ? "tmpfs" : "stand-in");
    EXPECT_EQ(slurp(OPTIONS_FILE), options);
    EXPECT_NE(out.find("COULD NOT WRITE SETTINGS FILE setastat.fyl (No space left on device)"), std::string::npos)
        << out;
    const std::string told = all_notices();
    EXPECT_NE(told.find("Could not save the statistics to setastat.fyl (No space left on device). Not saved: won "
                        "32, lost 17, streak +2"),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("Could not save the statistics", told.find("Could not save the statistics") + 1),
              std::string::npos)
        << "told once: " << told;
    EXPECT_NE(told.find("Could not save the options to tarnivelo.cfg"), std::string::npos) << told;
    for (const auto &e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file left";
}

// A copy of the game killed at any moment of its saving leaves a record a
// start can read, holding one of the values it was saving.
TEST(FileStates, KillNineAtRandomMomentsLeavesAValidRecord)
{
    harness_start();
    // The record a game finds when it starts; a kill before the first save
    // of the loop is done must leave this one.
    setastat = player_record();
    ASSERT_TRUE(save_settings());
    std::mt19937 rng(2512);
    for (int round = 0; round < 25; round++) {
        SCOPED_TRACE(round);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            setastat = player_record();
            for (int i = 0;; i++) {
                setastat.total_won = player_record().total_won + i;
                setastat.best_win_streak = setastat.current_streak = 1 + i % 5;
                save_settings();
            }
        }
        usleep(1000 + rng() % 20000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Setastat back{};
        ASSERT_TRUE(unpack_settings(slurp(SETTINGS_FILE), back)) << "no whole record after kill -9";
        EXPECT_TRUE(record_possible(back));
        EXPECT_GE(back.total_won, player_record().total_won);
    }
    // The next start clears what the killed saves left behind.
    load_settings();
    EXPECT_EQ(settings_found(), SETTINGS_READ);
    for (const auto &e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().rfind("setastat.fyl.tmp-", 0), std::string::npos) << e.path();
}

}  // namespace

namespace {

// The lock of one copy per folder, as a second process sees it.
TEST(FolderLockTest, ASecondCopyInTheFolderFindsItTakenUntilTheFirstEnds)
{
    harness_start();
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    std::fflush(nullptr);
    const pid_t first = fork();
    if (first == 0) {
        const char held = take_folder_lock() == LOCK_HELD ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        char c;
        if (read(done[0], &c, 1) != 1) _exit(3);
        _exit(0);  // the lock goes with the process
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(take_folder_lock(), LOCK_TAKEN);
    EXPECT_FALSE(present(SETTINGS_FILE)) << "the lock reads and writes no record";
    EXPECT_EQ(write(done[1], "x", 1), 1);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(take_folder_lock(), LOCK_HELD);
    release_folder_lock();
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

}  // namespace

namespace {

// tarnivelo.cfg as the fuzzer found it: bytes on which Allegro's config
// reader never returns, NUL bytes, a FIFO. The start goes on, the damage is
// said, and the good entries still count; UTF-8 comments are plain text.
TEST(FileStates, AnOptionsFileThatWouldHoldTheStartIsReadAroundItsDamage)
{
    struct Case {
        const char *what;
        std::string bytes;  // with fifo: a FIFO in its place
        bool fifo;
        int zoom;          // the zoom taken
        bool damage_said;  // on standard output
    };
    const int fallback = OPTION_SPECS[OPTION_ZOOM].fallback;
    const int two_x = 2 * ZOOM_STEP_1X;  // "zoom = 2", kept in half steps
    const Case cases[] = {
        {"a five-byte UTF-8 form at the end", std::string("[options]\nzoom = 2\n\xfd\xaf\x94\xaf\xa6\xaf"), false,
         two_x, true},
        {"a NUL byte", std::string("[options]\nzoom = 2\n\0\n", 21), false, two_x, true},
        {"a FIFO", "", true, fallback, true},
        {"a UTF-8 comment", "[options]\n# caf\xc3\xa9\nzoom = 2\n", false, two_x, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness_start();
        if (c.fifo)
            ASSERT_EQ(mkfifo(OPTIONS_FILE, 0666), 0);
        else
            write_raw(OPTIONS_FILE, c.bytes);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(10);
            ::testing::internal::CaptureStdout();
            load_options_file();
            const std::string out = ::testing::internal::GetCapturedStdout();
            const bool damaged_said = out.find("OPTIONS FILE tarnivelo.cfg IS DAMAGED") != std::string::npos;
            _exit(option_value(OPTION_ZOOM) == c.zoom && damaged_said == c.damage_said ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the reader did not return";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong value taken or nothing said";
    }
}

}  // namespace
