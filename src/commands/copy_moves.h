// Copy Moves: the game on the table in the players' notation, "1: 3a 3h 6b",
// put on the clipboard.
#pragma once
#include <string>

// Where the text goes: start-up points it at the X clipboard. False when it
// could not take it; the text then goes to MOVES_FILE instead.
extern bool (*clipboard_put)(const std::string &text);
extern const char *const MOVES_FILE;  // "moves.txt", beside the deal record

// The text Copy Moves gives for the game on the table; empty before a deal.
std::string moves_text();
// CMD_COPY_MOVES.
void copy_moves();
