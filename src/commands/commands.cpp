#include "commands/commands.h"

#include "game/cards.h"
#include "game/geometry.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "shell/settings.h"
#include "shell/state.h"

int menus_flag[2][7];
int menu_select_F = 0;
int show_restart = 0;
int show_undo = 0;

void do_submenu_options(DATAFILE *) {}
void deal_new_table(DATAFILE *dat, int number)
{
    init_screen(dat);
    blit(dblbuffer, screen, 0, 0, 0, 0, 800, 600);
    init_freecell(dat);
    if (setastat.opt_ms_deals == 1) ms_deals(number);
    if (setastat.opt_alrand_deals == 1) alrand_deals(number);
    global.game_state = 0;
    game_number = number;
    place_cards(dat);
    restamp_cursor();
}
void quit_confirmation_yes(DATAFILE *) {}
void close_dialog_as_no(DATAFILE *) {}
