#include "commands/dead_end.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "commands/commands.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/solver.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/options_file.h"
#include "state/state.h"
#include "ui/menus.h"
#include "ui/undo.h"

const char *const DEAD_END_TEXT = "No way to win from here";
const char *const LOST_DEAL_TEXT = "This deal cannot be won";
const char *const UNDO_ADVICE_FORMAT = " - Undo %d moves (F10)";
const char *const UNDO_ONE_TEXT = " - Undo 1 move (F10)";
void (*dead_end_answered)() = nullptr;

namespace {

const int UNKNOWN = -1;
const int TEXT_COLOUR = 0;      // black, as the game number beside it
const int NUMBER_GAP = 12;      // between the label's end and the game number
const int NUMBER_OFFSET = 100;  // the game number's left x from the right edge
// Answers kept: the positions of a long game and its undos, with room over.
const size_t KEPT_ANSWERS = 1024;

struct Answer {
    model::Table table;
    int verdict;
    std::vector<model::Move> line;
};

// The one worker: it takes the tables the main loop wants decided, first
// first, and posts each answer to its outbox. The lock is held only to
// hand tables and answers over, never during a search, so the main loop
// can take it without waiting long, and polls with try_lock.
struct Worker {
    std::mutex lock;
    std::condition_variable wake;
    bool quit = false;
    std::vector<model::Table> jobs;
    bool busy = false;
    model::Table running{};
    std::vector<Answer> outbox;
    std::atomic<long> answers_posted{0};  // put in the outbox so far
    long answers_taken = 0;               // by the main loop
    std::atomic<bool> cancel{false};
    std::thread thread;

    void run()
    {
        for (;;) {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [this] { return quit || !jobs.empty(); });
            if (quit) return;
            const model::Table t = jobs.front();
            jobs.erase(jobs.begin());
            running = t;
            busy = true;
            // Under the lock: a new list of jobs raises cancel only after this.
            cancel = false;
            hold.unlock();
            Answer a{t, solver::UNDECIDED, {}};
            a.verdict = solver::decide_with_line(t, DEAD_END_BUDGET, a.line, &cancel).verdict;
            hold.lock();
            busy = false;
            if (!cancel) {
                outbox.push_back(std::move(a));
                answers_posted++;
            }
            hold.unlock();
            if (!cancel && dead_end_answered) dead_end_answered();
        }
    }
};

Worker *worker = nullptr;
bool exit_hook = false;

std::vector<Answer> answers;  // the main loop's own, newest last
bool have_table = false;
model::Table last_table{};
std::vector<model::Table> positions;  // the history's tables, this one first
bool positions_known = false;
std::vector<model::Table> posted;  // the jobs last handed to the worker

std::string note;  // the hint's words, "" for none
std::chrono::steady_clock::time_point note_until;
bool note_timed = false;
bool forced = false;

std::string shown;  // the label on the screen, "" for none
int shown_x = 0, shown_y = 0, shown_w = 0, shown_h = 0;

void start_worker()
{
    if (worker) return;
    worker = new Worker;
    worker->thread = std::thread([] { worker->run(); });
    if (!exit_hook) {
        // A thread still running when the program ends would abort it.
        std::atexit(dead_end_shutdown);
        exit_hook = true;
    }
}

const Answer *answer_for(const model::Table &t)
{
    for (auto a = answers.rbegin(); a != answers.rend(); ++a)
        if (a->table == t) return &*a;
    return nullptr;
}

void keep(Answer a)
{
    if (answer_for(a.table)) return;
    if (answers.size() >= KEPT_ANSWERS) answers.erase(answers.begin());
    answers.push_back(std::move(a));
}

int verdict_of(const model::Table &t)
{
    if (model::is_won(t)) return solver::WINNABLE;
    const Answer *a = answer_for(t);
    return a ? a->verdict : UNKNOWN;
}

