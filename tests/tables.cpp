/*
 * Turns card names into positions, puts them on the real table, plays on them through simulated
 * pointer input, and checks that the widgets still match the table model. A position goes in
 * through lay_out and comes back through current_layout, so a test can compare two Layout values
 * or print them with describe. The clicking helpers only set pointer and button state and then run
 * main-loop passes, so a position must be laid out before they are used. The checking functions
 * collect their complaints as text, and an empty text means agreement.
 */
#include "tables.h"
#include "game/current_game.h"

#include <cstring>
#include <sstream>

#include "commands/commands.h"
#include "game/cards.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "render/widget_query.h"
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/table_input.h"

// Cells are compared slot by slot, so the same card in another free cell makes two layouts differ.
// cols[0] is not compared, as columns count from 1.
bool operator==(const Layout &a, const Layout &b)
{
    for (int c = 1; c <= 8; c++)
        if (a.cols[c] != b.cols[c]) return false;
    for (int i = 0; i < 4; i++)
        if (a.cells[i] != b.cells[i] || a.home[i] != b.home[i]) return false;
    return true;
}

// A value is rank * 4 + suit: 23 gives rank index 5 and suit index 3, hence "6S". Anything outside
// 0-51, such as the 99 of an empty cell, prints as "--".
static std::string card_name(int v)
{
    static const char *const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = "CDHS";
    if (v < 0 || v > 51) return "--";
    return std::string(ranks[v / 4]) + suits[v % 4];
}

std::string describe(const Layout &l)
{
    std::ostringstream out;
    out << "cells";
    for (int v : l.cells) out << ' ' << card_name(v);
    out << " | home";
    for (int v : l.home) out << ' ' << card_name(v);
    out << '\n';
    for (int c = 1; c <= 8; c++) {
        out << "  col " << c << ':';
        for (int v : l.cols[c]) out << ' ' << card_name(v);
        out << '\n';
    }
    return out.str();
}

// The last character is the suit and all before it the rank, which lets "10H" work: rank index 9
// and suit index 2 give 38. Unknown or too short names give -1.
int cv(const char *name)
{
    static const char *const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = "CDHS";
    size_t n = std::strlen(name);
    if (n < 2) return -1;
    std::string rank(name, n - 1);
    const char *s = std::strchr(suits, name[n - 1]);
    if (!s) return -1;
    for (int r = 0; r < 13; r++)
        if (rank == ranks[r]) return r * 4 + int(s - suits);
    return -1;
}

// A name that cv cannot read stays in the list as -1, so the cards after it keep their rows.
std::vector<int> cards(const char *names)
{
    std::vector<int> out;
    std::istringstream in(names);
    std::string w;
    while (in >> w) out.push_back(cv(w.c_str()));
    return out;
}

void lay_out(DATAFILE *dat, const Layout &l)
{
    init_screen(dat);
    reset_for_new_deal(dat);
    // The model must be installed before place_table runs, and after the reset for a new deal.
    install_table(model::make_table(l.cols, l.cells, l.home));
    place_table(dat);
    global.game_state = GAME_PLAYING;
    // The whole back buffer is copied over the screen, pointer area included, so the cursor is
    // stamped again afterwards.
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    restamp_cursor();
}

Layout nearly_finished_layout()
{
    Layout l;
    l.cols[1] = cards("4D 10C");
    l.cols[2] = cards("KD QD JD 10D 9D 8D 7D 6D 5D");
    l.cols[3] = cards("KC QC");
    l.cols[4] = cards("3D JC");
    // A home value stands for its whole suit up to that card: 9 + 2 + 13 + 13 cards are home, and
    // with the 15 in the columns that makes the full 52.
    l.home[0] = cv("9C");
    l.home[1] = cv("2D");
    l.home[2] = cv("KH");
    l.home[3] = cv("KS");
    return l;
}

Layout current_layout()
{
    Layout l;
    const model::Table &t = current_table();
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < t.len[c]; r++) l.cols[c].push_back(t.card[c][r]);
    for (int i = 0; i < 4; i++) {
        l.cells[i] = cell_card(i);
        l.home[i] = current_table().fillcell[i];
    }
    return l;
}

