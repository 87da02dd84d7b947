// Settings and all-time statistics, kept in "setastat.fyl" in the working directory.
#pragma once
#include <cstdint>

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
static_assert(sizeof(Setastat) == 52, "the file holds exactly 13 int32");

extern Setastat setastat;
// Games won and lost since the program started (not stored).
extern int curr_win, curr_loss;
// None won or lost yet: a fresh start.
void reset_session_results();

extern const char *const SETTINGS_FILE;  // "setastat.fyl"

// The speed an emptied speed box stands for.
const int32_t SPEED_WHEN_EMPTY = 60;

// The defaults used when there is no file.
Setastat default_settings();

// Start-up: read the record, or create the file with the defaults. A file that
// exists but cannot be read as a whole record is kept aside as
// "setastat.fyl.bad" and a fresh one is written; options that would break the
// game are replaced by their defaults in memory; a speed of 0 is taken as
// SPEED_WHEN_EMPTY.
void load_settings();

// Writes the whole record; goes through a temporary file, flushed to the disk,
// and a rename, then flushes the folder, so neither a crash nor a power cut
// leaves a half-written file. A failure keeps the old file and is said once on
// standard output (again only after a save has worked in between).
// Returns true when the file was written.
bool save_settings();
// The Options dialog closes: an emptied speed box stands for
// SPEED_WHEN_EMPTY, and the record is saved.
bool save_settings_of_options();
// Called between writing the temporary file and renaming it (tests only).
extern void (*settings_before_rename)();
// The flush and the rename save_settings uses; tests put failing ones in.
extern int (*settings_fsync)(int fd);
extern int (*settings_rename)(const char *from, const char *to);
