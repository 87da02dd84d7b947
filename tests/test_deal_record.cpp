// The deal record file: wins, losses and restarts; the lowest deal not won;
// damaged lines reported and left out with the rest kept; a file that cannot
// be read is never written over; a failed write keeps the old file. And the
// players' notation the record's moves are written in.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/notation.h"
#include "harness.h"
#include "state/deal_record.h"
#include "state/file_write.h"

namespace {

// A file that does not exist reads as an empty string, since a stream that failed to open yields
// no characters. Binary mode keeps line ends as they are, so a whole file can be compared byte for
// byte.
std::string file_text(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is closed on return, so a load that follows sees the
// full text.
void write_file(const std::string &name, const std::string &text)
{
    std::ofstream out(name, std::ios::binary);
    out << text;
}

// The file's lines without its heading.
std::string record_lines()
{
    std::string all = file_text(DEAL_RECORD_FILE), out;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        // A last line without its line end still counts. Without this step `end + 1` would wrap
        // round to 0 and the loop would start over for ever.
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(at, end - at);
        if (!line.empty() && line[0] != '#') out += line + "\n";
        at = end + 1;
    }
    return out;
}

class DealRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh working folder with no record in it.
        ASSERT_NE(harness_boot('N'), nullptr);
        // The record is shared by all the tests here, so it is loaded again once the boot has made
        // the new folder; otherwise the entries of the test before would still be in it.
        load_deal_record();
    }
};

TEST_F(DealRecord, NoFileIsAnEmptyRecord)
{
    EXPECT_TRUE(deal_record.empty());
    EXPECT_EQ(deals_won(), 0);
    EXPECT_EQ(lowest_deal_not_won(), 1);
    EXPECT_EQ(deal_entry(7).played, 0);
}

TEST_F(DealRecord, WinsLossesAndRestartsKeepTheFewestMoves)
{
    deal_record_played(5);  // given up
    // The numbers on a line are the deal, games played, games won and fewest moves, with 0 moves
    // as long as there is no win.
    EXPECT_EQ(record_lines(), "5 1 0 0\n");
    deal_record_played(5);
    // A win does not count as a game by itself: each one follows its own `deal_record_played`.
    // Deal 5 ends with 4 games, 3 wins and 70, the least of 80, 70 and 90; the later win in 90
    // moves changes only the count.
    deal_record_won(5, 80);
    deal_record_played(5);
    deal_record_won(5, 70);
    deal_record_played(5);
    deal_record_won(5, 90);
    deal_record_played(12);
    deal_record_played(3);
    EXPECT_EQ(record_lines(), "3 1 0 0\n5 4 3 70\n12 1 0 0\n") << "sorted by deal, fewest moves kept";
    // The next run reads what this one wrote.
    deal_record.clear();
    // The record in memory was emptied first, so the values below can come only from the file.
    load_deal_record();
    EXPECT_EQ(deal_entry(5).played, 4);
    EXPECT_EQ(deal_entry(5).won, 3);
    EXPECT_EQ(deal_entry(5).fewest_moves, 70);
    EXPECT_EQ(deal_entry(3).won, 0);
    deal_record_played(5);
    EXPECT_EQ(record_lines(), "3 1 0 0\n5 5 3 70\n12 1 0 0\n");
}

TEST_F(DealRecord, TheLowestDealNotWonAfterWinsOfOneTwoAndFour)
{
    struct Step {
        int win;
        int lowest, won;
    };
    // Winning 4 leaves the lowest at 3, because 3 is still a gap; winning 3 then jumps to 5, past
    // the 4 already won. Deals 0 and 32001 move neither number. Winning 6 raises only the count,
    // and winning 5 jumps to 7.
    const Step steps[] = {{1, 2, 1}, {2, 3, 2}, {4, 3, 3}, {3, 5, 4}, {0, 5, 4}, {32001, 5, 4}, {6, 5, 5}, {5, 7, 6}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.win);
        deal_record_played(s.win);
        deal_record_won(s.win, 50);
        EXPECT_EQ(lowest_deal_not_won(), s.lowest);
        EXPECT_EQ(deals_won(), s.won) << "only deals 1 to 32000 count";
    }
    // A deal played and lost is still not won.
    deal_record_played(7);
    EXPECT_EQ(lowest_deal_not_won(), 7);
}

