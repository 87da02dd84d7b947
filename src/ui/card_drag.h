// Dragging cards and double-clicking one, beside click-then-click: a press
// selects as a click does; moving on with the button held lifts the card
// pressed and all below it (an ordered run the capacity lets move), and the
// release moves exactly those cards to the target under the pointer.
#pragma once
#include <allegro.h>

// A press turns into a drag once the pointer has gone further than this
// (pixels, along either axis) with the button held.
const int DRAG_THRESHOLD = 4;
// Two presses on one card within this long make a double-click.
const int DOUBLE_CLICK_MS = 400;

// The table input's press, once it has selected or deselected: a press that
// left a card selected may become a drag or the first half of a double-click.
void note_card_press();
// The second press of a double-click on the selected card: sends it home, or
// to an empty free cell from a column, through the drop a click makes. False
// when the press is no double-click or the card can go to neither; the press
// then acts as a click.
bool double_click_move(DATAFILE *dat);

// Once a pass, after the pointer has moved: lifts the cards, carries them,
// and on the release moves them or slides them back.
void card_drag_pass(DATAFILE *dat);
// A key while a card is lifted: Esc slides it back; every key is taken then
// (true), so that no command changes the table under the held card.
bool card_drag_key(DATAFILE *dat, int keycode);

// Held cards slide back before a command runs, so no dialog opens over them.
void card_drag_cancel(DATAFILE *dat);
// While a drag holds cards: the value of the uppermost and how many (the
// drop targets are those of exactly these cards).
bool held_cards(int *head, int *count);
// No card held, no press remembered (at a fresh start).
void card_drag_reset();

// The clock of the double-click, in milliseconds (tests replace it).
extern long long (*double_click_clock)();
// Whether the pointer has left the window (tests replace it).
extern bool (*pointer_outside_window)();
