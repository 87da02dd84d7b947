// Golden pictures: a fixed script of real clicks and keys in each layout, and
// a fingerprint of the whole screen at each named moment, compared with the
// list in tests/golden/golden.txt. Any change to what the player sees, down
// to one pixel, names the moments it touched.
//
// TARNIVELO_GOLDEN_RECORD=1 writes the list afresh (into TARNIVELO_SOURCE_DIR
// if set) and TARNIVELO_GOLDEN_PNG=folder saves every picture there;
// tests/record_golden.sh BUILD_DIR does both.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/clock.h"
#include "state/options_file.h"
#include "state/settings.h"
#include "state/state.h"
#include "tables.h"

namespace {

// ---- Fingerprints and the golden list ----

uint64_t fingerprint(BITMAP *b, int w, int h)
{
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t v) {
        for (int i = 0; i < 4; i++) {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<uint32_t>(w));
    mix(static_cast<uint32_t>(h));
    mix(static_cast<uint32_t>(bitmap_color_depth(b)));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) mix(static_cast<uint32_t>(getpixel(b, x, y)));
    return hash;
}

std::string hex(uint64_t v)
{
    char s[17];
    snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

bool recording() { return getenv("TARNIVELO_GOLDEN_RECORD") && std::string(getenv("TARNIVELO_GOLDEN_RECORD")) == "1"; }

std::string golden_path()
{
    const char *dir = getenv("TARNIVELO_SOURCE_DIR");
    return std::string(dir && *dir ? dir : TARNIVELO_SOURCE_DIR) + "/tests/golden/golden.txt";
}

struct Entry {
    std::string name, hash;
};

std::vector<Entry> read_list(const std::string &path)
{
    std::vector<Entry> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Entry e;
        if (words >> e.name >> e.hash) out.push_back(e);
    }
    return out;
}

std::vector<Entry> golden;    // as read at start
std::string picture_dir;      // where recorded pictures go, or empty
std::vector<Entry> recorded;  // this run, in script order

// "bars.05-title-hovered" belongs to the layout "bars".
std::string layout_of(const std::string &name) { return name.substr(0, name.find('.')); }

const Entry *find(const std::vector<Entry> &list, const std::string &name)
{
    for (const Entry &e : list)
        if (e.name == name) return &e;
    return nullptr;
}

bool save_png(BITMAP *b, int w, int h, const std::string &path)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(w) * 3);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            Rgb c = pixel_rgb(b, x, y);
            row[x * 3 + 0] = static_cast<png_byte>(c.r);
            row[x * 3 + 1] = static_cast<png_byte>(c.g);
            row[x * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return true;
}

// A moment's fingerprint: compared with the list, or recorded (with its
// picture, screen-sized, when a folder for them is given).
void note(const std::string &name, const std::string &hash, BITMAP *picture)
{
    EXPECT_EQ(find(recorded, name), nullptr) << name << ": two moments of that name";
    recorded.push_back({name, hash});
    if (recording()) {
        if (!picture_dir.empty() && picture) {
            EXPECT_TRUE(save_png(picture, screen->w, screen->h, picture_dir + "/" + name + ".png")) << name;
        }
        return;
    }
    const Entry *want = find(golden, name);
    if (!want) {
        ADD_FAILURE() << name << ": not in the golden list (record it with tests/record_golden.sh)";
    } else if (want->hash != hash) {
        ADD_FAILURE() << name << ": the picture differs from the golden one";
    }
}

// The back buffer counts as far as it can reach the screen.
void moment(const std::string &name, BITMAP *b) { note(name, hex(fingerprint(b, screen->w, screen->h)), b); }

void shot(const std::string &name) { moment(name, screen); }
// The back buffer too, where what is composed off screen matters.
void shot_with_back(const std::string &name)
{
    moment(name, screen);
    moment(name + ".back", dblbuffer);
}