static int column_length(int c) { return cards_in_column(c); }

int column_point_x(int c) { return column_x(c) + 35; }
int column_point_y(int c)
{
    int n = column_length(c);
    // An empty column has no last row, so row 0 is used instead of -1.
    return row_y(c, n > 0 ? n - 1 : 0) + 80;
}
int cell_point_x(int i) { return cell_rect[i].x + 36; }
int cell_point_y(int i) { return cell_rect[i].y + 48; }

// The passes between the steps let the loop see the pointer in place, then the button down, then
// the button up. Pressing and releasing without a pass between them would leave the loop no chance
// to notice the press.
static void press_and_release()
{
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
}

void click_column(int c)
{
    set_pointer(column_point_x(c), column_point_y(c));
    press_and_release();
}

void click_cell(int i)
{
    set_pointer(cell_point_x(i), cell_point_y(i));
    press_and_release();
}

// A nudge first, so the hover sees a movement even when the pointer already
// stood on the target.
static void approach(int x, int y)
{
    set_pointer(x - 3, y - 3);
    run_passes(2);
    set_pointer(x, y);
    run_passes(2);
}

void drop_on_column(int c)
{
    approach(column_point_x(c), column_point_y(c));
    press_and_release();
}

void drop_on_cell(int i)
{
    approach(cell_point_x(i), cell_point_y(i));
    press_and_release();
}

bool play_by_clicks(const model::Move &m)
{
    const model::Place from = model::where(current_table(), m.card);
    if (from.index < 0) return false;
    if (from.kind == model::COLUMN)
        click_column(from.index);
    else
        click_cell(from.index);
    // The first click must have selected a card; otherwise the second would act as a fresh click
    // on the target.
    if (global.card_selected != 1) return false;
    if (m.to.kind == model::COLUMN)
        drop_on_column(m.to.index);
    else
        drop_on_cell(m.to.kind == model::FREE_CELL ? m.to.index : 4 + m.to.index);
    // True means that both clicks were made, not that the game accepted the move; compare the
    // table to learn that.
    return true;
}

// Aims half a row step below the card's top edge, within the strip the next card leaves uncovered.
// The button is still down on return, so release_right_button must follow.
void press_right_on(int c, int r)
{
    set_pointer(column_x(c) + 35, row_y(c, r) + row_step(c) / 2);
    run_passes(1);
    press_right();
    run_passes(2);
}

void release_right_button()
{
    release_right();
    run_passes(2);
}

int widget_of_card(int v) { return card_widget(v); }

bool table_consistent(std::string *why)
{
    std::ostringstream out;
    for (int c = 1; c <= 8; c++) {
        int entries = 0;
        for (int p = 1; p < active_number; p++) {
            const Widget &w = form[activeform[p]];
            if (w.kind == KIND_PLACEHOLDER && w.col == c) entries++;
            // An uncovered card is matched to its column by x, not by its col field.
            if (w.kind == KIND_CARD && w.top == 1 && w.x == column_x(c)) entries++;
        }
        if (entries != 1) out << "column " << c << " has " << entries << " listed entries; ";
    }
    int seen[52] = {};
    for (int c = 1; c <= 8; c++)
        for (int v : current_layout().cols[c]) seen[v]++;
    for (int i = 0; i < 4; i++)
        if (cell_card(i) != NO_CARD) seen[cell_card(i)]++;
    // Only duplicates are reported, since a laid-out position may leave cards out. Home cells are
    // not counted.
    for (int v = 0; v < 52; v++)
        if (seen[v] > 1) out << "card " << v << " lies twice; ";
    if (why) *why = out.str();
    return out.str().empty();
}

