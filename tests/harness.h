// Headless test harness: the real game code against a memory screen.
#pragma once
#include <allegro.h>
#include <string>

#include "state/settings.h"

// Starts Allegro with no system driver (once), sets the colour depth, points
// `screen` at a fresh w x h memory bitmap, creates the start-up bitmaps,
// loads the built data.dat and moves into a fresh empty working directory so
// "setastat.fyl" never touches the source tree. Returns the data file.
DATAFILE *harness_start(int depth = 24, int w = 800, int h = 600);

// As the game starts: settings as given (defaults otherwise, written to the
// working directory), shared state, the empty table drawn, start-up accounting.
// layout: 'N' plain window, 'W' window with bars, 'F' full screen.
DATAFILE *harness_boot(char layout = 'N', int depth = 24, int w = 800, int h = 600);

// A record a player could have: 31 won, 17 lost, best streaks 6 and 3,
// on a streak of two wins, speed 120; other settings the defaults.
Setastat player_record();

DATAFILE *harness_data();
std::string harness_workdir();

// Input, as the loop reads it.
void set_pointer(int x, int y);
void press_left();
void release_left();
void press_right();
void release_right();
void press_key(int scancode, int ascii);  // through the key queue
void run_passes(int n);
// Move, then one pass; press, one pass; release, one pass (and one more so
// the release is handled).
void click_at(int x, int y);
void right_click_hold_at(int x, int y);

// Deals game `number` through the game's own deal sequence pieces.
void deal_game(int number);

// The game's table changed by hand, as a test sets a position up: the
// cards still in play (0 = no game on the table), a free cell's card.
void set_cards_left(int n);
void set_free_cell(int i, int v);
// Cell record i (0-3 free cells, 4-7 home cells): the card lying there
// (a home cell's top card), 99 when empty.
int cell_card(int i);

// Pixel helpers: colour of (x, y) of a bitmap as r, g, b.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb pixel_rgb(BITMAP *b, int x, int y);
// Writes a bitmap to a PNG-convertible file (BMP) for looking at.
void save_shot(BITMAP *b, const std::string &name);
