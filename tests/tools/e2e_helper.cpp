// What the end-to-end scripts cannot do in bash: name the cards on a
// screenshot by comparing it with the card pictures of the built data file,
// give the deal a number should show, turn the solver's moves into
// pointer positions, read and write settings files, and make damaged data
// files.
//
//   e2e_helper cards DATA SHOT.ppm LAYOUT   the table seen on the screenshot
//   e2e_helper deal NUMBER                  the table a deal lays out
//   e2e_helper which-deal DATA SHOT.ppm LAYOUT   the deal numbers 0-32000 that match the screen
//   e2e_helper solve NUMBER LAYOUT          one line per move: sx sy tx ty table-after
//   e2e_helper grow NUMBER LAYOUT LENGTH    from deal NUMBER on, the first deal and moves
//                                           that build a column of LENGTH cards: "deal N",
//                                           then lines as solve prints them
//   e2e_helper drags NUMBER LAYOUT          clicks of the solver's plan ("move sx sy tx ty
//                                           table-after") until a drag can take the last
//                                           card of a run alone into an empty column, that
//                                           drag ("drag ..." alike), then clicks again until
//                                           a drag can take part of a run by its middle card
//                                           onto a column or into an empty column, and that
//                                           drag; the drags' press points lie on the card
//   e2e_helper settings FILE                the 13 fields; exit 1 unless one valid record
//   e2e_helper write-settings FILE v0 .. v12
//   e2e_helper bad-data KIND OUT GOOD_DATA  a data file damaged in one way
//   e2e_helper centres BIG.ppm SMALL.ppm STEPS OX OY W [H]   the zoom's centre
//                                           pixels against the 1x picture
//   e2e_helper shrink BIG.ppm OUT.ppm STEPS OX OY W H   the 1x picture from them
//   e2e_helper notation NUMBER              the solver's win as typed: "N: 3a 3h ..."
//   e2e_helper play-text FILE               a game text played on the model:
//                                           "moves N won" and the table, or the first
//                                           illegal move
//
// LAYOUT: N (window), W (window with bars), F (full screen). Tables print on
// one line: c1=41,49,...|c2=...|...|c8=...|f=-,-,-,-|h=-,-,-,-
#include <allegro.h>
#include <jpgalleg.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datwriter.h"
#include "game/finish.h"
#include "game/notation.h"
#include "game/play.h"
#include "game/solver.h"

namespace {

struct Geometry {
    int col_x0, col_pitch, focus_y, cells_y, free_x0, home_x0;
    int bottom;  // the status bar's top, or the window's bottom without bars
    // A column that would reach past the bottom lies squeezed: the largest
    // step up to 18 that keeps its last card whole.
    int step(int n) const
    {
        int s = 18;
        while (n > 1 && s > 1 && focus_y + s * (n - 1) + 96 > bottom) s--;
        return s;
    }
};

bool geometry_for(const char *layout, Geometry &g)
{
    switch (layout[0]) {
    case 'N': g = {12, 79, 133, 23, 4, 357, 520}; return true;
    case 'W': g = {12, 79, 160, 50, 4, 357, 492}; return true;
    case 'F': g = {80, 80, 160, 50, 69, 435, 572}; return true;
    }
    return false;
}

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char *at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

// Binary PPM (P6, maxval 255), as `convert shot.png ppm:-` writes it.
bool read_ppm(const char *path, Image &img)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string magic;
    int maxval = 0;
    f >> magic;
    auto skip_comments = [&f] {
        f >> std::ws;
        while (f.peek() == '#') {
            std::string line;
            std::getline(f, line);
            f >> std::ws;
        }
    };
    skip_comments();
    f >> img.w;
    skip_comments();
    f >> img.h;
    skip_comments();
    f >> maxval;
    f.get();
    if (magic != "P6" || maxval != 255 || img.w <= 0 || img.h <= 0) return false;
    img.rgb.resize(size_t(img.w) * img.h * 3);
    f.read(reinterpret_cast<char *>(img.rgb.data()), std::streamsize(img.rgb.size()));
    return bool(f);
}

