#include "commands/dead_end.h"

#include <atomic>
#include <condition_variable>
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

const char *const DEAD_END_TEXT = "No way to win from here";
const char *const DEAD_END_UNDO_TEXT = " - Undo with F10";
void (*dead_end_answered)() = nullptr;

namespace {

const int UNKNOWN = -1;
const int TEXT_COLOUR = 0;      // black, as the game number beside it
const int NUMBER_GAP = 12;      // between the label's end and the game number
const int NUMBER_OFFSET = 100;  // the game number's left x from the right edge

// The one worker: fed the latest table, it answers with the table's
// generation and verdict packed into one atomic, so the main loop can read
// the answer without ever taking a lock.
struct Worker {
    std::mutex lock;
    std::condition_variable wake;
    bool quit = false;
    bool has_job = false;
    model::Table job{};
    long job_generation = 0;
    std::atomic<bool> cancel{false};
    std::atomic<long> answer{0};  // generation * 4 + verdict
    std::thread thread;

    void run()
    {
        for (;;) {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [this] { return quit || has_job; });
            if (quit) return;
            const model::Table t = job;
            const long asked = job_generation;
            has_job = false;
            // Under the lock: a newer table raises cancel only after this.
            cancel = false;
            hold.unlock();
            const solver::Decision d = solver::decide(t, DEAD_END_BUDGET, &cancel);
            if (!cancel) {
                answer = asked * 4 + d.verdict;
                if (dead_end_answered) dead_end_answered();
            }
        }
    }
};

Worker *worker = nullptr;
bool exit_hook = false;

long generation = 0;  // of the table now on the screen
model::Table last_table{};
bool have_table = false;
int verdict = UNKNOWN;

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

void submit(const model::Table &t)
{
    last_table = t;
    have_table = true;
    verdict = UNKNOWN;
    generation++;
    if (model::is_won(t)) {
        verdict = solver::WINNABLE;
        if (worker) worker->cancel = true;
        return;
    }
    start_worker();
    {
        std::lock_guard<std::mutex> hold(worker->lock);
        worker->job = t;
        worker->job_generation = generation;
        worker->has_job = true;
        worker->cancel = true;
    }
    worker->wake.notify_one();
}

std::string wanted_label()
{
    if (verdict != solver::UNWINNABLE || current_table().cards_left <= 0) return "";
    if (option_value(OPTION_WARN_UNWINNABLE) == 0) return "";
    std::string text = DEAD_END_TEXT;
    if (show_undo == 1) text += DEAD_END_UNDO_TEXT;
    return text;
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

void dead_end_area(DATAFILE *dat, int *x, int *y, int *w, int *h)
{
    FONT *f = game_font(dat);
    const std::string longest = std::string(DEAD_END_TEXT) + DEAD_END_UNDO_TEXT;
    *w = text_length(f, longest.c_str());
    *h = text_height(f);
    *x = screen_width() - NUMBER_OFFSET - NUMBER_GAP - *w;
    *y = bars_shown() ? main_menu_y + 3 : 3;
}

void dead_end_new_table()
{
    shown.clear();
    submit(current_table());
}

void dead_end_table_changed()
{
    const model::Table &t = current_table();
    if (have_table && t == last_table) return;
    submit(t);
}

void dead_end_poll(DATAFILE *dat)
{
    if (worker && verdict == UNKNOWN) {
        const long a = worker->answer;
        if (a / 4 == generation) verdict = int(a % 4);
    }
    const std::string want = wanted_label();
    if (want == shown) return;
    // An open drop-down puts back, as it closes, the picture it saved when
    // it opened; the label waits and follows it.
    if (main_menu_sel_f != 0) return;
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
    generation = 0;
    have_table = false;
    verdict = UNKNOWN;
    shown.clear();
}

int dead_end_verdict() { return verdict; }
std::string dead_end_label() { return shown; }
