// Settings and all-time statistics, kept in "setastat.fyl" in the working directory.
#pragma once
#include <cstdint>
#include <string>

struct Setastat {
    int32_t game_closed;  // 1 = the game on the table has been counted, or none was dealt
    int32_t total_won;
    int32_t total_lost;
    int32_t best_win_streak;
    int32_t best_loss_streak;  // as a positive number
    int32_t current_streak;    // +n after n wins, -n after n losses
    int32_t last_result;       // 1 won, 0 lost, -1 none yet
    int32_t opt_ms_deals;
    int32_t opt_alrand_deals;
    int32_t opt_full_screen;
    int32_t opt_title_status_bar;
    int32_t opt_animation;
    int32_t anim_speed;
};

extern Setastat setastat;
// Games won and lost since the program started (not stored).
extern int curr_win, curr_loss;
// None won or lost yet: a fresh start.
void reset_session_results();

extern const char *const SETTINGS_FILE;  // "setastat.fyl"

// The speed an emptied speed box stands for.
const int32_t SPEED_WHEN_EMPTY = 60;
// The file's bytes unpacked: 13 little-endian int32.
const int SETTINGS_RECORD_BYTES = 52;

// The defaults used when there is no file.
Setastat default_settings();

// What start-up found in "setastat.fyl".
enum SettingsFound {
    SETTINGS_READ,        // one whole record a real game can have written
    SETTINGS_MISSING,     // none there: the defaults, written at once
    SETTINGS_DAMAGED,     // anything else: kept aside, the defaults written
    SETTINGS_UNREADABLE,  // the file is there but cannot be read, or the damaged
                          // one cannot be moved: nothing is written this run
};

// Start-up: reads the record. Only a regular file of exactly one packed
// record whose statistics a real game can hold is read; anything else is
// kept aside as "setastat.fyl.bad-N" (never over an earlier one) and the
// defaults are written. A file that cannot be read is left as it is and
// nothing is written for the run. Options out of their range take their
// defaults in memory; a speed of 0 is taken as SPEED_WHEN_EMPTY. Never
// blocks: a FIFO or a device is damage. A symbolic link is followed, and
// the record is written where it points. What the player must know is
// posted as a notice (state/notices.h) and said on standard output.
void load_settings();
SettingsFound settings_found();
// The name the damaged file was kept under ("" when none was kept).
std::string settings_kept_as();

// Writes the whole record through replace_file (state/file_write.h), so a
// full disk, a crash or a power cut never leaves less than the old record.
// A failure is said once on standard output and posted as a notice (again
// only after a save has worked in between). Returns true when the file was
// written; always false in a run that found the file unreadable.
bool save_settings();
// The Options dialog closes: an emptied speed box stands for
// SPEED_WHEN_EMPTY, and the record is saved.
bool save_settings_of_options();
// Called between writing the temporary file and renaming it (tests only).
extern void (*settings_before_rename)();
// Forgets what the last load found, so saves are allowed again (the test
// harness, when it moves to a fresh working folder).
void forget_settings_file();

// The packed file's bytes for a record, exactly as Allegro's packed writer
// makes them, and back; false when `bytes` is not exactly one record.
std::string pack_settings(const Setastat &s);
bool unpack_settings(const std::string &bytes, Setastat &out);
// Whether a real game can have written these statistics.
bool record_possible(const Setastat &s);
