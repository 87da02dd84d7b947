#include "tables.h"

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
#include "shell/datafile.h"
#include "state/state.h"
#include "state/widgets.h"

bool operator==(const Layout &a, const Layout &b)
{
    for (int c = 1; c <= 8; c++)
        if (a.cols[c] != b.cols[c]) return false;
    for (int i = 0; i < 4; i++)
        if (a.cells[i] != b.cells[i] || a.home[i] != b.home[i]) return false;
    return true;
}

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

std::vector<int> cards(const char *names)
{
    std::vector<int> out;
    std::istringstream in(names);
    std::string w;
    while (in >> w) out.push_back(cv(w.c_str()));
    return out;
}

static void draw_at(DATAFILE *dat, int v, int x, int y)
{
    masked_blit(dat_bitmap(dat, v), dblbuffer, 0, 0, x, y, CARD_W, CARD_H);
}

static Widget card_widget(int v, int x, int y, int focus_y, int top, int col, int row)
{
    Widget w{};
    w.kind = KIND_CARD;
    w.value = v;
    w.top = top;
    w.h = CARD_H;
    w.w = CARD_W;
    w.col = col;
    w.row = row;
    w.x = x;
    w.y = y;
    w.focus_y = focus_y;
    w.hover = 2;
    return w;
}

void lay_out(DATAFILE *dat, const Layout &l)
{
    init_screen(dat);
    init_freecell(dat);
    for (auto &col : card)
        for (int &v : col) v = NO_CARD;
    cards_left = 0;

    for (int c = 1; c <= 8; c++) {
        const int n = int(l.cols[c].size());
        // A long column lies squeezed, as play would have left it.
        const int step = column_row_step(n);
        for (int r = 0; r < n; r++) {
            const int x = column_x(c), y = FOCUS_Y + step * r;
            card[c][r] = l.cols[c][r];
            register_widget(card_widget(l.cols[c][r], x, y, FOCUS_Y, r == n - 1, c, r), r == n - 1);
            draw_at(dat, l.cols[c][r], x, y);
            cards_left++;
        }
    }
    for (int i = 0; i < 4; i++) {
        if (l.cells[i] == NO_CARD) continue;
        const CellRect &cell = cell_rect[i];
        register_widget(card_widget(l.cells[i], cell.x + 1, cell.y + 1, cell.y + 1, 0, 0, 0), true);
        freecell[i].value = l.cells[i];
        draw_at(dat, l.cells[i], cell.x + 1, cell.y + 1);
        cards_left++;
    }
    for (int i = 0; i < 4; i++) {
        if (l.home[i] == NO_CARD) continue;
        const CellRect &cell = cell_rect[4 + i];
        Widget w = card_widget(l.home[i], cell.x + 1, cell.y + 1, 0, 0, 0, 0);
        w.kind = KIND_HOME_CARD;
        register_widget(w, false);
        freecell[4 + i].value = l.home[i];
        fillcell[i] = l.home[i];
        draw_at(dat, l.home[i], cell.x + 1, cell.y + 1);
    }
    for (int c = 1; c <= 8; c++) {
        if (!l.cols[c].empty()) continue;
        card[c][0] = EMPTY_COLUMN;
        Widget p{};
        p.kind = KIND_PLACEHOLDER;
        p.value = EMPTY_COLUMN;
        p.w = CARD_W;
        p.h = CARD_H;
        p.x = column_x(c);
        p.y = FOCUS_Y;
        p.col = c;
        p.focus_y = FOCUS_Y;
        p.hover = 2;
        register_widget(p, true);
    }
    global.game_state = GAME_PLAYING;
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    restamp_cursor();
}

Layout current_layout()
{
    Layout l;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < CARD_ROWS && card[c][r] != NO_CARD && card[c][r] != EMPTY_COLUMN; r++)
            l.cols[c].push_back(card[c][r]);
    for (int i = 0; i < 4; i++) {
        l.cells[i] = freecell[i].value;
        l.home[i] = fillcell[i];
    }
    return l;
}

static int column_length(int c) { return cards_in_column(c); }

int column_point_x(int c) { return column_x(c) + 35; }
int column_point_y(int c)
{
    int n = column_length(c);
    return row_y(c, n > 0 ? n - 1 : 0) + 80;
}
int cell_point_x(int i) { return cell_rect[i].x + 36; }
int cell_point_y(int i) { return cell_rect[i].y + 48; }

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
    const model::Place from = model::where(table_from_game(), m.card);
    if (from.index < 0) return false;
    if (from.kind == model::COLUMN)
        click_column(from.index);
    else
        click_cell(from.index);
    if (global.card_selected != 1) return false;
    if (m.to.kind == model::COLUMN)
        drop_on_column(m.to.index);
    else
        drop_on_cell(m.to.kind == model::FREE_CELL ? m.to.index : 4 + m.to.index);
    return true;
}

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

int widget_of_card(int v)
{
    for (int i = 0; i < fn; i++)
        if (form[i].value == v && (form[i].kind == KIND_CARD || form[i].kind == KIND_HOME_CARD)) return i;
    return -1;
}

bool table_consistent(std::string *why)
{
    std::ostringstream out;
    for (int c = 1; c <= 8; c++) {
        int entries = 0;
        for (int p = 1; p < active_number; p++) {
            const Widget &w = form[activeform[p]];
            if (w.kind == KIND_PLACEHOLDER && w.col == c) entries++;
            if (w.kind == KIND_CARD && w.top == 1 && w.x == column_x(c)) entries++;
        }
        if (entries != 1) out << "column " << c << " has " << entries << " listed entries; ";
    }
    int seen[52] = {};
    for (int c = 1; c <= 8; c++)
        for (int v : current_layout().cols[c]) seen[v]++;
    for (int i = 0; i < 4; i++)
        if (freecell[i].value != NO_CARD) seen[freecell[i].value]++;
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
        for (int r = 0; r < CARD_ROWS; r++) {
            const int v = t.card[c][r];
            if (v == NO_CARD) break;
            out << ' ' << (v == EMPTY_COLUMN ? "<empty>" : model::card_name(v));
        }
        out << '\n';
    }
    return out.str();
}