TEST_F(DealRecord, EveryDealWonLeavesNoneToDeal)
{
    // Filled in directly, as `deal_record_played` writes the file at every call. Deal numbers
    // start at 1, which leaves 0 free to mean that no deal is left.
    for (int n = 1; n <= DEAL_COUNT; n++) deal_record[n] = DealEntry{1, 1, 40};
    EXPECT_EQ(lowest_deal_not_won(), 0);
    EXPECT_EQ(deals_won(), DEAL_COUNT);
}

TEST_F(DealRecord, DamagedLinesAreReportedAndLeftOutTheRestKept)
{
    const std::string damaged[] = {
        "abc",
        "8 1",                  // short
        "8 1 1 40 2",           // one number too many
        "-8 1 0 0",             // no sign
        "8 1 2 40",             // more wins than games
        "8 1 1 0",              // a win without its moves
        "8 1 0 40",             // moves without a win
        "99999999999 1 0 0",    // no deal number
        "8 1 1 4x",             // trailing garbage
        std::string(300, '7'),  // overlong
    };
    std::string text = "# heading\n2 3 1 60\n\n";
    for (const std::string &d : damaged) text += d + "\n";
    text += "9 1 0 0\n2 1 1 55\n4 2 1 70";  // the last one without its line end
    write_file(DEAL_RECORD_FILE, text);

    ::testing::internal::CaptureStdout();
    load_deal_record();
    const std::string said = ::testing::internal::GetCapturedStdout();
    for (int line = 4; line < 4 + int(std::size(damaged)); line++) {
        SCOPED_TRACE(line);
        EXPECT_NE(said.find("line " + std::to_string(line) + " is damaged"), std::string::npos) << said;
    }
    EXPECT_EQ(said.find("line 2 "), std::string::npos);
    EXPECT_EQ(deal_record.size(), 3u);
    // The lines "2 3 1 60" and "2 1 1 55" add up to 4 games and 2 wins, and the smaller number of
    // moves, 55, is kept.
    EXPECT_EQ(deal_entry(2).played, 4) << "a deal named twice: both lines count";
    EXPECT_EQ(deal_entry(2).fewest_moves, 55);
    EXPECT_EQ(deal_entry(4).won, 1);
    // Most of the damaged lines name deal 8. A line is dropped whole, so not even its readable
    // numbers are counted.
    EXPECT_EQ(deal_entry(8).played, 0);

    // This save rewrites the record from the good entries alone, after which the damaged lines
    // exist only in the ".bad" copy.
    deal_record_played(9);
    EXPECT_EQ(record_lines(), "2 4 2 55\n4 2 1 70\n9 2 0 0\n");
    EXPECT_EQ(file_text(std::string(DEAL_RECORD_FILE) + ".bad"), text) << "the damaged file kept aside as it was";
}

