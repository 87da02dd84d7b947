// Deals: the classic numbered games.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "state/settings.h"

namespace {

// Deals tables by number with deal_table and reads them back through current_table. Game 1 is
// compared with fixed cards and the generator with fixed values, while a list and a sweep of
// numbers go through expect_well_formed, which checks the shape of the deal and that the deck is
// complete. Dealt columns count from 1, so the fixed rows are read with c - 1.
TEST(Deals, GameOneLaysOutTheKnownTable)
{
    deal_table(1);
    const int row0[8] = {41, 5, 34, 40, 17, 26, 24, 18};
    for (int c = 1; c <= 8; c++) EXPECT_EQ(current_table().card[c][0], row0[c - 1]) << "column " << c;
    const int col1[7] = {41, 49, 7, 12, 11, 21, 23};
    for (int r = 0; r < 7; r++) EXPECT_EQ(current_table().card[1][r], col1[r]);
    const int col5[6] = {17, 1, 43, 14, 30, 20};
    for (int r = 0; r < 6; r++) EXPECT_EQ(current_table().card[5][r], col5[r]);
}

TEST(Deals, RandomGeneratorMatchesTheClassicRuntime)
{
    // Seeding starts the sequence over; the three values hold only in this order with no other
    // draw in between.
    my_srand(1);
    EXPECT_EQ(my_rand(), 41);
    EXPECT_EQ(my_rand(), 18467);
    EXPECT_EQ(my_rand(), 6334);
}

// Every deal is a permutation laid out 7,7,7,7,6,6,6,6 with 99 everywhere else.
void expect_well_formed()
{
    std::vector<int> seen;
    for (int r = 0; r < CARD_ROWS; r++) EXPECT_EQ(current_table().card[0][r], NO_CARD);
    for (int c = 1; c <= 8; c++) {
        // The split accounts for the whole deck: 4 * 7 + 4 * 6 = 52.
        int rows = c <= 4 ? 7 : 6;
        for (int r = 0; r < CARD_ROWS; r++) {
            if (r < rows)
                seen.push_back(current_table().card[c][r]);
            else
                EXPECT_EQ(current_table().card[c][r], NO_CARD) << c << "," << r;
        }
    }
    // Once sorted, a full deck reads 0 to 51, so a doubled or missing card shows up as a mismatch
    // at an index.
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 52u);
    for (int i = 0; i < 52; i++) EXPECT_EQ(seen[i], i);
}

TEST(Deals, EveryNumberGivesAPermutationAndDealsAgain)
{
    const int numbers[] = {0, 1, 2, 617, 11982, 24, 31999, 32000, 12345};
    for (int n : numbers) {
        SCOPED_TRACE(n);
        deal_table(n);
        expect_well_formed();
        int copy[CARD_COLUMNS][CARD_ROWS];
        std::copy(&current_table().card[0][0], &current_table().card[0][0] + CARD_COLUMNS * CARD_ROWS, &copy[0][0]);
        // The second deal goes over the first, so a cell that depended on the table before it
        // would differ from the copy.
        deal_table(n);
        EXPECT_TRUE(std::equal(&current_table().card[0][0], &current_table().card[0][0] + CARD_COLUMNS * CARD_ROWS,
                               &copy[0][0]));
    }
    // A sweep over the whole range of numbers, each deal checked card by card.
    for (int n = 1; n <= 32000; n += 97) {
        // Steps of 97 from 1 give 330 deals, the last being number 31914.
        SCOPED_TRACE(n);
        deal_table(n);
        expect_well_formed();
        // HasFailure covers the whole test, so a failure in the list above also ends this sweep
        // after its first deal.
        if (HasFailure()) break;  // one deal's failures are enough to read
    }
}

}  // namespace
