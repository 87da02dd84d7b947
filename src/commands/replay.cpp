/*
 * Replays a recorded game, doing at most one step per call of replay_pass. Loading fills the
 * single static Replay and sets its phase to REPLAY_DEAL; replay_pass then deals, plays the moves
 * in order and returns to REPLAY_NONE. A failure in loading or in a move goes to REPLAY_TELL
 * instead, and a later pass shows the message once the table is free.
 */
#include "commands/replay.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "commands/commands.h"
#include "game/current_game.h"
#include "game/notation.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/resources.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/menus.h"
#include "ui/typed_moves.h"

namespace {

// A steady clock does not jump when the system time is set, so the pause between moves stays even.
long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

enum ReplayPhase { REPLAY_NONE, REPLAY_DEAL, REPLAY_MOVES, REPLAY_TELL };

struct Replay {
    ReplayPhase phase = REPLAY_NONE;
    int number = 0;
    std::vector<model::NotedMove> moves;
    // Index of the move to play next; it advances only after a move has succeeded.
    size_t next = 0;
    // Reading of replay_clock that the pause before the next move is counted from.
    long long last = 0;
    // Told on the table when the replay stops short.
    std::string what, then;
};
Replay replay;

const int BLACK = 0;
const size_t MAX_FILE_BYTES = 1 << 20;

// Only records the message and prints it. The dialog waits for replay_pass, because loading may
// fail before there is a table to draw it on.
void stop_with(const std::string &line1, const std::string &line2)
{
    replay.what = line1;
    replay.then = line2;
    replay.phase = REPLAY_TELL;
    std::printf("REPLAY: %s %s \n", line1.c_str(), line2.c_str());
    std::fflush(stdout);
}

// A message with the close box only; Esc closes it like any dialog.
void open_message(DATAFILE *dat)
{
    FONT *f = game_font(dat);
    int w = 280;
    for (const std::string *s : {&replay.what, &replay.then}) {
        // 20 pixels of margin on each side: a 300-pixel line makes the dialog 340 wide, with its
        // left edge at 400 - 170 = 230.
        const int need = text_length(f, s->c_str()) + 40;
        if (need > w) w = need;
    }
    // Within the plain window's 648 pixels, centred where the other dialogs are.
    if (w > 460) w = 460;
    create_a_form(dat, 400 - w / 2, 240, w, 90);
    if (dialog_record < 1 || !form1) return;
    draw_dialog_title(dat, "Replay");
    textout_ex(form1, f, replay.what.c_str(), 20, 40, BLACK, -1);
    textout_ex(form1, f, replay.then.c_str(), 20, 58, BLACK, -1);
    show_dialog();
}

bool table_free() { return dialog_record < 1 && menu_state.drop_down_open == 0 && global.modal_open == 0; }

// The file's own name: the folders would crowd the message out.
std::string base_name(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

long long (*replay_clock)() = steady_ms;

bool replay_load_text(const std::string &text, const char *name)
{
    // Drops whatever an earlier replay left, so the move index and phase start afresh.
    replay = Replay{};
    std::string error;
    if (!model::read_game_text(text, replay.number, replay.moves, error)) {
        stop_with(base_name(name) + " holds no game to replay:", error + ".");
        return false;
    }
    replay.phase = REPLAY_DEAL;
    return true;
}

bool replay_load(const char *path)
{
    FILE *f = std::fopen(path, "rb");
    std::string text;
    bool ok = f != nullptr;
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < MAX_FILE_BYTES) text.append(buf, n);
        // Reading stops once the limit is reached, so a file of exactly 1 MiB is refused as well.
        ok = !std::ferror(f) && text.size() < MAX_FILE_BYTES;
        std::fclose(f);
    }
    if (!ok) {
        replay = Replay{};
        stop_with("Could not read " + base_name(path) + ".", "The game starts as usual.");
        return false;
    }
    return replay_load_text(text, path);
}

bool replay_running() { return replay.phase == REPLAY_DEAL || replay.phase == REPLAY_MOVES; }

void replay_pass(DATAFILE *dat)
{
    // An open menu or dialog holds the replay where it is; the phase and the next move are kept
    // until it closes.
    if (replay.phase == REPLAY_NONE || !table_free()) return;
    if (replay.phase == REPLAY_TELL) {
        // Cleared before the dialog opens, so the message is shown once.
        replay.phase = REPLAY_NONE;
        open_message(dat);
        return;
    }
    const long long now = replay_clock();
    if (replay.phase == REPLAY_DEAL) {
        deal_new_table(dat, replay.number);
        show_restart = 1;
        replay.phase = REPLAY_MOVES;
        replay.last = now;
        return;
    }
    if (now - replay.last < REPLAY_STEP_MS) return;
    // A game played with the finish off may hold moves the finish made here.
    if (replay.next >= replay.moves.size() || model::is_won(current_table())) {
        replay.phase = REPLAY_NONE;
        return;
    }
    const model::NotedMove &m = replay.moves[replay.next];
    const std::string name = model::notation(m);
    // Goes the way of a typed move, using the first two characters of the notation as the keys.
    if (!play_typed_move(dat, name[0], name[1])) {
        // Whatever the failed move left selected goes back to normal.
        typed_move_key(dat, KEY_ESC << 8);
        char line[96];
        // next counts from 0, so the first move is reported as Move 1.
        std::snprintf(line, sizeof line, "Move %zu, %s, is not legal here:", replay.next + 1, name.c_str());
        stop_with(line, "the replay stops.");
        return;
    }
    replay.next++;
    // Read again because playing the move may itself take time; the 300 ms pause starts when it is
    // done.
    replay.last = replay_clock();
    if (replay.next >= replay.moves.size()) replay.phase = REPLAY_NONE;
}
