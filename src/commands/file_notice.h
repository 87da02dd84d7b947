// What the game must tell the player about its files (a damaged or
// unreadable record kept aside or left alone, a save that failed), shown in
// a small dialog in the game's style: a dialog holds the whole sentence with
// the file's name, where the menu bar has room for a few words only and
// belongs to the dead-end warning.
#pragma once
#include <allegro.h>
#include <string>
#include <vector>

// Each main-loop pass: opens the oldest waiting notice (state/notices.h)
// once no dialog and no menu is open and no card is carried. The close box
// and Esc close it, as any dialog.
void file_notice_poll(DATAFILE *dat);

// The lines a notice is drawn in, each at most `width` pixels of `f`.
std::vector<std::string> notice_lines(FONT *f, const std::string &text, int width);

// Where the notice's text starts inside the dialog, and its line step.
const int NOTICE_TEXT_X = 18, NOTICE_TEXT_Y = 40, NOTICE_LINE_STEP = 17;
const int NOTICE_W = 440;