class GoldenList : public ::testing::Environment {
public:
    void SetUp() override
    {
        golden = read_list(golden_path());
        // Made absolute now: the harness moves into a working directory of its own.
        const char *dir = getenv("TARNIVELO_GOLDEN_PNG");
        if (recording() && dir && *dir) picture_dir = std::filesystem::absolute(dir).string();
    }
    // Recording: the layouts whose script ran get their moments afresh, the
    // others keep theirs, in the list's order.
    void TearDown() override
    {
        if (!recording()) return;
        if (::testing::UnitTest::GetInstance()->failed_test_count() > 0) {
            printf("The script failed: the golden list is left as it was.\n");
            return;
        }
        std::vector<std::string> layouts;
        for (const std::vector<Entry> *list : {&golden, &recorded})
            for (const Entry &e : *list)
                if (std::find(layouts.begin(), layouts.end(), layout_of(e.name)) == layouts.end())
                    layouts.push_back(layout_of(e.name));
        std::vector<Entry> out;
        for (const std::string &l : layouts) {
            const bool ran =
                std::any_of(recorded.begin(), recorded.end(), [&](const Entry &e) { return layout_of(e.name) == l; });
            for (const Entry &e : ran ? recorded : golden)
                if (layout_of(e.name) == l) out.push_back(e);
        }
        std::ofstream f(golden_path());
        f << "# Golden pictures: moment, FNV-1a 64 of its pixels. Written by tests/record_golden.sh.\n";
        for (const Entry &e : out) f << e.name << " " << e.hash << "\n";
        f.close();
        if (!f) {
            // Too late for a test failure to count: the exit code says it.
            fprintf(stderr, "Cannot write %s\n", golden_path().c_str());
            std::exit(1);
        }
        printf("Recorded %zu golden pictures into %s\n", out.size(), golden_path().c_str());
    }
};

const auto *registered = ::testing::AddGlobalTestEnvironment(new GoldenList);

// ---- The player's input ----

void hover(int x, int y)
{
    set_pointer(x, y);
    run_passes(2);
}

void click(int x, int y)
{
    hover(x, y);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
}

void key(int scancode, int ascii)
{
    press_key(scancode, ascii);
    run_passes(2);  // the key raises a command, the next pass runs it
}

void alt(int scancode) { key(scancode, 0); }

void type(const char *digits)
{
    for (const char *c = digits; *c; c++) key(KEY_0 + (*c - '0'), *c);
}

// A nudge first, so the hover sees a movement onto the target.
void approach(int x, int y)
{
    hover(x - 3, y - 3);
    hover(x, y);
}

// The middle of a control at (cx, cy), cw x ch, in a dialog at (dx, dy).
struct Place {
    int x, y;
};
constexpr Place middle(int dx, int dy, int cx, int cy, int cw, int ch) { return {dx + cx + cw / 2, dy + cy + ch / 2}; }
const Place SELECT_OK = middle(285, 215, 40, 125, 70, 25);
const Place QUIT_YES = middle(240, 190, 80, 70, 75, 25);
const Place STATISTICS_OK = middle(260, 145, 100, 303, 80, 25);
const Place CREDITS_CLOSE = middle(190, 125, 412 - 20, 4, 16, 16);
const Place HELP_TITLE_BAR = middle(190, 50, 0, 0, 200, 20);
const int GAME_TITLE_X = 30, HELP_TITLE_X = 75;
// Menu items: panel top plus the item's middle.
const int GAME_ITEM_MIDDLES[] = {13, 32, 52, 72, 99, 119, 146, 166, 193};
const int STATISTICS_ITEM = 4, OPTIONS_ITEM = 5;
const int HELP_ITEM_MIDDLES[] = {13, 39, 59, 79};

// Where nothing reacts: the green below the columns.
const Place REST = {560, 440};

// ---- Time ----

// Thursday 1 January 2026, 9:05:00 in UTC.
const time_t FIXED_TIME = 1767258300;
time_t fixed_time() { return FIXED_TIME; }

// ---- Animation steps ----

struct Step {
    int x, y;
    std::string hash;
    BITMAP *copy;
};
std::vector<Step> steps;
bool watching = false;

void on_step(int x, int y)
{
    if (!watching) return;
    Step s{x, y, hex(fingerprint(screen, screen->w, screen->h)), nullptr};
    if (!picture_dir.empty()) {
        s.copy = create_bitmap(screen->w, screen->h);
        blit(screen, s.copy, 0, 0, 0, 0, screen->w, screen->h);
    }
    steps.push_back(s);
}