TEST_F(DealRecord, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // A folder under the record's name cannot be read as a file even by root, whom permission bits
    // would not stop.
    ASSERT_EQ(mkdir(DEAL_RECORD_FILE, 0755), 0);
    ::testing::internal::CaptureStdout();
    load_deal_record();
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("COULD NOT READ DEAL RECORD"), std::string::npos);
    deal_record_played(3);
    EXPECT_FALSE(save_deal_record());
    struct stat st;
    ASSERT_EQ(stat(DEAL_RECORD_FILE, &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << "left as it was";
    EXPECT_EQ(deal_entry(3).played, 1) << "this run's games are still known";
    rmdir(DEAL_RECORD_FILE);
}

TEST_F(DealRecord, AFailedWriteKeepsTheOldFileAndIsSaidOnce)
{
    deal_record_played(1);
    const std::string before = file_text(DEAL_RECORD_FILE);
    // A full disk: every write refused.
    file_write_call = [](int, const void *, size_t) -> ssize_t {
        // Fails the way `write` does: -1, with the reason in `errno`.
        errno = ENOSPC;
        return -1;
    };
    ::testing::internal::CaptureStdout();
    deal_record_won(1, 30);
    deal_record_played(2);
    const std::string said = ::testing::internal::GetCapturedStdout();
    // The hook is global, so it is put back before any check and before the write further down
    // that has to succeed.
    file_write_call = ::write;
    EXPECT_EQ(file_text(DEAL_RECORD_FILE), before);
    size_t first = said.find("COULD NOT WRITE DEAL RECORD");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(said.find("COULD NOT WRITE DEAL RECORD", first + 1), std::string::npos) << said;
    // Each save writes the whole record, so the win and the game whose saves failed reach the file
    // together with this one.
    deal_record_played(3);
    EXPECT_EQ(record_lines(), "1 1 1 30\n2 1 0 0\n3 1 0 0\n") << "the next write that works has it all";
}

TEST(Notation, GameTexts)
{
    struct Case {
        const char *text;
        bool ok;
        int number;
        const char *moves;  // as written back
    };
    // Reading checks only the form: a number from 1 to 32000, a colon, then pairs of keys. Columns
    // are 1 to 8, free cells a to d, and h can only be a destination, so "h3" fails. No table is
    // involved, so the moves need not be legal. The last text is split because `\x7f` would
    // otherwise take the E as another hex digit.
    const Case cases[] = {
        {"1: 3a 3h 6b", true, 1, "1: 3a 3h 6b"},
        {"  617:\n3a\t3h  \r\nah b4 \n", true, 617, "617: 3a 3h ah b4"},
        {"32000:", true, 32000, "32000:"},
        {"5: 12 87 d1 cd", true, 5, "5: 12 87 d1 cd"},
        {"", false, 0, ""},
        {"0: 3a", false, 0, ""},
        {"32001: 3a", false, 0, ""},
        {"1 3a", false, 0, ""},
        {"1: 3", false, 0, ""},
        {"1: 3ab", false, 0, ""},
        {"1: 9a", false, 0, ""},
        {"1: 3e", false, 0, ""},
        {"1: h3", false, 0, ""},
        {"1: 3A", false, 0, ""},
        {"\x7f"
         "ELF\x01",
         false, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int number = 0;
        std::vector<model::NotedMove> moves;
        std::string error;
        ASSERT_EQ(model::read_game_text(c.text, number, moves, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(number, c.number);
        // Blanks, tabs and line ends between moves all come back as single spaces, so the text
        // written may differ from the text read.
        EXPECT_EQ(model::game_text(number, moves), c.moves);
    }
}

TEST(Notation, MovesOnDealOne)
{
    // Deal 1: column 3 ends in the two of hearts, no free cell is taken.
    const model::Table t = model::deal(1);
    struct Case {
        const char *keys;
        bool legal;
    };
    // The two of hearts cannot go home before its ace, cell b is empty, a column is no destination
    // for its own card, and column 1 does not end in a black three.
    const Case cases[] = {{"3a", true}, {"3d", true}, {"3h", false}, {"b3", false}, {"33", false}, {"31", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        model::NotedMove n;
        // The flag tells whether the key names a destination. Both keys must be accepted even for
        // the illegal moves, so that the refusal comes from `move_of` and the table.
        ASSERT_TRUE(model::place_of_key(c.keys[0], false, n.from));
        ASSERT_TRUE(model::place_of_key(c.keys[1], true, n.to));
        model::Move m;
        ASSERT_EQ(model::move_of(t, n, m), c.legal);
        if (!c.legal) continue;
        EXPECT_EQ(m.card, t.top(3));
        // For "3d" this also shows that the chosen cell is kept, though cell a is free as well.
        EXPECT_EQ(model::notation(model::noted(t, m)), c.keys) << "written back as typed";
    }
}

}  // namespace