struct Face {
    int w, h;
    std::vector<int> rgb;  // -1 where the picture is transparent
};

std::vector<Face> faces;

bool load_faces(const char *data_path)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    jpgalleg_init();
    set_color_depth(24);
    DATAFILE *dat = load_datafile(data_path);
    if (!dat) return false;
    for (int v = 0; v < 52; v++) {
        BITMAP *b = static_cast<BITMAP *>(dat[v].dat);
        Face f{b->w, b->h, std::vector<int>(size_t(b->w) * b->h)};
        int mask = bitmap_mask_color(b);
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = getpixel(b, x, y);
                // The game paints three pixels of each corner transparent.
                bool corner = (x + y < 2 || (b->w - 1 - x) + y < 2 || x + (b->h - 1 - y) < 2 ||
                               (b->w - 1 - x) + (b->h - 1 - y) < 2);
                f.rgb[size_t(y) * b->w + x] =
                    (c == mask || corner) ? -1 : (getr24(c) << 16) | (getg24(c) << 8) | getb24(c);
            }
        faces.push_back(f);
    }
    unload_datafile(dat);
    return true;
}

// Pixels of card v's rows [0, rows) that differ from the screenshot at (x, y).
int mismatches(const Image &img, int v, int x, int y, int rows, int &compared)
{
    const Face &f = faces[v];
    int bad = 0;
    compared = 0;
    for (int j = 0; j < rows && j < f.h; j++)
        for (int i = 0; i < f.w; i++) {
            int want = f.rgb[size_t(j) * f.w + i];
            if (want < 0) continue;
            int px = x + i, py = y + j;
            compared++;
            if (px < 0 || py < 0 || px >= img.w || py >= img.h) {
                bad++;
                continue;
            }
            const unsigned char *p = img.at(px, py);
            int dr = std::abs(p[0] - (want >> 16)), dg = std::abs(p[1] - ((want >> 8) & 255)),
                db = std::abs(p[2] - (want & 255));
            if (dr > 24 || dg > 24 || db > 24) bad++;
        }
    return bad;
}

// The card whose top `rows` rows stand at (x, y), or -1.
int identify(const Image &img, int x, int y, int rows)
{
    int best = -1, best_bad = 1 << 30, second = 1 << 30, compared = 0;
    for (int v = 0; v < 52; v++) {
        int n = 0;
        int bad = mismatches(img, v, x, y, rows, n);
        if (bad < best_bad) {
            second = best_bad;
            best_bad = bad;
            best = v;
            compared = n;
        } else if (bad < second) {
            second = bad;
        }
    }
    if (getenv("E2E_DEBUG"))
        std::fprintf(stderr, "at %d,%d rows %d: best %d bad %d of %d, second %d\n", x, y, rows, best, best_bad,
                     compared, second);
    // A clear winner: almost every pixel right, and no close rival.
    if (best < 0 || best_bad * 50 > compared || second <= best_bad * 2 + 2) return -1;
    return best;
}

struct Seen {
    std::vector<int> cols[8];
    int cells[4], home[4];
};