void forget_steps()
{
    for (Step &s : steps)
        if (s.copy) destroy_bitmap(s.copy);
    steps.clear();
}

// The steps split into flights: a card's steps follow each other closely,
// the next card starts far from where the last one landed.
std::vector<std::pair<size_t, size_t>> flights()
{
    std::vector<std::pair<size_t, size_t>> out;
    const int jump = 4 * animation_step_length();
    for (size_t i = 0; i < steps.size(); i++) {
        bool starts = i == 0 || std::hypot(steps[i].x - steps[i - 1].x, steps[i].y - steps[i - 1].y) > jump;
        if (starts)
            out.push_back({i, i + 1});
        else
            out.back().second = i + 1;
    }
    return out;
}

// The screen at the middle step of flight `k`, as a moment.
void flight_moment(const std::string &name, size_t k)
{
    auto f = flights();
    ASSERT_LT(k, f.size()) << name << ": only " << f.size() << " flights";
    const size_t mid = f[k].first + (f[k].second - f[k].first) / 2;
    note(name, steps[mid].hash, steps[mid].copy);
}

// ---- The fixture ----

class Golden : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    std::string layout_name;
    time_t (*game_clock)() = nullptr;

    void boot(char layout, int w, int h, const char *name)
    {
        setenv("TZ", "UTC", 1);
        tzset();
        game_clock = clock_source;
        dat = harness_boot(layout, 24, w, h);
        clock_source = fixed_time;  // after the start-up, which stills the clock
        ASSERT_NE(dat, nullptr) << "data.dat not built";
        reset_clock();
        animation_pacing = 0;
        animation_step_hook = on_step;
        layout_name = name;
        hover(REST.x, REST.y);
    }
    void TearDown() override
    {
        // Every moment of this layout's list was reached, unless the script
        // stopped short and said why.
        if (!recording() && !HasFatalFailure())
            for (const Entry &e : golden)
                if (layout_of(e.name) == layout_name && !find(recorded, e.name))
                    ADD_FAILURE() << e.name << ": in the golden list, but the script never reached it";
        watching = false;
        forget_steps();
        animation_step_hook = nullptr;
        animation_pacing = 1;
        if (game_clock) clock_source = game_clock;
        // The harness's working directory, with the settings file the script wrote.
        const std::string dir = harness_workdir();
        std::error_code ignored;
        if (!dir.empty() && chdir("/") == 0) std::filesystem::remove_all(dir, ignored);
    }

    void shot(const std::string &what) { ::shot(layout_name + "." + what); }
    void shot_with_back(const std::string &what) { ::shot_with_back(layout_name + "." + what); }

    int menu_top() const { return layout_name == "plain" ? 18 : 45; }
    int title_y() const { return layout_name == "plain" ? 9 : 36; }

    // Select Game from the bare table: F3, digits, OK.
    void select_game(const char *digits)
    {
        key(KEY_F3, 0);
        type(digits);
        click(SELECT_OK.x, SELECT_OK.y);
        hover(REST.x, REST.y);
    }
};

// ---- Playing a deal with the test solver ----

bool same_cards(const model::Table &a, const model::Table &b)
{
    for (int c = 1; c <= 8; c++) {
        if (a.len[c] != b.len[c]) return false;
        for (int r = 0; r < a.len[c]; r++)
            if (a.card[c][r] != b.card[c][r]) return false;
    }
    for (int i = 0; i < 4; i++)
        if (a.cell[i] != b.cell[i] || a.fillcell[i] != b.fillcell[i]) return false;
    return true;
}

int empty_cell()
{
    const Layout l = current_layout();
    for (int i = 0; i < 4; i++)
        if (l.cells[i] == 99) return i;
    return -1;
}

// A move of the plan as it stands on the table now.
struct Planned {
    model::Move move;
    int from_col = 0, from_cell = -1;
    bool group = false;     // more than one card moves
    model::Table expected;  // after the move and the automatic ones
    int automatic = 0;      // cards sent home by the automatic moves
};

