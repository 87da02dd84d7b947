// Moves on the table value: the single-card steps a player's move makes,
// the automatic moves home, the legal moves, and undoing steps.
#pragma once
#include <string>
#include <vector>

#include "game/table.h"

namespace model {

enum PlaceKind { COLUMN, FREE_CELL, HOME_CELL };

// Column 1-8, free cell 0-3 or home cell 0-3.
struct Place {
    PlaceKind kind;
    int index;
};
inline bool operator==(const Place &a, const Place &b) { return a.kind == b.kind && a.index == b.index; }

// One card moved from the uncovered end of a column or a free cell: what
// shift_card does. slot is the click-list position the transfer removed or
// overwrote (-1: none), so that the step can be taken back exactly.
struct Step {
    int card;
    Place from;
    Place to;
    int slot;
};

// A player's move: select the card (uncovered in a column, or in a free
// cell), then click the target.
struct Move {
    int card;
    Place to;
};
inline bool operator==(const Move &a, const Move &b) { return a.card == b.card && a.to == b.to; }

// Where card v lies now: its column if uncovered there, its free cell; kind
// HOME_CELL with index -1 when it is neither (covered, home or out of play).
Place where(const Table &t, int v);

// Cards a group move may carry besides the first: F + (F + 1) x E.
int extra_capacity(const Table &t);
// The largest run that moves onto a card: (F + 1) x (E + 1).
inline int move_capacity(const Table &t) { return extra_capacity(t) + 1; }

// The run a move picks up: 1 for a card alone; more makes a group move
// onto a column, its upper cards parked on the way (into an empty column
// only as many as the free cells allow then go).
int run_length(const Table &t, const Move &m);

// Every move the game offers now: each selectable card with each target the
// drop cursors show for it (every empty free cell, every home cell it may
// go to, every column that takes it or a card of its run within the
// capacity, every empty column).
std::vector<Move> legal_moves(const Table &t);

// Plays a move the game offers and then the automatic moves home, exactly
// as the game does it card by card; steps (if given) receives every single
// transfer in order, the automatic ones last.
Table play(const Table &t, const Move &m, std::vector<Step> *steps = nullptr);

// The single transfers alone, for a caller that animates them: the drop
// (group moves through free cells and empty columns) without the automatic
// moves, and the automatic moves alone.
void drop(Table &t, const Move &m, std::vector<Step> *steps);
void automatic_moves(Table &t, std::vector<Step> *steps);

// The ordered run from card v to the uncovered end of its column (each card
// one lower and of the other colour than the one above it): how many cards
// it holds, 1 for a free cell card, 0 when v lies above such a run or is not
// in play. A drag takes exactly these cards.
int run_from(const Table &t, int v);
// Whether exactly the run from v may go to `to` at once: onto a column whose
// last card takes v, within move_capacity; into an empty column, within F + 1
// (only the free cells help there); a free cell or home cell for a card alone.
bool run_fits(const Table &t, int v, Place to);
// Moves exactly the run from v to `to` as single-card steps, parking the
// upper cards in free cells and empty columns as a run's drop does. Nothing
// happens, and false, when the run does not fit there.
bool drop_run(Table &t, int v, Place to, std::vector<Step> *steps);

// One transfer, as shift_card makes it: v from where it lies to `to`.
// No rule is checked.
Step transfer(Table &t, int v, Place to);
// Takes a step back: the table is exactly as before the step.
void take_back(Table &t, const Step &s);
// Takes a list of steps back, the last first.
Table undo(const Table &t, const std::vector<Step> &steps);

std::string describe(const Move &m);
std::string describe(const Step &s);

}  // namespace model
