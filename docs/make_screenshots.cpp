// Plans the README screenshots: plays a deal to the win on the headless
// table, through the same clicks and keys a player would use, and prints
// them as a script for docs/screenshots.sh to replay on the real game under
// Xvfb. Lines: "move X Y", "click", "key NAME", "wait MS", "shot NAME".
// Usage: make_screenshots GAME_NUMBER OUTPUT_DIR
// (writes OUTPUT_DIR/setastat.fyl, the settings the real game starts with).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "harness.h"
#include "render/animation.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "tables.h"

namespace {

int steps = 0;
void count_step(int, int) { steps++; }

void move_to(int x, int y)
{
    set_pointer(x, y);
    run_passes(1);
    std::printf("move %d %d\n", x, y);
}

// A click; the real game then needs the time of the animation it started.
void click()
{
    steps = 0;
    run_passes(1);
    press_left();
    run_passes(1);
    release_left();
    run_passes(2);
    std::printf("click\nwait %d\n", steps * ANIMATION_STEP_MS + 150);
}

void press_named_key(const char *name, int scancode, int ascii)
{
    press_key(scancode, ascii);
    run_passes(3);
    std::printf("key %s\nwait 300\n", name);
}

// Select the card, go to the target (a nudge first, so the hover sees a
// movement), optionally take a picture there, then drop.
bool play(const model::Move &m, const char *shot)
{
    const Layout l = current_layout();
    bool found = false;
    for (int c = 1; c <= 8 && !found; c++) {
        if (!l.cols[c].empty() && l.cols[c].back() == m.card) {
            move_to(column_point_x(c), column_point_y(c));
            found = true;
        }
    }
    for (int i = 0; i < 4 && !found; i++) {
        if (l.cells[i] == m.card) {
            move_to(cell_point_x(i), cell_point_y(i));
            found = true;
        }
    }
    if (!found) return false;
    click();
    if (global.card_selected != 1) return false;
    int x, y;
    if (m.to.kind == model::COLUMN) {
        x = column_point_x(m.to.index);
        y = column_point_y(m.to.index);
    } else {
        const int cell = m.to.kind == model::FREE_CELL ? m.to.index : 4 + m.to.index;
        x = cell_point_x(cell);
        y = cell_point_y(cell);
    }
    move_to(x - 3, y - 3);
    move_to(x, y);
    if (shot) std::printf("wait 300\nshot %s\n", shot);
    click();
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_NUMBER OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const int number = std::atoi(argv[1]);
    DATAFILE *dat = harness_boot('W');
    if (!dat) return 1;
    std::string cmd = "cp '" + harness_workdir() + "/setastat.fyl' '" + argv[2] + "/'";
    if (std::system(cmd.c_str()) != 0) return 1;
    animation_pacing = 0;
    animation_step_hook = count_step;

    // Select Game: F3, the number, OK.
    move_to(300, 300);
    press_named_key("F3", KEY_F3, 0);
    const std::string digits = std::to_string(number);
    for (char d : digits) {
        char name[2] = {d, 0};
        press_named_key(name, KEY_0 + (d - '0'), d);
    }
    const Widget &ok = form[dialog_record + 2];
    move_to(ok.x + ok.w / 2, ok.y + ok.h / 2);
    click();
    if (game_number != number || current_table().cards_left != 52) {
        std::fprintf(stderr, "game %d was not dealt (table holds %d)\n", number, game_number);
        return 1;
    }

    model::Table table = current_table();
    std::vector<model::Move> plan;
    if (!solver::solve(table, plan)) {
        std::fprintf(stderr, "no solution found for game %d\n", number);
        return 1;
    }
    const size_t shot_at = plan.size() * 2 / 5;
    for (size_t made = 0; made < plan.size(); made++) {
        const model::Move m = plan[made];
        const model::Table expected = model::play(table, m);
        if (!play(m, made == shot_at ? "game" : nullptr)) {
            std::fprintf(stderr, "move %s could not be made\n", model::describe(m).c_str());
            return 1;
        }
        table = current_table();
        if (table != expected) {
            std::fprintf(stderr, "after %s the table is not the one the rules give\n", model::describe(m).c_str());
            return 1;
        }
    }
    if (current_table().cards_left != 0) return 1;
    std::printf("wait 1500\nshot win\n");
    return 0;
}