Planned plan_move(const model::Table &model, const model::Move &m)
{
    Planned p;
    p.move = m;
    const Layout l = current_layout();
    for (int c = 1; c <= 8; c++)
        for (int v : l.cols[c])
            if (v == m.card) p.from_col = c;
    for (int i = 0; i < 4; i++)
        if (l.cells[i] == m.card) p.from_cell = i;
    p.expected = model::play(model, m);
    // The player clicks the uncovered card; the run above it follows.
    if (m.to.kind == model::COLUMN) p.group = p.expected.len[m.to.index] - model.len[m.to.index] > 1;
    p.automatic = model::cards_home(p.expected) - model::cards_home(model) - (m.to.kind == model::HOME_CELL ? 1 : 0);
    return p;
}

void press_and_release()
{
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
}

// The click on the card (the uncovered end of its column, where a group is
// taken from too, or its free cell).
void select_card(const Planned &p)
{
    ASSERT_TRUE(p.from_col > 0 || p.from_cell >= 0) << model::describe(p.move) << ": the card is nowhere";
    if (p.from_col > 0)
        set_pointer(column_point_x(p.from_col), column_point_y(p.from_col));
    else
        set_pointer(cell_point_x(p.from_cell), cell_point_y(p.from_cell));
    run_passes(1);
    press_and_release();
}

void drop_card(const model::Move &m)
{
    if (m.to.kind == model::COLUMN)
        approach(column_point_x(m.to.index), column_point_y(m.to.index));
    else if (m.to.kind == model::FREE_CELL)
        approach(cell_point_x(m.to.index), cell_point_y(m.to.index));
    else
        approach(cell_point_x(4 + m.to.index), cell_point_y(4 + m.to.index));
    press_and_release();
}

// The plans are played to their last move: a finish would end them early,
// so it is off while they are (the Options pictures show it as it starts).
struct NoFinish {
    NoFinish() { set_option(OPTION_FINISH_BY_ITSELF, 0); }
    ~NoFinish() { set_option(OPTION_FINISH_BY_ITSELF, 1); }
};

// Plays the deal on the table to the win, by the plan of the test solver.
void play_to_the_win()
{
    const NoFinish by_hand;
    model::Table model = current_table();
    std::vector<model::Move> plan;
    ASSERT_TRUE(solver::solve(model, plan)) << "no way to win from here";
    for (const model::Move &m : plan) {
        const Planned p = plan_move(model, m);
        select_card(p);
        if (::testing::Test::HasFatalFailure()) return;
        drop_card(m);
        model = current_table();
        ASSERT_TRUE(same_cards(model, p.expected))
            << "the game went another way than planned at " << model::describe(m);
    }
    ASSERT_EQ(current_table().cards_left, 0);
}