// Hands the worker the tables still to decide, most wanted first. A search
// of a table no longer first in line is cancelled; the list replaces the
// one before.
void post(const std::vector<model::Table> &wanted)
{
    std::vector<model::Table> jobs;
    for (const model::Table &t : wanted)
        if (verdict_of(t) == UNKNOWN) jobs.push_back(t);
    if (jobs == posted) return;
    posted = jobs;
    start_worker();
    {
        std::lock_guard<std::mutex> hold(worker->lock);
        if (worker->busy && (jobs.empty() || !(worker->running == jobs.front()))) worker->cancel = true;
        if (worker->busy && !jobs.empty() && worker->running == jobs.front()) jobs.erase(jobs.begin());
        worker->jobs = jobs;
    }
    worker->wake.notify_one();
}

// True when the worker had answers.
bool take_answers()
{
    // Most passes: nothing new, seen without touching the lock.
    if (!worker || worker->answers_posted == worker->answers_taken) return false;
    std::unique_lock<std::mutex> hold(worker->lock, std::try_to_lock);
    if (!hold.owns_lock() || worker->outbox.empty()) return false;
    std::vector<Answer> got;
    got.swap(worker->outbox);
    worker->answers_taken = worker->answers_posted;
    hold.unlock();
    for (Answer &a : got) keep(std::move(a));
    return true;
}

// The latest winnable position in the history, as undos from now; 0 when
// none is; UNKNOWN while a verdict it needs is missing (need names it).
// The history's verdicts run winnable, then lost: a position reached from a
// lost one is lost too. So one step back, the deal, then halving.
int advice(model::Table *need)
{
    const int k = int(positions.size()) - 1;
    auto at = [&](int back) { return verdict_of(positions[size_t(back)]); };
    auto missing = [&](int back) {
        *need = positions[size_t(back)];
        return UNKNOWN;
    };
    if (k <= 0) return 0;
    const int one = at(1);
    if (one == UNKNOWN) return missing(1);
    if (one == solver::WINNABLE) return 1;
    if (one == solver::UNDECIDED) return UNKNOWN;
    const int deal = at(k);
    if (deal == UNKNOWN) return missing(k);
    if (deal == solver::UNWINNABLE) return 0;
    if (deal == solver::UNDECIDED) return UNKNOWN;
    int lost = 1, won = k;  // undos: lost at `lost`, winnable at `won`
    while (won - lost > 1) {
        const int mid = (won + lost) / 2;
        const int v = at(mid);
        if (v == UNKNOWN) return missing(mid);
        if (v == solver::UNDECIDED) return UNKNOWN;
        (v == solver::WINNABLE ? won : lost) = mid;
    }
    return won;
}

int current_advice = UNKNOWN;
// The answer for the table on the screen, looked up once per change: every
// pass asks for it.
int current_verdict = UNKNOWN;
std::vector<model::Move> current_line;

// Works out what the worker should do now and the advice it allows.
void plan()
{
    current_advice = UNKNOWN;
    current_verdict = UNKNOWN;
    current_line.clear();
    if (!have_table) return;
    current_verdict = verdict_of(last_table);
    if (const Answer *a = answer_for(last_table)) current_line = a->line;
    std::vector<model::Table> wanted{last_table};
    if (verdict_of(last_table) == solver::UNWINNABLE) {
        if (!positions_known) {
            positions = undo_positions();
            positions_known = true;
        }
        model::Table need{};
        current_advice = advice(&need);
        if (current_advice == UNKNOWN && !(need == last_table) && verdict_of(need) == UNKNOWN) wanted.push_back(need);
    }
    post(wanted);
}

std::string wanted_label()
{
    if (!note.empty()) return note;
    if (dead_end_verdict() != solver::UNWINNABLE || current_table().cards_left <= 0) return "";
    if (option_value(OPTION_WARN_UNWINNABLE) == 0 && !forced) return "";
    return dead_end_text(current_advice);
}