Seen read_table(const Image &img, const Geometry &g)
{
    Seen s;
    for (int c = 0; c < 8; c++) {
        int x = g.col_x0 + g.col_pitch * c;
        // The full step first; a long column is read again at each squeezed
        // step until one gives a column of the length that step belongs to.
        for (int step = 18; step >= 8; step--) {
            std::vector<int> col;
            for (int r = 0; r < 21; r++) {
                int v = identify(img, x, g.focus_y + step * r, step);
                if (v < 0) break;
                col.push_back(v);
            }
            // The uncovered card shows whole: a strip that matched only in its
            // top rows is not a card.
            int n = int(col.size());
            if (n > 0 && identify(img, x, g.focus_y + step * (n - 1), 96) != col.back()) col.back() = -1;
            // An empty column, or a column no step reads whole, keeps the full step's reading.
            const bool whole = n > 0 && col.back() >= 0 && g.step(n) == step;
            if (step == 18 || whole) s.cols[c] = col;
            if (whole) break;
        }
    }
    for (int i = 0; i < 4; i++) {
        s.cells[i] = identify(img, g.free_x0 + 72 * i + 1, g.cells_y + 1, 96);
        s.home[i] = identify(img, g.home_x0 + 72 * i + 1, g.cells_y + 1, 96);
    }
    return s;
}

std::string card_text(int v) { return v == NO_CARD ? "-" : v < 0 ? "?" : std::to_string(v); }

std::string table_line(const Seen &s)
{
    std::ostringstream out;
    for (int c = 0; c < 8; c++) {
        out << "c" << c + 1 << "=";
        for (size_t r = 0; r < s.cols[c].size(); r++) out << (r ? "," : "") << card_text(s.cols[c][r]);
        out << "|";
    }
    out << "f=";
    for (int i = 0; i < 4; i++) out << (i ? "," : "") << card_text(s.cells[i]);
    out << "|h=";
    for (int i = 0; i < 4; i++) out << (i ? "," : "") << card_text(s.home[i]);
    return out.str();
}

Seen from_model(const model::Table &t)
{
    Seen s;
    for (int c = 0; c < 8; c++)
        for (int r = 0; r < t.len[c + 1]; r++) s.cols[c].push_back(t.card[c + 1][r]);
    for (int i = 0; i < 4; i++) {
        s.cells[i] = t.cell[i];
        s.home[i] = t.fillcell[i];
    }
    return s;
}

// Empty cells read as -1 from a screenshot; say "-" for them.
Seen seen_cells_as_empty(Seen s)
{
    for (int i = 0; i < 4; i++) {
        if (s.cells[i] < 0) s.cells[i] = NO_CARD;
        if (s.home[i] < 0) s.home[i] = NO_CARD;
    }
    return s;
}

int cmd_cards(int argc, char **argv)
{
    Geometry g;
    Image img;
    if (argc < 5 || !geometry_for(argv[4], g)) return 2;
    if (!load_faces(argv[2])) {
        std::fprintf(stderr, "cannot load %s\n", argv[2]);
        return 2;
    }
    if (!read_ppm(argv[3], img)) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 2;
    }
    std::printf("%s\n", table_line(seen_cells_as_empty(read_table(img, g))).c_str());
    return 0;
}

int cmd_deal(int argc, char **argv)
{
    if (argc < 3) return 2;
    std::printf("%s\n", table_line(from_model(model::deal(std::atoi(argv[2])))).c_str());
    return 0;
}

int cmd_which_deal(int argc, char **argv)
{
    Geometry g;
    Image img;
    if (argc < 5 || !geometry_for(argv[4], g)) return 2;
    if (!load_faces(argv[2]) || !read_ppm(argv[3], img)) return 2;
    std::string seen = table_line(seen_cells_as_empty(read_table(img, g)));
    int found = 0;
    for (int n = 0; n <= 32000; n++) {
        if (table_line(from_model(model::deal(n))) == seen) {
            std::printf("%d\n", n);
            found++;
        }
    }
    if (!found) std::printf("none: %s\n", seen.c_str());
    return found ? 0 : 1;
}

bool print_moves(model::Table t, const std::vector<model::Move> &plan, const Geometry &g);

