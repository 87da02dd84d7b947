#include "commands/commands.h"
#include "commands/copy_moves.h"
#include "commands/dead_end.h"
#include "commands/hint.h"

#include <cstdlib>

#include "commands/info_dialogs.h"
#include "commands/keyboard.h"
#include "commands/options.h"
#include "commands/select_game.h"
#include "commands/statistics.h"
#include "game/cards.h"
#include "game/current_game.h"
#include "game/move_log.h"
#include "game/results.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/cells.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/deal_record.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/capacity.h"
#include "ui/dialog.h"
#include "ui/hover.h"
#include "ui/undo.h"

namespace {

const int BLACK = 0;

bool game_running() { return current_table().cards_left != 0; }
bool dialog_open() { return dialog_record >= 1; }

// Lowers a raised flag and says whether it was raised.
bool take(Command c)
{
    if (command_pending[c] != 1) return false;
    command_pending[c] = 0;
    return true;
}

void yes(DATAFILE *dat, const DialogControl &) { quit_confirmation_yes(dat); }
void no(DATAFILE *dat, const DialogControl &) { close_dialog_as_no(dat); }

const DialogControl CONTROLS[] = {
    push_button(QUIT_YES, 80, 70, 75, 25, "Yes", 106, 75, yes),
    push_button(QUIT_NO, 165, 70, 75, 25, "No", 194, 75, no),
};

void open_quit_confirmation(DATAFILE *dat)
{
    create_a_form(dat, 240, 190, 320, 110);
    if (!dialog_open()) return;
    draw_dialog_title(dat, "Tarnivelo");
    FONT *f = game_font(dat);
    textout_ex(form1, f, "Are you sure you want to quit this game ?", 20, 40, BLACK, -1);
    add_dialog_controls(f, QUIT_CONTROLS);
    show_dialog();
    global.dialog_kind = DIALOG_QUIT;
}

void new_game(DATAFILE *dat)
{
    if (game_running()) {
        raise_quit_confirmation(QUIT_THEN_NEW_DEAL);
        return;
    }
    game_number = rand() % 32000;
    deal_new_table(dat, game_number);
    titles_take_hover_again();
    show_restart = 1;
}

void select_game(DATAFILE *dat)
{
    if (game_running() && global.game_state == GAME_PLAYING && !(quit_follow_up & QUIT_THEN_SELECT_GAME))
        raise_quit_confirmation(QUIT_THEN_SELECT_GAME);
    if (global.game_state == GAME_NONE) {
        typed_game_number = 0;
        caret_position = 0;
        open_select_game(dat);
        if (dialog_open()) {
            global.game_state = GAME_PLAYING;
            global.dialog_kind = DIALOG_SELECT_GAME;
        }
    }
}

void restart_game(DATAFILE *dat)
{
    global.dialog_kind = DIALOG_RESTART_EMPTY;
    if (game_running()) {
        raise_quit_confirmation(QUIT_THEN_RESTART);
    } else {
        deal_new_table(dat, game_number);
    }
}

// The lowest deal never won, after the usual question when a game is running.
void next_unwon_deal(DATAFILE *dat)
{
    if (lowest_deal_not_won() == 0) return;  // every deal won: nothing left to deal
    if (game_running()) {
        raise_quit_confirmation(QUIT_THEN_NEXT_UNWON);
    } else {
        deal_new_table(dat, lowest_deal_not_won());
        show_restart = 1;
    }
}

void exit_game()
{
    if (!game_running()) {
        EXIT_PROGRAM = 1;
    } else {
        raise_quit_confirmation(QUIT_THEN_EXIT);
    }
}

// A dialog command: nothing while another dialog is open. DIALOG_NONE: the
// dialog has no kind of its own and leaves the kind as it was.
void open_if_free(DATAFILE *dat, void (*open)(DATAFILE *), DialogKind kind)
{
    if (dialog_open()) return;
    open(dat);
    if (kind != DIALOG_NONE && dialog_open()) global.dialog_kind = kind;
}

}  // namespace

const DialogTable QUIT_CONTROLS = {CONTROLS, static_cast<int>(sizeof CONTROLS / sizeof CONTROLS[0])};

