// The deal record: for every numbered deal played, how often, how often won
// and the fewest moves of a win; kept in "deals.txt" beside setastat.fyl.
#pragma once
#include <map>

// Deals 1 to DEAL_COUNT are the ones a player sets out to win.
const int DEAL_COUNT = 32000;

struct DealEntry {
    int played = 0;
    int won = 0;
    int fewest_moves = 0;  // of the wins; 0 while never won
};

extern const char *const DEAL_RECORD_FILE;  // "deals.txt"
// Deal number -> its entry; only deals played are in it.
extern std::map<int, DealEntry> deal_record;

// Start-up: reads the file. A damaged line is reported on standard output and
// left out, the rest kept (the file as it was is kept aside as
// "deals.txt.bad" before the next write). A file that is there but cannot be
// read is never written over: the record then holds only this run's games.
void load_deal_record();
// The whole record, one line a deal in number order, through a temporary
// file, flushed to the disk, and a rename. A failure keeps the old file and is
// said once on standard output. Returns true when the file was written.
bool save_deal_record();

// A deal was laid out: it counts as played (and, until won, as lost) from now
// on, so a game the program never got to count is in the record too. Saves.
void deal_record_played(int number);
// A win of `number` in `moves` moves. Saves.
void deal_record_won(int number, int moves);

// The entry of a deal (all zero when never played).
DealEntry deal_entry(int number);
// Deals 1 to DEAL_COUNT won at least once.
int deals_won();
// The lowest deal 1 to DEAL_COUNT never won; 0 when all are.
int lowest_deal_not_won();