// solve DEAL LAYOUT [to-finish]: with to-finish, the plan stops at the
// first move after which the game finishes by itself.
int cmd_solve(int argc, char **argv)
{
    Geometry g;
    if (argc < 4 || !geometry_for(argv[3], g)) return 2;
    model::Table t = model::deal(std::atoi(argv[2]));
    std::vector<model::Move> plan;
    if (!solver::solve(t, plan)) {
        std::fprintf(stderr, "no solution\n");
        return 1;
    }
    if (argc > 4 && std::strcmp(argv[4], "to-finish") == 0) {
        model::Table u = t;
        for (size_t i = 0; i < plan.size(); i++) {
            u = model::play(u, plan[i]);
            if (model::finishes_by_itself(u)) {
                plan.resize(i + 1);
                break;
            }
        }
    }
    return print_moves(t, plan, g) ? 0 : 1;
}

// moves DEAL LAYOUT CARD>PLACE...: the given moves from the deal, PLACE as
// f0-f3 (free cell), h0-h3 (home cell) or c1-c8 (column): "8D>f0 5C>c2".
int cmd_moves(int argc, char **argv)
{
    Geometry g;
    if (argc < 4 || !geometry_for(argv[3], g)) return 2;
    model::Table t = model::deal(std::atoi(argv[2]));
    std::vector<model::Move> plan;
    for (int a = 4; a < argc; a++) {
        const std::string w = argv[a];
        const size_t at = w.find('>');
        if (at == std::string::npos || at + 2 > w.size()) return 2;
        int v = -1;
        for (int c = 0; c < 52; c++)
            if (w.substr(0, at) == model::card_name(c)) v = c;
        const char kind = w[at + 1];
        const int index = std::atoi(w.c_str() + at + 2);
        if (v < 0 || (kind != 'f' && kind != 'h' && kind != 'c')) return 2;
        const model::PlaceKind k = kind == 'f' ? model::FREE_CELL : kind == 'h' ? model::HOME_CELL : model::COLUMN;
        plan.push_back({v, {k, index}});
    }
    return print_moves(t, plan, g) ? 0 : 1;
}

// A point on row r of column c (1-8): the visible strip of a covered card,
// or just above the lower edge of the last card (or of the empty place).
void row_point(const model::Table &t, const Geometry &g, int c, int r, int &x, int &y)
{
    const int n = t.len[c];
    x = g.col_x0 + g.col_pitch * (c - 1) + 35;
    y = r < n - 1 ? g.focus_y + g.step(n) * r + g.step(n) / 2 : g.focus_y + g.step(n) * (n > 0 ? n - 1 : 0) + 80;
}

// The first drag of exactly `count` cards from a column's bottom (the head
// being the middle of a longer run when `inside` is set) to a place where
// they fit: an empty column when `empty` is set, else any column.
bool find_drag(const model::Table &t, int count, bool inside, bool empty, int &from, int &to)
{
    for (int c = 1; c <= 8; c++) {
        const int n = t.len[c];
        if (n < count + (inside ? 1 : 0)) continue;
        const int head = t.card[c][n - count];
        if (model::run_from(t, head) != count) continue;
        if (inside && model::run_from(t, t.card[c][n - count - 1]) != count + 1) continue;
        if (count == 1 && model::run_from(t, t.card[c][n - 2]) < 2) continue;
        for (int d = 1; d <= 8; d++) {
            if ((t.len[d] == 0) != empty) continue;
            if (!model::run_fits(t, head, {model::COLUMN, d})) continue;
            from = c;
            to = d;
            return true;
        }
    }
    return false;
}