void run_pending_commands(DATAFILE *dat)
{
    // The fixed order of one pass. Exit, Restart, Select Game and New Game
    // ask for the quit confirmation during a game by raising
    // CMD_CONFIRM_QUIT with what its Yes goes on to (quit_follow_up), which
    // is why the confirmation comes after them: it opens in the same pass,
    // once, however many of them asked. None of them acts over an open
    // dialog: only one dialog at a time, and its answer must not change
    // meaning.
    if (take(CMD_EXIT) && !dialog_open()) exit_game();
    if (take(CMD_RESTART) && !dialog_open()) restart_game(dat);
    if (take(CMD_SELECT_GAME) && !dialog_open()) select_game(dat);
    if (take(CMD_NEXT_UNWON) && !dialog_open()) next_unwon_deal(dat);
    if (take(CMD_NEW_GAME) && !dialog_open()) new_game(dat);
    if (take(CMD_CONFIRM_QUIT) && !dialog_open()) open_quit_confirmation(dat);
    if (take(CMD_STATISTICS)) open_if_free(dat, open_statistics, DIALOG_STATISTICS);
    if (take(CMD_OPTIONS)) open_if_free(dat, open_options, DIALOG_OPTIONS);
    if (take(CMD_UNDO) && !dialog_open()) {
        hint_let_go(dat, false);
        undo_last_move(dat);
    }
    if (take(CMD_REDO) && !dialog_open()) {
        hint_let_go(dat, false);
        redo_next_move(dat);
    }
    if (take(CMD_HINT) && !dialog_open()) hint_command(dat);
    if (take(CMD_COPY_MOVES) && !dialog_open()) copy_moves();
    if (take(CMD_HELP)) open_if_free(dat, open_help, DIALOG_NONE);
    if (take(CMD_CREDITS)) open_if_free(dat, open_credits, DIALOG_NONE);
    if (take(CMD_ABOUT)) open_if_free(dat, open_about, DIALOG_NONE);
    if (take(CMD_ABOUT_AUTHOR)) open_if_free(dat, open_about_author, DIALOG_NONE);
    any_command_pending = 0;
}

void reset_for_new_deal(DATAFILE *dat)
{
    global.peek_active = 0;
    global.selected_widget = 0;
    global.card_selected = 0;
    global.game_state = GAME_PLAYING;
    setastat.game_closed = 0;
    save_settings();
    global.king_tracking = 1;
    flag.recalc_targets = 0;
    flag.cursor_shape = CURSOR_ARROW;
    flag.drop_cursor_armed = 0;
    flag.click_selects = 1;
    clear_target_cells();
    undo_forget();  // a new game: nothing of the old one can come back
    hint_forget();
    clear_cells();
    draw_freecell(dat);
    place_cells();
}

void deal_new_table(DATAFILE *dat, int number)
{
    init_screen(dat);
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    reset_for_new_deal(dat);
    // The two deal options deal alike.
    if (setastat.opt_ms_deals == 1 || setastat.opt_alrand_deals == 1) deal_table(number);
    global.game_state = GAME_PLAYING;
    game_number = number;
    deal_record_played(number);
    start_move_log(number);
    place_cards(dat);
    restamp_cursor();
    dead_end_new_table();
}

void quit_confirmation_yes(DATAFILE *dat)
{
    remove_dialog(dat);
    if (current_table().cards_left > 0) do_statistics();
    const int then = quit_follow_up;
    if (!(then & QUIT_THEN_SELECT_GAME) && !(then & QUIT_THEN_EXIT)) {
        int number = (then & QUIT_THEN_RESTART) ? game_number : rand() % 32000;
        // Counted just now: a loss leaves the lowest deal not won where it was.
        if ((then & QUIT_THEN_NEXT_UNWON) && lowest_deal_not_won() > 0) number = lowest_deal_not_won();
        quit_follow_up &= ~(QUIT_THEN_RESTART | QUIT_THEN_NEXT_UNWON);
        deal_new_table(dat, number);
    }
    if (then & QUIT_THEN_EXIT) EXIT_PROGRAM = 1;
    if (then & QUIT_THEN_SELECT_GAME) {
        // Select Game waited for this answer: it runs later in this pass.
        quit_follow_up &= ~QUIT_THEN_SELECT_GAME;
        global.game_state = GAME_NONE;
        raise_command(CMD_SELECT_GAME);
    }
}

void close_dialog_as_no(DATAFILE *dat)
{
    remove_dialog(dat);
    global.game_state = current_table().cards_left != 0 ? GAME_PLAYING : GAME_NONE;
    quit_follow_up = 0;
}