TEST_F(Golden, WindowWithBars)
{
    boot('W', 648, 520, "bars");
    shot_with_back("01-start");
    hover(100, 300);
    shot("02-king-turned");
    hover(648 - 50, 520 - 15);
    shot("03-date-tip");
    hover(REST.x, REST.y);
    shot("04-date-tip-gone");

    // Menus by the mouse.
    hover(GAME_TITLE_X, title_y());
    shot("05-title-hovered");
    click(GAME_TITLE_X, title_y());
    shot("06-game-menu-open");
    hover(60, menu_top() + GAME_ITEM_MIDDLES[STATISTICS_ITEM]);
    shot("07-game-menu-item-hovered");
    hover(HELP_TITLE_X, title_y());
    shot("08-help-menu-by-hovering-its-title");
    hover(100, menu_top() + HELP_ITEM_MIDDLES[1]);
    shot("09-help-menu-item-hovered");
    key(KEY_ESC, 27);
    hover(REST.x, REST.y);
    shot("10-menu-closed");

    // Menus by the keys.
    alt(KEY_G);
    shot("11-game-menu-by-alt-g");
    key(KEY_DOWN, 0);
    key(KEY_DOWN, 0);
    shot("12-game-menu-down-twice");
    key(KEY_RIGHT, 0);
    shot("13-help-menu-by-right");
    key(KEY_DOWN, 0);
    shot("14-help-menu-down");
    key(KEY_ESC, 27);

    // The dialogs of the bare table.
    setastat.total_won = 37;
    setastat.total_lost = 12;
    setastat.best_win_streak = 9;
    setastat.best_loss_streak = 3;
    setastat.current_streak = 2;
    save_settings();
    key(KEY_F4, 0);
    shot("15-statistics");
    click(STATISTICS_OK.x, STATISTICS_OK.y);
    hover(REST.x, REST.y);
    key(KEY_F5, 0);
    shot("16-options");
    key(KEY_ESC, 27);
    key(KEY_F1, 0);
    shot("17-help");
    key(KEY_ESC, 27);
    alt(KEY_H);
    key(KEY_C, 'c');
    shot("18-credits");
    click(CREDITS_CLOSE.x, CREDITS_CLOSE.y);
    hover(REST.x, REST.y);
    alt(KEY_H);
    key(KEY_A, 'a');
    shot("19-about-tarnivelo");
    key(KEY_ESC, 27);
    alt(KEY_H);
    key(KEY_B, 'b');
    shot("20-about-author");
    key(KEY_ESC, 27);

    // Game 1 by Select Game, with some typing undone.
    key(KEY_F3, 0);
    shot("21-select-game");
    type("1234");
    shot("22-select-game-typed");
    for (int i = 0; i < 3; i++) key(KEY_BACKSPACE, 8);
    shot("23-select-game-backspaced");
    click(SELECT_OK.x, SELECT_OK.y);
    hover(REST.x, REST.y);
    ASSERT_EQ(game_number, 1);
    shot_with_back("24-deal-1");

    press_right_on(3, 2);
    shot("25-peek");
    release_right_button();
    hover(REST.x, REST.y);
    shot("26-peek-over");

    // The whole game, each move by clicks, the moments taken on the way.
    const NoFinish by_hand;
    model::Table model = current_table();
    std::vector<model::Move> plan;
    ASSERT_TRUE(solver::solve(model, plan));
    bool pointed = false, homed = false;
    for (const model::Move &m : plan) {
        const Planned p = plan_move(model, m);
        const bool watch_home = p.automatic > 0 && !homed;
        watching = watch_home;
        select_card(p);
        if (HasFatalFailure()) return;
        if (!pointed && m.to.kind == model::COLUMN && !p.group && empty_cell() >= 0) {
            shot("29-card-selected");
            approach(column_point_x(m.to.index), column_point_y(m.to.index));
            shot("30-drop-arrow-over-a-column");
            approach(cell_point_x(empty_cell()), cell_point_y(empty_cell()));
            shot("31-cell-arrow-over-a-cell");
            pointed = true;
        }
        drop_card(m);
        watching = false;
        model = current_table();
        ASSERT_TRUE(same_cards(model, p.expected))
            << "the game went another way than planned at " << model::describe(m);
        if (watch_home) {
            flight_moment("bars.27-card-going-home", flights().size() - p.automatic);
            shot("28-cards-home");
            homed = true;
        }
        forget_steps();
    }
    EXPECT_TRUE(pointed) << "no single card moved onto a column with a free cell empty";
    EXPECT_TRUE(homed) << "no card went home by itself";
    ASSERT_EQ(current_table().cards_left, 0);
    shot_with_back("32-won");
    hover(100, 300);
    shot("33-won-pointer-moved");
    key(KEY_F4, 0);
    shot("34-statistics-after-the-win");
    key(KEY_ESC, 27);
}