int cmd_drags(int argc, char **argv)
{
    Geometry g;
    if (argc < 4 || !geometry_for(argv[3], g)) return 2;
    model::Table t = model::deal(std::atoi(argv[2]));
    struct Want {
        int count;
        bool inside, empty;
    } const wants[] = {{1, false, true}, {2, true, false}, {2, true, true}};
    int done = 0;
    for (int round = 0; round < 3 && done < 2; round++) {
        std::vector<model::Move> plan;
        if (!solver::solve(t, plan)) break;
        for (size_t i = 0; i <= plan.size() && done < 2; i++) {
            int from = 0, to = 0;
            bool found = false;
            for (int w = done == 0 ? 0 : 1; w < (done == 0 ? 1 : 3) && !found; w++)
                if (find_drag(t, wants[w].count, wants[w].inside, wants[w].empty, from, to)) {
                    int sx, sy, tx, ty;
                    const int n = t.len[from];
                    row_point(t, g, from, n - wants[w].count, sx, sy);
                    row_point(t, g, to, t.len[to] - 1, tx, ty);
                    model::drop_run(t, t.card[from][n - wants[w].count], {model::COLUMN, to}, nullptr);
                    model::automatic_moves(t, nullptr);
                    std::printf("drag %d %d %d %d %s\n", sx, sy, tx, ty, table_line(from_model(t)).c_str());
                    found = true;
                }
            if (found) {
                done++;
                break;  // a new plan from the new table
            }
            if (i == plan.size()) break;
            std::printf("move ");
            if (!print_moves(t, {plan[i]}, g)) return 1;
            t = model::play(t, plan[i]);
        }
    }
    return done == 2 ? 0 : 1;
}

int cmd_grow(int argc, char **argv)
{
    Geometry g;
    if (argc < 5 || !geometry_for(argv[3], g)) return 2;
    const int want = std::atoi(argv[4]);
    // Greedy play that keeps building on the longest column, a few random
    // tie-breaks per deal, until some column is as long as asked.
    for (int number = std::atoi(argv[2]); number <= 32000; number++) {
        for (unsigned seed = 1; seed <= 20; seed++) {
            model::Table t = model::deal(number);
            std::vector<model::Move> plan;
            unsigned r = seed * 2654435761u + (unsigned)number;
            int longest = 0;
            for (int step = 0; step < 200 && longest < want; step++) {
                std::vector<model::Move> legal = model::legal_moves(t);
                if (legal.empty()) break;
                int best = -1, pick = 0, ties = 0;
                for (size_t i = 0; i < legal.size(); i++) {
                    model::Table next = model::play(t, legal[i]);
                    int l = 0, cells = 0;
                    for (int c = 1; c <= 8; c++) l = next.len[c] > l ? next.len[c] : l;
                    for (int k = 0; k < 4; k++) cells += next.cell[k] != NO_CARD;
                    const int score = l * 8 - cells;
                    r = r * 1103515245u + 12345u;
                    if (score > best) {
                        best = score;
                        pick = int(i);
                        ties = 1;
                    } else if (score == best && (r >> 16) % ++ties == 0)
                        pick = int(i);
                }
                t = model::play(t, legal[pick]);
                plan.push_back(legal[pick]);
                for (int c = 1; c <= 8; c++) longest = t.len[c] > longest ? t.len[c] : longest;
                if (plan.size() > 60) break;
            }
            if (longest < want) continue;
            std::printf("deal %d\n", number);
            return print_moves(model::deal(number), plan, g) ? 0 : 1;
        }
    }
    return 1;
}

// The moves as pointer positions, each with the table it leaves.
bool print_moves(model::Table t, const std::vector<model::Move> &plan, const Geometry &g)
{
    // Inside a column's zone: just above the lower edge of its last card.
    auto column_point = [&](const model::Table &tt, int c, int &x, int &y) {
        int n = tt.len[c + 1];
        x = g.col_x0 + g.col_pitch * c + 35;
        y = g.focus_y + g.step(n) * (n > 0 ? n - 1 : 0) + 80;
    };
    for (const model::Move &m : plan) {
        int sx = 0, sy = 0, tx = 0, ty = 0;
        bool found = false;
        for (int c = 0; c < 8 && !found; c++)
            if (t.len[c + 1] > 0 && t.top(c + 1) == m.card) {
                column_point(t, c, sx, sy);
                found = true;
            }
        for (int i = 0; i < 4 && !found; i++)
            if (t.cell[i] == m.card) {
                sx = g.free_x0 + 72 * i + 36;
                sy = g.cells_y + 48;
                found = true;
            }
        if (!found) {
            std::fprintf(stderr, "%s: card not uncovered\n", model::describe(m).c_str());
            return false;
        }
        if (m.to.kind == model::COLUMN) {
            column_point(t, m.to.index - 1, tx, ty);
        } else {
            tx = (m.to.kind == model::FREE_CELL ? g.free_x0 : g.home_x0) + 72 * m.to.index + 36;
            ty = g.cells_y + 48;
        }
        t = model::play(t, m);
        std::printf("%d %d %d %d %s\n", sx, sy, tx, ty, table_line(from_model(t)).c_str());
    }
    return true;
}

