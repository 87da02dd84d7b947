// Messages for the player about the game's files, raised where the window
// may not be open yet (start-up) or cannot be drawn on (a save); the main
// loop shows them in a dialog, one at a time, oldest first.
#pragma once
#include <string>

// Keeps `text` for the window; the same text is not kept twice in a row.
void post_notice(const std::string &text);
// Takes the oldest notice; false when there is none.
bool take_notice(std::string &text);
bool notice_waiting();
void clear_notices();