TEST_F(Golden, PlainWindow)
{
    boot('N', 648, 520, "plain");
    shot_with_back("01-start");
    alt(KEY_G);
    key(KEY_DOWN, 0);
    shot("02-game-menu-by-keys");
    key(KEY_ESC, 27);
    hover(HELP_TITLE_X, title_y());
    click(HELP_TITLE_X, title_y());
    hover(100, menu_top() + HELP_ITEM_MIDDLES[2]);
    shot("03-help-menu-item-hovered");
    key(KEY_ESC, 27);
    hover(REST.x, REST.y);

    select_game("617");
    ASSERT_EQ(game_number, 617);
    shot_with_back("04-deal-617");

    // Select Game over a game asks first.
    key(KEY_F3, 0);
    shot("05-quit-confirmation");
    click(QUIT_YES.x, QUIT_YES.y);
    shot("06-select-game-after-yes");
    type("11981");
    click(SELECT_OK.x, SELECT_OK.y);
    hover(REST.x, REST.y);
    ASSERT_EQ(game_number, 11981);
    shot("07-deal-11981");

    // Help dragged by its title bar.
    key(KEY_F1, 0);
    hover(HELP_TITLE_BAR.x, HELP_TITLE_BAR.y);
    press_left();
    run_passes(1);
    for (int i = 1; i <= 6; i++) {
        set_pointer(HELP_TITLE_BAR.x - 10 * i, HELP_TITLE_BAR.y + 7 * i);
        run_passes(1);
    }
    shot("08-help-being-dragged");
    release_left();
    run_passes(2);
    hover(REST.x, REST.y);
    shot("09-help-dragged");
    key(KEY_ESC, 27);
    hover(REST.x, REST.y);
    shot("10-help-closed");

    // Deal 11981 played by the plan until a group of cards can move onto a
    // column, then that group, caught with its second card in flight.
    model::Table model = current_table();
    std::vector<model::Move> plan;
    ASSERT_TRUE(solver::solve(model, plan));
    bool grouped = false;
    for (size_t next = 0; next < plan.size() && !grouped; next++) {
        model::Move m = plan[next];
        for (const model::Move &o : model::legal_moves(model)) {
            if (o.to.kind != model::COLUMN || !plan_move(model, o).group) continue;
            m = o;
            grouped = true;
            break;
        }
        const Planned p = plan_move(model, m);
        watching = grouped;
        select_card(p);
        if (HasFatalFailure()) return;
        drop_card(m);
        watching = false;
        model = current_table();
        ASSERT_TRUE(same_cards(model, p.expected))
            << "the game went another way than planned at " << model::describe(m);
    }
    ASSERT_TRUE(grouped) << "no group move came up";
    flight_moment("plain.11-group-move-second-card-in-flight", 1);
    forget_steps();
    hover(REST.x, REST.y);
    shot_with_back("12-group-moved");

    // A card selected, the pointer over an empty free cell.
    ASSERT_GE(empty_cell(), 0);
    click_column(1);
    shot("13-card-selected");
    approach(cell_point_x(empty_cell()), cell_point_y(empty_cell()));
    shot("14-cell-arrow");
    click_column(1);
    hover(REST.x, REST.y);
    shot("15-card-put-back");
    play_to_the_win();
    if (HasFatalFailure()) return;
    shot("16-won");
}

TEST_F(Golden, FullScreen)
{
    boot('F', 800, 600, "full");
    shot_with_back("01-start");
    hover(GAME_TITLE_X, title_y());
    click(GAME_TITLE_X, title_y());
    hover(60, menu_top() + GAME_ITEM_MIDDLES[OPTIONS_ITEM]);
    shot("02-game-menu-item-hovered");
    key(KEY_ESC, 27);
    hover(REST.x, REST.y);

    select_game("31999");
    ASSERT_EQ(game_number, 31999);
    shot_with_back("03-deal-31999");
    press_right_on(5, 1);
    shot("04-peek");
    release_right_button();
    hover(REST.x, REST.y);

    key(KEY_F5, 0);
    shot("05-options");
    key(KEY_ESC, 27);
    key(KEY_F4, 0);
    shot("06-statistics");
    key(KEY_ESC, 27);
    hover(800 - 50, 600 - 15);
    shot("07-date-tip");
    hover(REST.x, REST.y);

    // Alt+X over a game asks first; No keeps the game.
    alt(KEY_X);
    shot("08-exit-confirmation");
    key(KEY_ESC, 27);
    hover(REST.x, REST.y);
    shot("09-exit-declined");
    play_to_the_win();
    if (HasFatalFailure()) return;
    shot_with_back("10-won");
}

}  // namespace