// A solver's win of deal N as a player types it: "N: 3a 3h ...", each move
// checked to be the one its keys make; the table line it ends in on the next
// line. With to-finish it stops at the first move after which the game
// finishes by itself, as the game's own Copy Moves does.
int cmd_notation(int argc, char **argv)
{
    if (argc < 3) return 2;
    const int number = std::atoi(argv[2]);
    const bool to_finish = argc > 3 && std::strcmp(argv[3], "to-finish") == 0;
    model::Table t = model::deal(number);
    std::vector<model::Move> plan;
    if (!solver::solve(t, plan)) {
        std::fprintf(stderr, "no solution\n");
        return 1;
    }
    std::vector<model::NotedMove> moves;
    for (const model::Move &m : plan) {
        const model::NotedMove n = model::noted(t, m);
        model::Move typed;
        if (!model::move_of(t, n, typed) || (typed.to.kind != model::HOME_CELL && !(typed == m))) {
            std::fprintf(stderr, "%s is not what its keys %s make\n", model::describe(m).c_str(),
                         model::notation(n).c_str());
            return 1;
        }
        t = model::play(t, typed);
        moves.push_back(n);
        if (to_finish && model::finishes_by_itself(t)) {
            model::finish(t);
            break;
        }
    }
    std::printf("%s\n", model::game_text(number, moves).c_str());
    return model::is_won(t) ? 0 : 1;
}

// Plays a game text on the model: the number of moves it made and whether
// it won, "moves 84 won", then the table it leaves (or the first move it
// could not make).
int cmd_play_text(int argc, char **argv)
{
    if (argc < 3) return 2;
    std::ifstream in(argv[2]);
    std::stringstream ss;
    ss << in.rdbuf();
    int number = 0;
    std::vector<model::NotedMove> moves;
    std::string error;
    if (!model::read_game_text(ss.str(), number, moves, error)) {
        std::printf("unreadable: %s\n", error.c_str());
        return 1;
    }
    model::Table t = model::deal(number);
    for (size_t i = 0; i < moves.size(); i++) {
        model::Move m;
        if (!model::move_of(t, moves[i], m)) {
            std::printf("move %zu %s not legal\n", i + 1, model::notation(moves[i]).c_str());
            return 1;
        }
        t = model::play(t, m);
    }
    std::printf("moves %zu %s\n%s\n", moves.size(), model::is_won(t) ? "won" : "not won",
                table_line(from_model(t)).c_str());
    return 0;
}

bool options_usable(const int32_t *f)
{
    auto bit = [](int v) { return v == 0 || v == 1; };
    return bit(f[7]) && bit(f[8]) && f[7] != f[8] && bit(f[9]) && bit(f[10]) && bit(f[11]) && f[12] >= 0 &&
           f[12] <= 200;
}

