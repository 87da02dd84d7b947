/*
 * Keeps the results of each deal in a map, loaded from a text file and rewritten whole after every
 * deal played or won. Loading sets flags that later saves obey: an unreadable file blocks writing,
 * and damaged lines make the save link the old file aside first. Load before recording games,
 * since loading clears the map.
 */
#include "state/deal_record.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "state/file_write.h"

const char *const DEAL_RECORD_FILE = "deals.txt";
std::map<int, DealEntry> deal_record;

namespace {

const char *const HEADER = "# Tarnivelo deal record: deal, times played, times won, fewest moves of a win";

// A file that exists but could not be read must not be replaced by this
// run's few games.
bool record_writable = true;
// Damaged lines were left out: the file as read goes aside before a write.
bool keep_aside = false;
// Limits a run of failed saves to one message; a save that works clears it.
bool failure_told = false;

// "123 4 1 94": four whole numbers, nothing else but blanks.
bool parse_line(const char *s, int &number, DealEntry &e)
{
    long v[4];
    const char *p = s;
    for (long &x : v) {
        while (*p == ' ' || *p == '\t') p++;
        // Asking for a digit first refuses signs and missing fields, since strtol itself would
        // take "-4".
        if (*p < '0' || *p > '9') return false;
        char *end = nullptr;
        errno = 0;
        x = std::strtol(p, &end, 10);
        // The cap also keeps the casts to int below in range.
        if (errno != 0 || x > 1000000000L) return false;
        p = end;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
    if (*p != '\0') return false;
    number = int(v[0]);
    e.played = int(v[1]);
    e.won = int(v[2]);
    // So "123 4 1 94" passes, while "123 4 0 94" and "123 1 2 94" are refused.
    e.fewest_moves = int(v[3]);
    // A win has a move count and a count of wins; neither comes alone.
    return e.won <= e.played && (e.won > 0) == (e.fewest_moves > 0);
}

// Repeated lines for one deal add up: 4 played, 1 won in 94 and 2 played, 1 won in 80 become 6, 2
// and 80.
void merge(int number, const DealEntry &e)
{
    DealEntry &d = deal_record[number];
    d.played += e.played;
    d.won += e.won;
    if (e.fewest_moves > 0 && (d.fewest_moves == 0 || e.fewest_moves < d.fewest_moves)) d.fewest_moves = e.fewest_moves;
}

bool save_failed(const char *why)
{
    if (!failure_told) {
        std::printf("COULD NOT WRITE DEAL RECORD %s: %s \n", DEAL_RECORD_FILE, why);
        std::fflush(stdout);
        failure_told = true;
    }
    return false;
}

// Compares before adding, so the sum cannot overflow: 999999999 and 1 give 1000000000, the largest
// value parse_line accepts.
int add_capped(int a, int b) { return a < 1000000000 - b ? a + b : 1000000000; }

}  // namespace

void load_deal_record()
{
    deal_record.clear();
    record_writable = true;
    keep_aside = false;
    failure_told = false;
    struct stat st;
    if (::stat(DEAL_RECORD_FILE, &st) != 0) return;  // no record yet
    FILE *f = S_ISREG(st.st_mode) ? std::fopen(DEAL_RECORD_FILE, "r") : nullptr;
    if (!f) {
        record_writable = false;
        std::printf("COULD NOT READ DEAL RECORD %s: it is left as it is \n", DEAL_RECORD_FILE);
        std::fflush(stdout);
        return;
    }
    char line[256];
    int line_no = 0;
    while (std::fgets(line, sizeof line, f)) {
        line_no++;
        const size_t len = std::strlen(line);
        // A full buffer without a newline means fgets stopped at 255 characters, perhaps in
        // mid-line.
        if (len == sizeof line - 1 && line[len - 1] != '\n') {
            // Overlong: skip the rest of it as one damaged line.
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {}
        } else if (line[0] == '#' || line[0] == '\n') {
            continue;
        } else {
            int number;
            DealEntry e;
            if (parse_line(line, number, e)) {
                merge(number, e);
                continue;
            }
        }
        std::printf("DEAL RECORD %s: line %d is damaged and left out \n", DEAL_RECORD_FILE, line_no);
        keep_aside = true;
    }
    if (std::ferror(f)) {
        // Part of the file could not be read: writing would lose the rest.
        record_writable = false;
        std::printf("COULD NOT READ DEAL RECORD %s: it is left as it is \n", DEAL_RECORD_FILE);
    }
    std::fclose(f);
    std::fflush(stdout);
}

bool save_deal_record()
{
    if (!record_writable) return false;
    std::string text = std::string(HEADER) + "\n";
    char line[64];
    for (const auto &d : deal_record) {
        std::snprintf(line, sizeof line, "%d %d %d %d\n", d.first, d.second.played, d.second.won,
                      d.second.fewest_moves);
        text += line;
    }
    if (keep_aside) {
        // The damaged lines stay readable for whoever wants them back.
        std::string bad = std::string(DEAL_RECORD_FILE) + ".bad";
        // link fails when the new name already exists, so an earlier copy goes first.
        std::remove(bad.c_str());
        if (::link(DEAL_RECORD_FILE, bad.c_str()) == 0) keep_aside = false;
    }
    int error = 0;
    if (!replace_file(DEAL_RECORD_FILE, text, &error)) return save_failed(std::strerror(error));
    failure_told = false;
    return true;
}

void deal_record_played(int number)
{
    DealEntry &d = deal_record[number];
    d.played = add_capped(d.played, 1);
    save_deal_record();
}

void deal_record_won(int number, int moves)
{
    // A fewest_moves of 0 stands for never won, and parse_line refuses a won deal that has it.
    if (moves < 1) moves = 1;
    DealEntry &d = deal_record[number];
    // A win with no open play left brings its own: 1 played and 1 won becomes 2 and 2. This keeps
    // won from passing played, which the next load would call damage.
    if (d.played <= d.won) d.played = add_capped(d.played, 1);
    d.won = add_capped(d.won, 1);
    if (d.fewest_moves == 0 || moves < d.fewest_moves) d.fewest_moves = moves;
    save_deal_record();
}

DealEntry deal_entry(int number)
{
    // Uses find because operator[] would add an empty entry for a deal never played.
    auto it = deal_record.find(number);
    return it == deal_record.end() ? DealEntry{} : it->second;
}

int deals_won()
{
    int n = 0;
    for (const auto &d : deal_record)
        if (d.first >= 1 && d.first <= DEAL_COUNT && d.second.won > 0) n++;
    return n;
}

// Walks the map in number order, with expect as the lowest deal not yet seen won. With 1, 2 and 4
// won, expect climbs to 3, then 4 shows the gap and 3 is returned. A deal played but not won is
// skipped and so leaves the same gap.
int lowest_deal_not_won()
{
    int expect = 1;
    for (const auto &d : deal_record) {
        if (d.first < expect || d.second.won == 0) continue;
        if (d.first > expect) return expect;
        expect++;
        if (expect > DEAL_COUNT) return 0;
    }
    return expect <= DEAL_COUNT ? expect : 0;
}