std::string describe(const model::Table &t)
{
    std::ostringstream out;
    out << "cells";
    for (int v : t.cell) out << ' ' << model::card_name(v);
    out << " | home";
    for (int v : t.fillcell) out << ' ' << model::card_name(v);
    out << " | left " << int(t.cards_left) << " | list";
    for (int p = 0; p < t.order_n; p++) {
        const int e = t.order[p];
        if (model::is_empty_entry(e))
            out << " [" << model::entry_column(e) << "]";
        else
            out << ' ' << model::card_name(e);
    }
    out << '\n';
    for (int c = 1; c <= 8; c++) {
        out << "  col " << c << " (" << int(t.len[c]) << "):";
        // Reads up to the NO_CARD mark instead of trusting len, so a length that disagrees with
        // the rows shows up in the message.
        for (int r = 0; r < CARD_ROWS; r++) {
            const int v = t.card[c][r];
            if (v == NO_CARD) break;
            out << ' ' << (v == EMPTY_COLUMN ? "<empty>" : model::card_name(v));
        }
        out << '\n';
    }
    return out.str();
}

// Makes three passes, over columns, cells and click list, and gathers every mismatch instead of
// stopping at the first.
bool widgets_agree(std::string *why)
{
    std::ostringstream out;
    const model::Table &t = current_table();
    for (int c = 1; c <= 8; c++) {
        for (int r = 0; r < t.len[c]; r++) {
            const int v = t.card[c][r];
            const int i = card_widget(v);
            if (i < 0) {
                out << model::card_name(v) << " has no widget; ";
                // Without a widget there is no valid index into form, so the remaining checks are
                // skipped.
                continue;
            }
            const Widget &w = form[i];
            if (w.kind != KIND_CARD || w.col != c || w.row != r || w.x != column_x(c) || w.y != row_y(c, r) ||
                w.w != CARD_W || w.h != CARD_H || w.top != (r == t.len[c] - 1 ? 1 : 0))
                out << model::card_name(v) << " at column " << c << " row " << r << " has widget kind " << w.kind
                    << " col " << w.col << " row " << w.row << " at " << w.x << "," << w.y << " top " << w.top << "; ";
        }
    }
    for (int i = 0; i < 8; i++) {
        const int v = cell_card(i);
        if (v == NO_CARD) continue;
        const int k = card_widget(v);
        const bool home = i >= 4;
        // A card in a cell sits one pixel inside the cell's rectangle and has top 0, unlike the
        // last card of a column, which has 1.
        if (k < 0 || form[k].kind != (home ? KIND_HOME_CARD : KIND_CARD) || form[k].x != cell_rect[i].x + 1 ||
            form[k].y != cell_rect[i].y + 1 || form[k].top != 0)
            out << model::card_name(v) << " in cell " << i << " has no widget there; ";
    }
    int n = 0;
    for (int p = 1; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        int entry = -1;
        if (w.kind == KIND_CARD)
            entry = w.value;
        else if (w.kind == KIND_PLACEHOLDER)
            entry = model::empty_entry(w.col);
        else
            continue;
        if (n >= t.order_n || t.order[n] != entry) out << "click list entry " << n << " differs; ";
        n++;
    }
    // Catches a list that is too short: six matching entries against eight in the table raise no
    // complaint inside the loop.
    if (n != t.order_n) out << "the click list has " << n << " entries, the table " << int(t.order_n) << "; ";
    if (why) *why = out.str();
    return out.str().empty();
}

static std::string first_step_fault;
static long step_faults_seen = 0;

static void check_step()
{
    std::string why;
    if (widgets_agree(&why)) return;
    // The text is stored only while the count is still zero, so later faults raise the count but
    // leave the first description intact.
    if (step_faults_seen++ == 0) first_step_fault = why + "\n" + describe(current_table());
}

// Calling this again starts a fresh count. The hook stays installed after step_faults has been
// read.
void watch_steps()
{
    first_step_fault.clear();
    step_faults_seen = 0;
    step_hook = check_step;
}

std::string step_faults()
{
    if (step_faults_seen == 0) return "";
    return std::to_string(step_faults_seen) +
           " steps left the widgets apart from the table; the first: " + first_step_fault;
}
