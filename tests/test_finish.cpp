// Finishing by itself: when the cards left can all go home with no decision
// (nothing above a lower card of its suit, nothing else in the way), the
// move that made it so is followed by every card flying home one by one,
// and the win is counted once. The Options check box turns it off.
#include <gtest/gtest.h>

#include "game/cards.h"
#include "game/finish.h"
#include "game/rules.h"
#include "harness.h"
#include "render/animation.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "tables.h"
#include "ui/table_input.h"
#include "ui/undo.h"

namespace {

model::Table table_of(const Layout &l)
{
    std::vector<int> cols[CARD_COLUMNS];
    for (int c = 1; c <= 8; c++) cols[c] = l.cols[c];
    return model::make_table(cols, l.cells, l.home);
}

TEST(FinishRule, WhichTablesFinishByThemselves)
{
    struct Case {
        const char *what;
        Layout layout;
        bool finishes;
    };
    std::vector<Case> cases;
    cases.push_back({"clubs over diamonds, each suit in order", nearly_finished_layout(), true});
    {
        Layout l = nearly_finished_layout();
        l.cols[2] = cards("KD QD JD 10D 9D 8D 7D 5D 6D");  // the 6D above the 5D
        cases.push_back({"a card above a lower one of its suit", l, false});
    }
    {
        Layout l;
        l.cols[1] = cards("2H 3C");
        l.cols[2] = cards("2C 3H");
        l.home[0] = cv("AC");
        l.home[1] = cv("AH");
        l.home[2] = cv("KD");
        l.home[3] = cv("KS");
        cases.push_back({"two columns blocking each other", l, false});
    }
    {
        Layout l;
        l.cols[1] = cards("KC QC");
        l.cells[2] = cv("JC");
        l.home[0] = cv("10C");
        l.home[1] = cv("KD");
        l.home[2] = cv("KH");
        l.home[3] = cv("KS");
        cases.push_back({"a free-cell card first", l, true});
    }
    {
        Layout l;
        l.cols[5] = cards("AS");
        l.home[0] = cv("KC");
        l.home[1] = cv("KD");
        l.home[2] = cv("KH");
        cases.push_back({"an ace to the empty home cell", l, true});
    }
    {
        Layout l;
        for (int i = 0; i < 4; i++) l.home[i] = 48 + i;
        cases.push_back({"a won table", l, false});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const model::Table t = table_of(c.layout);
        EXPECT_EQ(model::finishes_by_itself(t), c.finishes);
        model::Table after = t;
        const std::vector<model::Step> steps = model::finish(after);
        if (!c.finishes) {
            EXPECT_TRUE(steps.empty());
            EXPECT_EQ(after, t);
            continue;
        }
        EXPECT_TRUE(model::is_won(after));
        ASSERT_EQ(int(steps.size()), t.cards_left) << "one card a step";
        // Replayed one by one from the start, each step takes a free card
        // home onto the card below it.
        model::Table replay = t;
        for (const model::Step &s : steps) {
            ASSERT_EQ(s.to.kind, model::HOME_CELL);
            const int below = replay.fillcell[s.to.index];
            EXPECT_TRUE(below == NO_CARD ? model::rank_of(s.card) == 0 : s.card == below + 4)
                << model::card_name(s.card);
            model::transfer(replay, s.card, s.to);
        }
        EXPECT_EQ(replay, after);
    }
}

int transfers = 0;
void count_transfer() { transfers++; }

class Finish : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        animation_pacing = 0;
        transfers = 0;
        step_hook = count_transfer;
    }
    void TearDown() override { step_hook = nullptr; }
};

// The JC to a free cell: the 3D goes home by the home rule, and with the
// box ticked (the default) the 14 cards left follow one by one; the win
// is counted once, and the move stays to undo.
TEST_F(Finish, TickedTheCardsLeftFlyHomeAndTheWinCounts)
{
    EXPECT_EQ(option_value(OPTION_FINISH_BY_ITSELF), 1);
    lay_out(dat, nearly_finished_layout());
    const int won = setastat.total_won;
    click_column(4);  // the JC
    drop_on_cell(0);
    EXPECT_EQ(current_table().cards_left, 0);
    EXPECT_EQ(transfers, 1 + 1 + 14) << "the move, the 3D by the home rule, then one transfer a card";
    EXPECT_EQ(setastat.total_won, won + 1);
    EXPECT_EQ(global.game_state, GAME_NONE);
    EXPECT_EQ(undo_depth(), 1) << "the move that won, finish and all, can be taken back";
}

// Unticked: the same move leaves the cards where the home rule leaves them,
// and the next move does not finish either.
TEST_F(Finish, UntickedNothingFinishes)
{
    set_option(OPTION_FINISH_BY_ITSELF, 0);
    lay_out(dat, nearly_finished_layout());
    click_column(4);  // the JC
    drop_on_cell(0);
    EXPECT_EQ(transfers, 2);
    EXPECT_EQ(current_table().cards_left, 14);
    EXPECT_EQ(current_layout().cols[4], std::vector<int>{});
    click_column(3);  // the QC
    drop_on_cell(1);
    EXPECT_EQ(transfers, 3);
    EXPECT_EQ(current_table().cards_left, 14);
    EXPECT_EQ(global.game_state, GAME_PLAYING);
    EXPECT_EQ(undo_depth(), 2);
}

// A move that leaves the table blocked finishes nothing, however few cards
// are left: the player's moves go on as ever.
TEST_F(Finish, ABlockedTableWaitsForThePlayer)
{
    Layout l = nearly_finished_layout();
    l.cols[2] = cards("KD QD JD 10D 9D 8D 7D 5D 6D");
    lay_out(dat, l);
    click_column(4);  // the JC
    drop_on_cell(0);
    EXPECT_EQ(transfers, 2);
    EXPECT_EQ(current_table().cards_left, 14);
    EXPECT_EQ(undo_depth(), 1);
}

}  // namespace