int cmd_settings(int argc, char **argv)
{
    if (argc < 3) return 2;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    PACKFILE *pf = pack_fopen(argv[2], F_READ_PACKED);
    if (!pf) {
        std::printf("not a packed file\n");
        return 1;
    }
    unsigned char buf[64];
    long n = pack_fread(buf, sizeof buf, pf);
    pack_fclose(pf);
    if (n != 52) {
        std::printf("holds %ld bytes, not 52\n", n);
        return 1;
    }
    int32_t f[13];
    for (int i = 0; i < 13; i++)
        f[i] = int32_t(uint32_t(buf[4 * i]) | uint32_t(buf[4 * i + 1]) << 8 | uint32_t(buf[4 * i + 2]) << 16 |
                       uint32_t(buf[4 * i + 3]) << 24);
    for (int i = 0; i < 13; i++) std::printf("%s%d", i ? " " : "", f[i]);
    std::printf("\n");
    if (!options_usable(f)) {
        std::printf("options out of range\n");
        return 1;
    }
    return 0;
}

int cmd_write_settings(int argc, char **argv)
{
    if (argc < 16) return 2;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    unsigned char buf[52];
    for (int i = 0; i < 13; i++) {
        uint32_t v = uint32_t(std::strtol(argv[3 + i], nullptr, 10));
        for (int b = 0; b < 4; b++) buf[4 * i + b] = (unsigned char)(v >> (8 * b));
    }
    PACKFILE *pf = pack_fopen(argv[2], F_WRITE_PACKED);
    if (!pf) return 1;
    pack_fwrite(buf, 52, pf);
    pack_fclose(pf);
    return 0;
}

// A font good enough to pass as the game's: printable ASCII, 8 x 13.
std::vector<datw::FontRange> plain_font()
{
    datw::FontRange r;
    r.first = 32;
    for (int c = 32; c < 127; c++) {
        datw::Glyph gl;
        gl.w = 8;
        gl.h = 13;
        gl.bits.assign(8 * 13, 0);
        for (int y = 2; y < 11; y++) gl.bits[y * 8 + 1] = c != ' ';
        r.glyphs.push_back(gl);
    }
    return {r};
}

