// A frantic player inside the process: random pointer moves, presses,
// releases and keys through real main-loop passes, with the table's
// invariants checked after every single pass. Exit and Alt+X end the run as
// they end the program; the game is then started again on the same
// settings file and the monkey goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/play.h"
#include "game/results.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "shell/datafile.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "table_oracle.h"
#include "tables.h"
#include "ui/menus.h"
#include "ui/table_input.h"

namespace {

struct Figures {
    long passes = 0, events = 0, restarts = 0, deals = 0, dialogs = 0, cards_home = 0, moves = 0;
    long pictures_checked = 0, squeezed_checked = 0, longest_column = 0;
};

// Changes whenever a card changes place.
unsigned table_sum()
{
    unsigned h = 0;
    for (int c = 1; c <= 8; c++)
        for (int r = 0; r < CARD_ROWS; r++) h = h * 31 + (unsigned)current_table().card[c][r];
    for (int i = 0; i < 8; i++) h = h * 31 + (unsigned)cell_card(i);
    return h;
}

std::string slurp(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_raw(const char *name, const std::string &bytes)
{
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// True once a deal has put card widgets on the table.
bool cards_on_table()
{
    for (int i = 0; i < widget_count; i++)
        if (form[i].value != GUI_VALUE &&
            (form[i].kind == KIND_CARD || form[i].kind == KIND_PLACEHOLDER || form[i].kind == KIND_HOME_CARD))
            return true;
    return false;
}

int column_len(int c)
{
    int n = 0;
    while (n < CARD_ROWS && current_table().card[c][n] != NO_CARD && current_table().card[c][n] != EMPTY_COLUMN) n++;
    return n;
}

// Every card exactly once across the columns, the free cells and the home
// cells; the columns without gaps; the click list naming each column's
// uncovered card or placeholder once.
std::string table_faults()
{
    std::ostringstream out;
    int seen[52] = {};
    for (int c = 1; c <= 8; c++) {
        int n = column_len(c);
        if (n == 0 && current_table().card[c][0] != EMPTY_COLUMN)
            out << "column " << c << " empty without its marker; ";
        for (int r = 0; r < n; r++) {
            int v = current_table().card[c][r];
            if (v < 0 || v > 51)
                out << "column " << c << " row " << r << " holds " << v << "; ";
            else
                seen[v]++;
        }
        for (int r = (n == 0 ? 1 : n); r < CARD_ROWS; r++)
            if (current_table().card[c][r] != NO_CARD)
                out << "column " << c << " has " << current_table().card[c][r] << " after its end; ";
    }
    for (int i = 0; i < 4; i++) {
        int v = cell_card(i);
        if (v == NO_CARD) continue;
        if (v < 0 || v > 51)
            out << "free cell " << i << " holds " << v << "; ";
        else
            seen[v]++;
    }
    for (int i = 0; i < 4; i++) {
        int top = current_table().fillcell[i];
        if (cell_card(4 + i) != top) out << "home cell " << i << " record and top disagree; ";
        if (top == NO_CARD) continue;
        if (top < 0 || top > 51) {
            out << "home cell " << i << " holds " << top << "; ";
            continue;
        }
        for (int v = top % 4; v <= top; v += 4) seen[v]++;
    }
    int home = 0;
    for (int i = 0; i < 4; i++)
        if (current_table().fillcell[i] != NO_CARD && current_table().fillcell[i] >= 0 &&
            current_table().fillcell[i] <= 51)
            home += current_table().fillcell[i] / 4 + 1;
    if (current_table().cards_left != 52 - home)
        out << "current_table().cards_left " << current_table().cards_left << " with " << home << " cards home; ";
    for (int v = 0; v < 52; v++)
        if (seen[v] != 1) out << "card " << v << " seen " << seen[v] << " times; ";

    for (int c = 1; c <= 8; c++) {
        int entries = 0, right = 0;
        int n = column_len(c);
        for (int p = 1; p < active_number; p++) {
            const Widget &w = form[activeform[p]];
            bool placeholder = w.kind == KIND_PLACEHOLDER && w.col == c;
            bool uncovered = w.kind == KIND_CARD && w.top == 1 && w.x == column_x(c);
            if (!placeholder && !uncovered) continue;
            entries++;
            if (placeholder && n == 0) right++;
            if (uncovered && n > 0 && w.value == current_table().card[c][n - 1]) right++;
        }
        if (entries != 1)
            out << "column " << c << " has " << entries << " click-list entries; ";
        else if (right != 1)
            out << "column " << c << "'s entry is not its uncovered card; ";
    }
    return out.str();
}

std::string capacity_faults()
{
    std::ostringstream out;
    if (widget_count < 0 || widget_count > FORM_CAPACITY) out << "widget_count " << widget_count << "; ";
    if (active_number < 1 || active_number > ACTIVE_CAPACITY) out << "active_number " << active_number << "; ";
    for (int p = 1; p < active_number && p < ACTIVE_CAPACITY; p++)
        if (activeform[p] < 0 || activeform[p] >= widget_count)
            out << "click list entry " << p << " names record " << activeform[p] << "; ";
    if (dialog_record >= widget_count)
        out << "dialog_record " << dialog_record << " beyond widget_count " << widget_count << "; ";
    return out.str();
}

const int KEYS[][2] = {
    {KEY_F1, 0},     {KEY_F2, 0},  {KEY_F3, 0},   {KEY_F4, 0},   {KEY_F5, 0},      {KEY_F10, 0},       {KEY_ESC, 27},
    {KEY_ENTER, 13}, {KEY_UP, 0},  {KEY_DOWN, 0}, {KEY_LEFT, 0}, {KEY_RIGHT, 0},   {KEY_BACKSPACE, 8}, {KEY_0, '0'},
    {KEY_1, '1'},    {KEY_2, '2'}, {KEY_3, '3'},  {KEY_5, '5'},  {KEY_9, '9'},     {KEY_N, 'n'},       {KEY_S, 's'},
    {KEY_R, 'r'},    {KEY_T, 't'}, {KEY_O, 'o'},  {KEY_U, 'u'},  {KEY_H, 'h'},     {KEY_C, 'c'},       {KEY_A, 'a'},
    {KEY_B, 'b'},    {KEY_G, 0},   {KEY_H, 0},    {KEY_N, 'N'},  {KEY_SPACE, ' '}, {KEY_Q, 'q'},
};
const int KEY_KINDS = sizeof KEYS / sizeof KEYS[0];

class Monkey {
public:
    Monkey(unsigned seed, char layout) : rng_(seed), layout_(layout) {}

    // Runs until `passes` passes or the time is up; false with `why` at the
    // first broken invariant.
    bool run(long passes, double seconds, Figures &fig, std::string &why)
    {
        start(true);
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (long i = 0; i < passes; i++) {
            if ((i & 255) == 0 && std::chrono::steady_clock::now() > until) break;
            int events = act();
            fig.events += events;
            bool dealt_before = current_table().cards_left == 52 && cards_on_table();
            int dialog_before = dialog_record;
            int shape_before = mouse1.cursor_w;
            int left_before = current_table().cards_left;
            unsigned sum_before = table_sum();
            bool go_on = main_loop_pass(harness_data());
            fig.passes++;
            key[KEY_ALT] = key[KEY_X] = 0;
            if (!go_on) {
                fig.restarts++;
                start(false);
                continue;
            }
            if (dialog_record > 0 && dialog_before <= 0) fig.dialogs++;
            if (current_table().cards_left == 52 && cards_on_table() && !dealt_before) fig.deals++;
            if (current_table().cards_left < left_before) fig.cards_home += left_before - current_table().cards_left;
            if (current_table().cards_left <= left_before && current_table().cards_left < 52 &&
                table_sum() != sum_before)
                fig.moves++;
            std::string f = capacity_faults();
            if (f.empty() && cards_on_table()) f = table_faults();
            // A new shape is drawn by the next pass's pointer move, and a pass
            // can change the shape twice; a pass without new input settles it.
            if (f.empty() && events == 0 && mouse1.cursor_w == shape_before) f = pointer_faults();
            if (f.empty() && cards_on_table() && TableOracle::table_alone()) {
                bool squeezed = false;
                f = oracle_.faults(&squeezed);
                fig.pictures_checked++;
                if (squeezed) fig.squeezed_checked++;
                for (int c = 1; c <= 8; c++)
                    if (cards_in_column(c) > fig.longest_column) fig.longest_column = cards_in_column(c);
            }
            if (!f.empty()) {
                std::ostringstream out;
                out << "after pass " << i << " (event " << fig.events << "): " << f << "\n"
                    << describe(current_layout());
                out << "last inputs:";
                for (const std::string &e : log_) out << " | " << e;
                save_shot(dblbuffer, "monkey_fault");
                why = out.str();
                return false;
            }
        }
        return true;
    }

private:
    // Starts the game as the program does, on the settings file the last
    // run left (a fresh one the first time).
    void start(bool first)
    {
        std::string kept = first ? "" : slurp(SETTINGS_FILE);
        // The window layouts run in the game's 648x520 window.
        if (layout_ == 'F')
            harness_start(24, 800, 600);
        else
            harness_start(24, 648, 520);
        animation_pacing = 0;
        if (first) {
            setastat = default_settings();
            setastat.opt_title_status_bar = layout_ == 'W';
            setastat.opt_full_screen = layout_ == 'F';
            save_settings();
        } else {
            write_raw(SETTINGS_FILE, kept);
        }
        load_settings();
        setastat.opt_full_screen = layout_ == 'F';  // the memory screen stays as it is
        int kind = global.gfx_kind;
        reset_shared_state();
        global.gfx_kind = kind;
        draw_empty_table(harness_data());
        oracle_.reset(harness_data());
        startup_accounting();
        mouse_b = 0;
        held_left_ = held_right_ = false;
        plan_.clear();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void note(const std::string &e)
    {
        log_.push_back(e);
        if (log_.size() > 40) log_.pop_front();
    }

    void point()
    {
        int x, y;
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:  // anywhere, also off the window's edge
            x = pick(820) - 10;
            y = pick(620) - 10;
            break;
        case 3:
        case 4:
        case 5:  // on a column, near its end
        {
            int c = 1 + pick(8);
            x = column_x(c) + 3 + pick(66);
            const int n = column_len(c);
            y = screen_layout.FOCUS_Y + oracle_step(n) * (n > 0 ? n - 1 : 0) + 18 + pick(100) - 20;
            break;
        }
        case 6:  // the cell row
            x = pick(648);
            y = cells_top() + pick(98);
            break;
        case 7:  // menu bar and drop-downs
            x = pick(260);
            y = screen_layout.main_menu_y + pick(200);
            break;
        default:  // where dialogs open
            x = 240 + pick(320);
            y = 140 + pick(320);
            break;
        }
        set_pointer(x, y);
    }

    // A player's move, one step per pass: the uncovered card of a column
    // or a free cell, then a nudge and a click on some other place.
    void plan_a_move()
    {
        auto spot = [this](int &x, int &y) {
            if (pick(3) == 0) {
                int i = pick(8);
                x = cell_rect[i].x + 10 + pick(50);
                y = cell_rect[i].y + 10 + pick(70);
            } else {
                int c = 1 + pick(8), n = column_len(c);
                x = column_x(c) + 5 + pick(60);
                y = screen_layout.FOCUS_Y + oracle_step(n) * (n > 0 ? n - 1 : 0) + 20 + pick(70);
            }
        };
        int x, y;
        spot(x, y);
        // Half the time a move the rules allow, so that play goes deep:
        // empty columns, full home cells, now and then the win.
        std::vector<model::Move> legal = model::legal_moves(current_table());
        model::Move m{};
        bool legal_move = !legal.empty() && pick(2) == 0;
        if (legal_move) {
            m = legal[pick((int)legal.size())];
            // Often onto the longest column it can reach, so that long columns
            // (squeezed ones too) come up in play.
            if (pick(3) != 0) {
                int best = -1;
                for (const model::Move &c : legal)
                    if (c.to.kind == model::COLUMN && column_len(c.to.index) > best) {
                        best = column_len(c.to.index);
                        m = c;
                    }
            }
            for (int c = 1; c <= 8; c++) {
                int n = column_len(c);
                if (n > 0 && current_table().card[c][n - 1] == m.card) {
                    x = column_x(c) + 35;
                    y = screen_layout.FOCUS_Y + oracle_step(n) * (n - 1) + 60;
                }
            }
            for (int i = 0; i < 4; i++)
                if (cell_card(i) == m.card) {
                    x = cell_rect[i].x + 36;
                    y = cell_rect[i].y + 48;
                }
        }
        plan_.push_back({'m', x, y});
        plan_.push_back({'d', 0, 0});
        plan_.push_back({'u', 0, 0});
        spot(x, y);
        if (legal_move && m.to.kind == model::COLUMN) {
            int n = column_len(m.to.index);
            x = column_x(m.to.index) + 35;
            y = screen_layout.FOCUS_Y + oracle_step(n) * (n > 0 ? n - 1 : 0) + 60;
        } else if (legal_move) {
            int i = m.to.kind == model::FREE_CELL ? m.to.index : 4 + m.to.index;
            x = cell_rect[i].x + 36;
            y = cell_rect[i].y + 48;
        }
        plan_.push_back({'m', x - 3, y - 3});
        plan_.push_back({'m', x, y});
        plan_.push_back({'d', 0, 0});
        plan_.push_back({'u', 0, 0});
    }

    int play_planned()
    {
        Step st = plan_.front();
        plan_.pop_front();
        if (st.what == 'm') {
            set_pointer(st.x, st.y);
            note("move " + std::to_string(st.x) + "," + std::to_string(st.y));
        } else if (st.what == 'd') {
            press_left();
            held_left_ = true;
            note("left down");
        } else {
            release_left();
            held_left_ = false;
            note("left up");
        }
        return 1;
    }

    int act()
    {
        if (!plan_.empty()) return play_planned();
        int events = 0;
        int r = pick(100);
        if (r < 20 && cards_on_table() && current_table().cards_left > 0) {
            if (held_left_) release_left();
            held_left_ = false;
            plan_a_move();
            return play_planned();
        }
        if (r < 35) {
            if (pick(3) == 0)
                point();
            else
                set_pointer(mouse_x + pick(21) - 10, mouse_y + pick(21) - 10);
            note("move " + std::to_string(mouse_x) + "," + std::to_string(mouse_y));
            events++;
        } else if (r < 55) {
            held_left_ = !held_left_;
            if (held_left_)
                press_left();
            else
                release_left();
            note(held_left_ ? "left down" : "left up");
            events++;
        } else if (r < 62) {
            held_right_ = !held_right_;
            if (held_right_)
                press_right();
            else
                release_right();
            note(held_right_ ? "right down" : "right up");
            events++;
        } else if (r < 68) {
            // Esc as often as all the others: dialogs and menus do not stay long.
            const int *k = pick(2) ? KEYS[6] : KEYS[pick(KEY_KINDS)];
            press_key(k[0], k[1]);
            note("key " + std::to_string(k[0]) + "/" + std::to_string(k[1]));
            events++;
        } else if (r < 69 && pick(5) == 0) {
            if (pick(4) == 0) {  // Alt+X held: the loop ends at once
                key[KEY_ALT] = key[KEY_X] = 1;
                note("alt+x held");
            } else {
                press_key(KEY_X, 0);  // Alt+X as a key: the Exit command
                note("alt+x key");
            }
            events++;
        }
        // otherwise: a pass with nothing new, as between real events
        else
            note("pass");
        return events;
    }

    std::mt19937 rng_;
    char layout_;
    std::deque<std::string> log_;
    struct Step {
        char what;
        int x, y;
    };  // 'm' move, 'd' left down, 'u' left up
    std::deque<Step> plan_;
    bool held_left_ = false, held_right_ = false;
    TableOracle oracle_;
};

long env_number(const char *name, long fallback)
{
    const char *v = std::getenv(name);
    if (!v || !*v) return fallback;
    char *end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == 0 && n > 0 ? n : fallback;
}

// Runs TARNIVELO_MONKEY_RUNS seeds from TARNIVELO_MONKEY_FIRST_SEED on, each
// of TARNIVELO_MONKEY_PASSES passes; the layouts take turns by seed. make test
// runs each seed in a process of its own, side by side; the variables also
// make a longer run by hand.
TEST(Monkey, RandomInputKeepsTheTableWholeAfterEveryPass)
{
    Figures fig;
    watch_steps();
    const long first_seed = env_number("TARNIVELO_MONKEY_FIRST_SEED", 1);
    const long runs = env_number("TARNIVELO_MONKEY_RUNS", 5);
    const long passes = env_number("TARNIVELO_MONKEY_PASSES", 60000);
    const double seconds = passes > 60000 ? 1e9 : 30.0;
    const char layouts[] = {'N', 'W', 'F'};
    for (long r = first_seed - 1; r < first_seed - 1 + runs; r++) {
        const unsigned seed = (unsigned)(r + 1);
        const char layout = layouts[r % 3];
        SCOPED_TRACE("seed " + std::to_string(seed) + " layout " + layout);
        Monkey m(seed, layout);
        std::string why;
        ASSERT_TRUE(m.run(passes, seconds, fig, why)) << why;
    }
    std::printf(
        "monkey in process: %ld passes, %ld events, %ld deals, %ld passes that moved cards, %ld cards sent home, "
        "%ld dialogs, %ld restarts; table picture checked after %ld passes (%ld with a squeezed column, "
        "longest column %ld)\n",
        fig.passes, fig.events, fig.deals, fig.moves, fig.cards_home, fig.dialogs, fig.restarts, fig.pictures_checked,
        fig.squeezed_checked, fig.longest_column);
    // A run of 60000 passes moves cards some 600 to 1200 times and checks
    // the picture after some 33000 to 39000 of them.
    EXPECT_GT(fig.deals, 0);
    EXPECT_GT(fig.moves, 200 * runs * passes / 60000);
    // Unless a slow build ran out of time: the table's pixels were checked often.
    if (fig.passes == runs * passes) {
        EXPECT_GE(fig.pictures_checked, 20000 * runs * passes / 60000);
    }
    EXPECT_EQ(step_faults(), "") << "transfers after which the widgets left the table";
    step_hook = nullptr;
    EXPECT_GT(fig.dialogs, 0);
}

// Found by the monkey: Esc closing a dialog while its title bar is held
// left the pointer's record behind the picture, and the next move left a
// trail on the table.
TEST(Monkey, EscDuringADragLeavesNoTrail)
{
    DATAFILE *dat = harness_boot('N');
    animation_pacing = 0;
    set_pointer(450, 420);
    run_passes(2);
    BITMAP *before = create_bitmap(800, 600);
    blit(dblbuffer, before, 0, 0, 0, 0, 800, 600);

    raise_command(CMD_SELECT_GAME);  // Select Game: a dialog at (285, 215)
    run_passes(1);
    ASSERT_GT(dialog_record, 0);
    set_pointer(350, 222);  // its title bar
    run_passes(1);
    press_left();
    run_passes(1);
    ASSERT_EQ(global.cursor_tracking, 0);
    const int path[][2] = {{356, 228}, {362, 236}, {366, 231}, {371, 226}};
    for (const auto &p : path) {
        set_pointer(p[0], p[1]);
        run_passes(1);
    }
    press_key(KEY_ESC, 27);
    run_passes(2);
    ASSERT_LE(dialog_record, 0);
    release_left();
    run_passes(2);
    // Along one axis only: the other keeps what the record says.
    set_pointer(380, 226);
    run_passes(2);
    set_pointer(380, 300);
    run_passes(2);
    set_pointer(450, 420);
    run_passes(2);

    EXPECT_EQ(pointer_faults(), "");
    int differ = 0;
    for (int y = 180; y < 460; y++)
        for (int x = 250; x < 600; x++) {
            bool under_pointer = x >= mouse1.saved_x && x < mouse1.saved_x + mouse1.cursor_w && y >= mouse1.saved_y &&
                                 y < mouse1.saved_y + mouse1.cursor_h;
            bool under_first = x >= 450 && x < 450 + 11 && y >= 420 && y < 420 + 20;  // in the snapshot
            if (!under_pointer && !under_first && getpixel(dblbuffer, x, y) != getpixel(before, x, y)) differ++;
        }
    EXPECT_EQ(differ, 0) << "pixels left behind on the table";
    destroy_bitmap(before);
    (void)dat;
}

// The oracle's own check on a known case: a peek still shown when a
// dialog opens must not be saved and brought back as the table when the
// dialog closes, nor painted over it by the release.
TEST(TableOracle, PeekReleasedUnderADialogLeavesTheColumnAsRecorded)
{
    DATAFILE *dat = harness_boot('W', 24, 648, 520);
    ASSERT_NE(dat, nullptr);
    animation_pacing = 0;
    TableOracle oracle;
    oracle.reset(dat);
    deal_game(1);
    set_pointer(300, 100);
    run_passes(3);
    bool squeezed = false;
    ASSERT_EQ(oracle.faults(&squeezed), "") << "the dealt table";

    // The fifth card of column 5 lies where the Statistics dialog opens.
    set_pointer(column_x(5) + 30, screen_layout.FOCUS_Y + 18 * 4 + 9);
    run_passes(1);
    press_right();
    run_passes(2);
    ASSERT_EQ(global.peek_active, 1);
    press_key(KEY_F4, 0);
    run_passes(3);
    ASSERT_GT(dialog_record, 0);
    release_right();
    run_passes(3);
    press_key(KEY_ESC, 27);
    run_passes(3);
    ASSERT_LE(dialog_record, 0);
    set_pointer(300, 110);
    run_passes(3);
    EXPECT_EQ(oracle.faults(&squeezed), "");
}

}  // namespace
