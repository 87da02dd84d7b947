// The X clipboard: the game owns the CLIPBOARD and PRIMARY selections with a
// text and hands it to whoever asks, on a display connection of its own
// (Allegro has no clipboard).
#pragma once
#include <string>

// Takes both selections with this text; false when there is no X display.
bool clipboard_offer(const std::string &text);
// Once a pass: answers the requests waiting; never blocks.
void clipboard_serve();
// Closes the connection (the text is gone then, as with any X program).
void clipboard_close();