int cmd_bad_data(int argc, char **argv)
{
    if (argc < 5) return 2;
    std::string kind = argv[2];
    install_allegro(SYSTEM_NONE, &errno, atexit);
    jpgalleg_init();
    set_color_depth(24);
    DATAFILE *good = load_datafile(argv[4]);
    if (!good) return 2;
    datw::Writer w;
    auto copy_bitmap = [&](int n) { w.add_bitmap(static_cast<BITMAP *>(good[n].dat)); };
    auto sized = [&](int wd, int ht) {
        BITMAP *b = create_bitmap(wd, ht);
        clear_to_color(b, makecol(200, 10, 10));
        w.add_bitmap(b);
        destroy_bitmap(b);
    };
    // All 79 objects as the game expects, with object `odd` made by `make`.
    auto all_but = [&](int odd, auto make) {
        for (int n = 0; n < 79; n++) {
            if (n == odd)
                make();
            else if (n == 77)
                w.add_font(plain_font());
            else
                copy_bitmap(n);
        }
    };
    if (kind == "sound") {
        // A whole, well-formed file with the right count of objects of a wrong type.
        for (int n = 0; n < 79; n++) w.add_raw(DAT_ID('S', 'A', 'M', 'P'), std::vector<std::uint8_t>(16, 1));
    } else if (kind == "few-objects") {
        for (int n = 0; n < 60; n++) copy_bitmap(n);
    } else if (kind == "no-objects") {
        // the header and a count of nothing
    } else if (kind == "font-missing") {
        all_but(77, [&] { copy_bitmap(0); });
    } else if (kind == "card-is-font") {
        all_but(13, [&] { w.add_font(plain_font()); });
    } else if (kind == "small-card") {
        all_but(30, [&] { sized(70, 96); });
    } else if (kind == "small-king") {
        all_but(71, [&] { sized(16, 16); });
    } else if (kind == "small-pointer") {
        all_but(74, [&] { sized(10, 19); });
    } else if (kind == "big-picture") {
        all_but(78, [&] { sized(2000, 1500); });
    } else if (kind == "broken-jpeg") {
        all_but(73, [&] { w.add_raw(DAT_ID('J', 'P', 'E', 'G'), std::vector<std::uint8_t>(500, 0x5a)); });
    } else if (kind == "fine") {
        all_but(-1, [] {});  // the same pictures, the plain font: loads and runs
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    unload_datafile(good);
    return w.write(argv[3], true) ? 0 : 1;
}

// The zoom's contract on two screenshots: at STEPS half steps, with the
// picture's top-left at (OX, OY) of BIG, the pixel holding the centre of
// each game pixel's footprint has that pixel's colour in SMALL (the 1x
// picture, W x H from its top-left). Prints the number that do not, and
// the first of them; exit 0 when none.
int cmd_centres(int argc, char **argv)
{
    if (argc < 8) return 2;
    Image big, small;
    if (!read_ppm(argv[2], big) || !read_ppm(argv[3], small)) return 2;
    const int steps = std::atoi(argv[4]), ox = std::atoi(argv[5]), oy = std::atoi(argv[6]);
    const int w = std::atoi(argv[7]), h = argc > 8 ? std::atoi(argv[8]) : small.h;
    int bad = 0;
    for (int y = 0; y < h && y < small.h; y++)
        for (int x = 0; x < w && x < small.w; x++) {
            const int bx = ox + (2 * x + 1) * steps / 4, by = oy + (2 * y + 1) * steps / 4;
            if (bx >= big.w || by >= big.h || std::memcmp(big.at(bx, by), small.at(x, y), 3) != 0) {
                if (bad == 0) std::printf("first at game pixel %d,%d\n", x, y);
                bad++;
            }
        }
    std::printf("%d\n", bad);
    return bad == 0 ? 0 : 1;
}

// The game's picture back from a zoomed screenshot: each game pixel's
// footprint centre, written as a W x H binary PPM, for `cards` and the like.
int cmd_shrink(int argc, char **argv)
{
    if (argc < 9) return 2;
    Image big;
    if (!read_ppm(argv[2], big)) return 2;
    const int steps = std::atoi(argv[4]), ox = std::atoi(argv[5]), oy = std::atoi(argv[6]);
    const int w = std::atoi(argv[7]), h = std::atoi(argv[8]);
    std::ofstream out(argv[3], std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int bx = ox + (2 * x + 1) * steps / 4, by = oy + (2 * y + 1) * steps / 4;
            static const unsigned char black[3] = {0, 0, 0};
            out.write((const char *)(bx < big.w && by < big.h ? big.at(bx, by) : black), 3);
        }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_helper "
                             "cards|deal|which-deal|solve|moves|grow|settings|write-settings|bad-data|centres|shrink|"
                             "notation|play-text ...\n");
        return 2;
    }
    std::string cmd = argv[1];
    if (cmd == "cards") return cmd_cards(argc, argv);
    if (cmd == "deal") return cmd_deal(argc, argv);
    if (cmd == "which-deal") return cmd_which_deal(argc, argv);
    if (cmd == "solve") return cmd_solve(argc, argv);
    if (cmd == "moves") return cmd_moves(argc, argv);
    if (cmd == "grow") return cmd_grow(argc, argv);
    if (cmd == "drags") return cmd_drags(argc, argv);
    if (cmd == "settings") return cmd_settings(argc, argv);
    if (cmd == "write-settings") return cmd_write_settings(argc, argv);
    if (cmd == "bad-data") return cmd_bad_data(argc, argv);
    if (cmd == "centres") return cmd_centres(argc, argv);
    if (cmd == "shrink") return cmd_shrink(argc, argv);
    if (cmd == "notation") return cmd_notation(argc, argv);
    if (cmd == "play-text") return cmd_play_text(argc, argv);
    std::fprintf(stderr, "unknown command %s\n", cmd.c_str());
    return 2;
}
