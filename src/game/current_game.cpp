/*
 * Keeps the one table in play private and hands it out as a const reference. Changes go through
 * the functions here, which replace the table whole, reset its cells or apply a model step.
 */
#include "game/current_game.h"

#include "game/cards.h"

namespace {

// Zero as at start-up: no game, no cards left.
model::Table table{};

}  // namespace

const model::Table &current_table() { return table; }

void deal_table(int number) { table = model::deal(number); }

void install_table(const model::Table &t) { table = t; }

void reset_current_game()
{
    // Zeroed cells hold 0, the ace of clubs, not NO_CARD.
    table = model::Table{};
    game_number = 0;
}

void clear_cells()
{
    table.cards_left = 52;
    for (int i = 0; i < 4; i++) {
        table.cell[i] = NO_CARD;
        table.fillcell[i] = NO_CARD;
    }
}

void apply_step(const model::Step &s) { model::transfer(table, s.card, s.to); }

void take_back_step(const model::Step &s) { model::take_back(table, s); }