// The label's text right-aligned in its area, on the menu bar's face, put
// up with the pointer kept whole wherever it stands over it.
void draw_label(DATAFILE *dat, const std::string &text)
{
    int x, y, w, h;
    dead_end_area(dat, &x, &y, &w, &h);
    if (!shown.empty()) {
        // Cleared where it was drawn, even if the layout changed since.
        x = std::min(x, shown_x);
        w = std::max(x + w, shown_x + shown_w) - x;
    }
    FONT *f = game_font(dat);
    pointer_off(dblbuffer, x, y, w, h);
    rectfill(dblbuffer, x, y, x + w - 1, y + h - 1, colour[COLOUR_FACE]);
    if (!text.empty()) textout_ex(dblbuffer, f, text.c_str(), x + w - text_length(f, text.c_str()), y, TEXT_COLOUR, -1);
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
    shown = text;
    shown_x = x;
    shown_y = y;
    shown_w = w;
    shown_h = h;
}

}  // namespace

std::string dead_end_text(int moves)
{
    if (moves == 0) return LOST_DEAL_TEXT;
    std::string text = DEAD_END_TEXT;
    if (moves == 1) return text + UNDO_ONE_TEXT;
    if (moves > 1) {
        char advice[64];
        std::snprintf(advice, sizeof advice, UNDO_ADVICE_FORMAT, moves);
        text += advice;
    }
    return text;
}

void dead_end_area(DATAFILE *dat, int *x, int *y, int *w, int *h)
{
    FONT *f = game_font(dat);
    // The widest advice a game could need.
    const std::string longest = dead_end_text(888);
    *w = text_length(f, longest.c_str());
    *h = text_height(f);
    *x = screen_width() - NUMBER_OFFSET - NUMBER_GAP - *w;
    *y = bars_shown() ? screen_layout.main_menu_y + 3 : 3;
}

namespace {

void new_current(const model::Table &t)
{
    // A move along a known winning line: the rest of the line is the
    // answer for the new table, with no search.
    if (have_table) {
        const Answer *old = answer_for(last_table);
        if (old && old->verdict == solver::WINNABLE && !old->line.empty() &&
            model::play(last_table, old->line.front()) == t)
            keep({t, solver::WINNABLE, std::vector<model::Move>(old->line.begin() + 1, old->line.end())});
    }
    last_table = t;
    have_table = true;
    positions_known = false;
    forced = false;
    if (!note_timed) note.clear();
    plan();
}

}  // namespace

void dead_end_new_table()
{
    shown.clear();
    note.clear();
    note_timed = false;
    new_current(current_table());
}

void dead_end_table_changed()
{
    const model::Table &t = current_table();
    if (have_table && t == last_table) return;
    new_current(t);
}

void dead_end_poll(DATAFILE *dat)
{
    if (take_answers()) plan();
    if (note_timed && std::chrono::steady_clock::now() >= note_until) {
        note.clear();
        note_timed = false;
    }
    const std::string want = wanted_label();
    if (want == shown) return;
    // An open drop-down puts back, as it closes, the picture it saved when
    // it opened; the label waits and follows it.
    if (menu_state.drop_down_open != 0) return;
    draw_label(dat, want);
}

void dead_end_shutdown()
{
    if (worker) {
        {
            std::lock_guard<std::mutex> hold(worker->lock);
            worker->quit = true;
            worker->cancel = true;
        }
        worker->wake.notify_one();
        worker->thread.join();
        delete worker;
        worker = nullptr;
    }
    have_table = false;
    answers.clear();
    positions.clear();
    positions_known = false;
    posted.clear();
    current_advice = UNKNOWN;
    current_verdict = UNKNOWN;
    current_line.clear();
    note.clear();
    note_timed = false;
    forced = false;
    shown.clear();
}

int dead_end_verdict() { return have_table ? current_verdict : UNKNOWN; }

const std::vector<model::Move> *dead_end_line()
{
    return have_table && current_verdict == solver::WINNABLE && !current_line.empty() ? &current_line : nullptr;
}

int dead_end_undo_advice() { return dead_end_verdict() == solver::UNWINNABLE ? current_advice : UNKNOWN; }

void dead_end_note(const std::string &text, int ms)
{
    note = text;
    note_timed = ms > 0;
    if (note_timed) note_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

void dead_end_force_warning() { forced = true; }
std::string dead_end_label() { return shown; }
