// Hand-built positions on the real table, and the pointer paths that play them.
#pragma once
#include <allegro.h>
#include <string>
#include <vector>

#include "game/current_game.h"
#include "game/solver.h"

// A position in the game's own card values (99 = empty cell).
struct Layout {
    std::vector<int> cols[9];         // columns 1-8, deepest card first
    int cells[4] = {99, 99, 99, 99};  // free cells
    int home[4] = {99, 99, 99, 99};   // top card of each home cell
};
bool operator==(const Layout &a, const Layout &b);
std::string describe(const Layout &l);

// Card value from a name such as "KS", "10H", "AC" (ranks A 2-10 J Q K, suits C D H S).
int cv(const char *name);
std::vector<int> cards(const char *names);  // "KS QH JC"

// Lays the position out as a new game on the real table: frame, cells, one
// widget per card as a deal would make them, an empty column's placeholder.
// Cards named nowhere are simply not in play.
void lay_out(DATAFILE *dat, const Layout &l);
// The table as the game holds it now.
Layout current_layout();
// Hearts and spades home, clubs to the 9, diamonds to the 2; the 10C lies on
// the 4D and the JC on the 3D. The home rule holds the clubs back while the
// diamonds lag, yet nothing blocks the finish by itself.
Layout nearly_finished_layout();
// Columns, cells, home cells and the click list, for failure messages.
std::string describe(const model::Table &t);

// Pointer positions: inside column c's zone, just above the lower edge of its
// last card (or of its empty place); the middle of cell record i (0-7).
int column_point_x(int c);
int column_point_y(int c);
int cell_point_x(int i);
int cell_point_y(int i);

// The player's clicks through the main loop: move, press, release.
void click_column(int c);
void click_cell(int i);
// Moves the pointer into a target, with the passes the hover needs, and clicks.
void drop_on_column(int c);
void drop_on_cell(int i);
// A model move made as the player makes it: a click on its card, then one
// on its target. False when the card is not where a click reaches it.
bool play_by_clicks(const model::Move &m);
// Right button held on the visible strip of row r of column c, then released.
void press_right_on(int c, int r);
void release_right_button();

// The widget holding card value v (-1 if none).
int widget_of_card(int v);
// Each column has exactly one entry in the click list; every card once.
bool table_consistent(std::string *why);
// The widget table agrees with current_table(): every card in a column has
// its widget there (kind, column, row, rectangle, uncovered flag), every
// free-cell card and home top card its widget in the cell, and the listed
// card and placeholder widgets follow the table's click list.
bool widgets_agree(std::string *why);
// Checks widgets_agree after every single transfer a click or an undo makes
// (step_hook) from now on; the faults seen since, "" for none.
void watch_steps();
std::string step_faults();
