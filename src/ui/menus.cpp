/*
 * Opens, highlights, switches and closes the two drop-down menus, and turns a click on a
 * highlighted item into a pending command. A request in `menu_state.menu_to_open` makes
 * main_menu_selection list the panel and its items as widgets, keep the table under them in
 * `temp`, and show the panel's picture. While a menu is open, `temp` holds both that picture and
 * the kept table: highlighting repaints from the first, closing or switching puts back the second.
 * The title's `state`, `drop_down_open` and `hovered_widget` have to change together, because the
 * hover and click handlers test them in combination.
 */
#include "ui/menus.h"

#include <iterator>

#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/highlight.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/menu_texts.h"
#include "state/pending_commands.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/hover.h"

MenuState menu_state;

// Sets the numbers alone: no widget record is deleted and nothing is repainted. A panel on the
// screen has to go through close_menu instead.
void reset_menus()
{
    menu_state.menu_to_open = 0;
    menu_state.drop_down_open = 0;
    menu_state.menu_replacing = 0;
    menu_state.highlighted_position = 0;
    menu_state.click_taken_by_menu = 0;
}

bool any_menu_open() { return menu_state.drop_down_open == 1; }
bool menu_open(int title) { return menu_state.drop_down_open == 1 && form[title].state == 1; }

namespace {

// The panel picture starts at temp x 0 and is at most 191 wide, so the kept table at x 500 does
// not touch it.
const int BLACK = 0;
// Where the table under an open panel is kept, without the pointer.
const int STORE_X = 500;

struct ItemLook {
    int id;
    int top;  // panel-relative
    int label_x, label_y;
    const char *shortcut;  // nullptr: none
    int shortcut_x;
    int line_x1, line_x2, line_y;  // underline of the item's letter key
};

// The order counts twice: item_label pairs entry i with text `first_text + i`, and register_menu
// lists the items in this order behind their panel. A new item needs its text at the same place in
// `menus`.
const ItemLook GAME_ITEMS[] = {
    {ID_NEW_GAME_ITEM, 3, 20, 4, "F2", 140, 19, 30, 19},
    {ID_SELECT_GAME_ITEM, 22, 20, 24, "F3", 140, 20, 28, 39},
    {ID_NEXT_UNWON_ITEM, 42, 20, 44, "F6", 140, 69, 79, 59},
    {ID_RESTART_ITEM, 62, 20, 64, nullptr, 0, 19, 30, 79},
    {ID_STATISTICS_ITEM, 89, 20, 91, "F4", 140, 28, 33, 106},
    {ID_OPTIONS_ITEM, 109, 20, 111, "F5", 140, 20, 28, 126},
    {ID_UNDO_ITEM, 136, 20, 138, "F10", 140, 20, 29, 153},
    {ID_REDO_ITEM, 156, 20, 158, "Ctrl+Y", 140, 37, 45, 173},
    {ID_HINT_ITEM, 176, 20, 178, "H", 140, 20, 29, 193},
    {ID_COPY_MOVES_ITEM, 196, 20, 198, nullptr, 0, 20, 28, 213},
    {ID_EXIT_ITEM, 223, 20, 225, nullptr, 0, 29, 34, 240},
};
const ItemLook HELP_ITEMS[] = {
    {ID_HELP_ITEM, 3, 20, 4, "F1", 132, 19, 30, 19},
    {ID_CREDITS_ITEM, 29, 20, 31, nullptr, 0, 20, 29, 46},
    {ID_ABOUT_ITEM, 49, 20, 51, nullptr, 0, 19, 29, 66},
    {ID_ABOUT_AUTHOR_ITEM, 69, 20, 71, nullptr, 0, 30, 36, 86},
};
// What each item raises, by title record.
struct ItemCommand {
    int title;
    int id;
    Command command;
};
// A new item needs a row here as well; without one its click finds NO_COMMAND and leaves the menu
// open.
const ItemCommand ITEM_COMMANDS[] = {
    {0, ID_NEW_GAME_ITEM, CMD_NEW_GAME},
    {0, ID_SELECT_GAME_ITEM, CMD_SELECT_GAME},
    {0, ID_NEXT_UNWON_ITEM, CMD_NEXT_UNWON},
    {0, ID_RESTART_ITEM, CMD_RESTART},
    {0, ID_STATISTICS_ITEM, CMD_STATISTICS},
    {0, ID_OPTIONS_ITEM, CMD_OPTIONS},
    {0, ID_UNDO_ITEM, CMD_UNDO},
    {0, ID_REDO_ITEM, CMD_REDO},
    {0, ID_HINT_ITEM, CMD_HINT},
    {0, ID_COPY_MOVES_ITEM, CMD_COPY_MOVES},
    {0, ID_EXIT_ITEM, CMD_EXIT},
    {1, ID_HELP_ITEM, CMD_HELP},
    {1, ID_CREDITS_ITEM, CMD_CREDITS},
    {1, ID_ABOUT_ITEM, CMD_ABOUT},
    {1, ID_ABOUT_AUTHOR_ITEM, CMD_ABOUT_AUTHOR},
};
// Panel-relative y of the upper, grey line; a white one follows just below. Each pair lies in a
// gap between items: the restart item covers rows 62 to 81, the line stands at 84 and 85, and the
// next item starts at 89.
const int GAME_SEPARATORS[] = {84, 131, 218};
const int HELP_SEPARATORS[] = {24};

struct MenuLook {
    int id;    // title and panel id
    int w, h;  // panel record; the picture is (w + 1) x (h + 1)
    // Items start 6 pixels inside the panel, so 6 + item_w has to stay below w: 6 + 178 = 184 of
    // 190 for Game.
    int item_w;
    const ItemLook *items;
    int item_count;
    int first_text;  // index in `menus` of the first item's label
    const int *separators;
    int separator_count;
    int separator_x2;
};

const MenuLook MENU_LOOKS[2] = {
    {ID_GAME_MENU, 190, 247, 178, GAME_ITEMS, static_cast<int>(std::size(GAME_ITEMS)), MENU_TEXT_GAME + 1,
     GAME_SEPARATORS, static_cast<int>(std::size(GAME_SEPARATORS)), 186},
    {ID_HELP_MENU, 162, 93, 150, HELP_ITEMS, static_cast<int>(std::size(HELP_ITEMS)), MENU_TEXT_HELP + 1,
     HELP_SEPARATORS, static_cast<int>(std::size(HELP_SEPARATORS)), 158},
};

// Menu origin: below the menu bar, which moves up without the title bar.
int origin_x() { return bars_shown() ? 3 : 0; }
int origin_y() { return bars_shown() ? 45 : 18; }

// 0 Game, 1 Help.
int panel_x(int which) { return which == 0 ? origin_x() : 45; }
// Tells the Help items by an id range, so their ids must stay together between ID_HELP_ITEM and
// ID_ABOUT_AUTHOR_ITEM. An id outside it, other than the Help panel's own, counts as Game.
int menu_of_id(int id) { return id == ID_HELP_MENU || (id >= ID_HELP_ITEM && id <= ID_ABOUT_AUTHOR_ITEM) ? 1 : 0; }

// A disabled item is registered with hover 0, which menu_hover_events passes over, and is painted
// in grey and white instead of black.
bool item_enabled(int id)
{
    if (id == ID_RESTART_ITEM) return show_restart == 1;
    if (id == ID_UNDO_ITEM) return show_undo == 1;
    if (id == ID_REDO_ITEM) return show_redo == 1;
    return true;
}

const ItemLook *item_look(int id)
{
    for (const MenuLook &m : MENU_LOOKS)
        for (int i = 0; i < m.item_count; i++)
            if (m.items[i].id == id) return &m.items[i];
    return nullptr;
}

// Finds the text by position: ID_STATISTICS_ITEM is entry 4 of GAME_ITEMS, so its label is
// menus[MENU_TEXT_GAME + 5].
const char *item_label(int id)
{
    const MenuLook &m = MENU_LOOKS[menu_of_id(id)];
    for (int i = 0; i < m.item_count; i++)
        if (m.items[i].id == id) return menus[m.first_text + i];
    return "";
}

// Copies the same rectangle from dblbuffer, so dblbuffer must already hold the finished picture,
// pointer included.
void to_screen(int x, int y, int w, int h) { blit(dblbuffer, screen, x, y, x, y, w, h); }

// A title painted in place under the live pointer.
void paint_title(int t, BevelStyle style)
{
    const Widget &w = form[t];
    paint_face_to_screen(w.x, w.y, w.x + w.w, w.y + w.h, style);
}

// Positions are panel-relative because the picture stands at temp (0, 0). The -1 background leaves
// the bar or panel face visible behind the letters, and the shifts serve the second copy of a
// disabled item.
void draw_item_text(FONT *f, int id, int x_shift, int y_shift, int c)
{
    const ItemLook *it = item_look(id);
    if (!it) return;
    textout_ex(temp, f, item_label(id), it->label_x + x_shift, it->label_y + y_shift, c, -1);
    if (it->shortcut) textout_ex(temp, f, it->shortcut, it->shortcut_x + x_shift, it->label_y + y_shift, c, -1);
    line(temp, it->line_x1 + x_shift, it->line_y + y_shift, it->line_x2 + x_shift, it->line_y + y_shift, c);
}

// Puts the table kept at temp (STORE_X, 0) back under menu `which`.
void restore_stored_table(int which)
{
    const MenuLook &m = MENU_LOOKS[which];
    int px = panel_x(which), py = origin_y();
    // The kept table stands at temp (STORE_X, 0) for the screen's (px, py).
    pointer_on(temp, px, py, m.w + 1, m.h + 1, px - STORE_X, py);
    // This must run before another panel is stored, since both menus keep their table at the same
    // place in temp.
    blit(temp, dblbuffer, STORE_X, 0, px, py, m.w + 1, m.h + 1);
    to_screen(px, py, m.w + 1, m.h + 1);
}

// One record of the menu, panel or item, is enough. main_menu_selection asks this before
// restoring, because without such records the table kept in temp is not one to put back.
bool menu_records_listed(int which)
{
    const MenuLook &m = MENU_LOOKS[which];
    for (int p = 3; p < active_number; p++) {
        int id = form[activeform[p]].id;
        if (id == m.id) return true;
        for (int i = 0; i < m.item_count; i++)
            if (id == m.items[i].id) return true;
    }
    return false;
}

void delete_menu_records(int which)
{
    const MenuLook &m = MENU_LOOKS[which];
    for (int i = 0; i < m.item_count; i++) delete_form(m.items[i].id, -1);
    delete_form(m.id, -1);
}

// The panel is registered before its items, and menu_hover_events relies on that: it looks for
// them at the list positions right after the panel's.
void register_menu(int which)
{
    const MenuLook &m = MENU_LOOKS[which];
    int px = panel_x(which), py = origin_y();
    Widget panel{};
    panel.kind = KIND_TITLE;
    panel.value = GUI_VALUE;
    panel.id = m.id;
    panel.x = px;
    panel.y = py;
    panel.w = m.w;
    panel.h = m.h;
    register_widget(panel, true);
    for (int i = 0; i < m.item_count; i++) {
        Widget item{};
        item.kind = KIND_MENU_ITEM;
        item.value = GUI_VALUE;
        item.id = m.items[i].id;
        item.x = px + 6;
        item.y = py + m.items[i].top;
        item.w = m.item_w;
        item.h = 20;
        item.hover = item_enabled(item.id) ? 1 : 0;
        register_widget(item, true);
    }
}

void paint_panel_picture(DATAFILE *dat, int which)
{
    const MenuLook &m = MENU_LOOKS[which];
    int px = panel_x(which), py = origin_y();
    paint_bevel(temp, px, py, px + m.w, py + m.h, BEVEL_RAISED_BUTTON, BEVEL_SCRATCH);
    FONT *f = game_font(dat);
    for (int i = 0; i < m.item_count; i++) {
        int id = m.items[i].id;
        if (item_enabled(id)) {
            draw_item_text(f, id, 0, 0, BLACK);
        } else {
            // The grey copy goes first and the white one, a pixel right and down, over it.
            draw_item_text(f, id, 0, 0, colour[COLOUR_GREY]);
            draw_item_text(f, id, 1, 1, colour[COLOUR_WHITE]);
        }
    }
    for (int i = 0; i < m.separator_count; i++) {
        int y = m.separators[i];
        line(temp, 3, y, m.separator_x2, y, colour[COLOUR_GREY]);
        line(temp, 3, y + 1, m.separator_x2, y + 1, colour[COLOUR_WHITE]);
    }
}

// The title record (0 or 1) whose menu is open, or -1.
int open_title()
{
    // The test against `widget_count` covers a form with fewer than two records.
    for (int t = 0; t < 2 && t < widget_count; t++)
        if (form[t].state == 1) return t;
    return -1;
}

// Neither inside nor outside: on the edge counts as on the title.
bool on_widget(const Widget &w, int px, int py) { return px >= w.x && px <= w.x + w.w && py >= w.y && py <= w.y + w.h; }

// Both titles change state before the new panel is built, while `drop_down_open` stays 1. From
// Game to Help, `menu_replacing` becomes 1 and `menu_to_open` 2; the value of 0 or more is what
// makes main_menu_selection put back the area under the old panel.
void switch_menus(DATAFILE *dat, int from, int to)
{
    paint_title(from, BEVEL_FLAT_BACK);
    form[from].hover = 1;
    form[from].state = 0;
    form[to].state = 1;
    form[to].hover = 0;
    menu_state.menu_replacing = to == 1 ? 1 : 0;
    paint_title(to, BEVEL_THIN_SUNKEN);
    menu_state.menu_to_open = to + 1;
    main_menu_selection(dat);
    hovered_widget = to;
}

}  // namespace

// Title and id must both match, so a Help item asked for under title 0 gives NO_COMMAND.
Command command_of_item(int title, int id)
{
    for (const ItemCommand &c : ITEM_COMMANDS)
        if (c.title == title && c.id == id) return c.command;
    return NO_COMMAND;
}

// Works as a request: it returns at once unless `menu_to_open` is set, and clears it when the
// panel is up. The order inside is strict: the old panel's area is restored, then the table under
// the new one is kept, then the new panel is drawn over it.
void main_menu_selection(DATAFILE *dat)
{
    if (menu_state.menu_to_open < 1) return;
    int which = menu_state.menu_to_open == 1 ? 0 : 1;
    const MenuLook &m = MENU_LOOKS[which];
    int px = panel_x(which), py = origin_y();
    int pw = m.w + 1, ph = m.h + 1;
    menu_state.highlighted_position = 0;
    // A peek goes first, or the panel would keep the peeked card as the table.
    end_peek(dat);

    // A switch from the other menu: its area comes back first, while the
    // table under it is still the one kept in temp.
    int other = 1 - which;
    if (menu_state.menu_replacing >= 0 && menu_records_listed(other)) {
        restore_stored_table(other);
        delete_menu_records(other);
        menu_state.highlighted_position = 0;
    }
    register_menu(which);

    // The table under the new panel, kept without the pointer.
    blit(dblbuffer, temp, px, py, STORE_X, 0, pw, ph);
    // dblbuffer has the pointer drawn in, so the copy has it too. Left there, it would reappear at
    // its old place when the menu closes.
    pointer_off(temp, px, py, pw, ph, px - STORE_X, py);

    // The panel's picture stands at temp (0, 0) for the screen's (px, py).
    paint_panel_picture(dat, which);
    pointer_on(temp, px, py, pw, ph, px, py);
    blit(temp, dblbuffer, 0, 0, px, py, pw, ph);
    to_screen(px, py, pw, ph);
    menu_state.menu_to_open = 0;
}

// The negative `menu_replacing` says that no other menu is being replaced, so nothing is restored
// from temp before the new panel is stored.
void open_drop_down(DATAFILE *dat, int t)
{
    hovered_widget = t;
    Widget &w = form[t];
    paint_face_to_screen(w.x, w.y, w.x + w.w, w.y + w.h, BEVEL_THIN_SUNKEN);
    w.state = 1;
    menu_state.menu_to_open = t == 0 ? 1 : 2;
    menu_state.menu_replacing = -1;
    menu_state.drop_down_open = 1;
    main_menu_selection(dat);
}

void draw_submenu(DATAFILE *dat, int position)
{
    // The old item is repainted plain and loses its flag before the new one is drawn. The bound
    // guards against a remembered position beyond the present list; the same position again is
    // just repainted.
    if (menu_state.highlighted_position > 0 && menu_state.highlighted_position != position &&
        menu_state.highlighted_position < active_number) {
        form[activeform[menu_state.highlighted_position]].highlighted = 0;
        draw_submenu_pictures(dat, colour[COLOUR_FACE], BLACK, menu_state.highlighted_position);
    }
    draw_submenu_pictures(dat, colour[COLOUR_NAVY], colour[COLOUR_WHITE], position);
    menu_state.highlighted_position = position;
}

void draw_submenu_pictures(DATAFILE *dat, int bar, int text, int position)
{
    if (position < 1 || position >= active_number) return;
    const Widget &it = form[activeform[position]];
    int which = menu_of_id(it.id);
    const MenuLook &m = MENU_LOOKS[which];
    int ox = panel_x(which), oy = origin_y();
    int pw = m.w + 1, ph = m.h + 1;

    // The picture in temp was left with the pointer in it. It comes out before the bar is filled
    // and goes back before the item's rectangle is copied.
    pointer_off(temp, ox, oy, pw, ph, ox, oy);
    // From screen to panel coordinates: with the bars shown the Game panel starts at (3, 45), so
    // the undo item at (9, 181) gives (6, 136). rectfill includes both corners, hence the - 1
    // below.
    int x1 = it.x - ox, y1 = it.y - oy;
    rectfill(temp, x1, y1, x1 + it.w - 1, y1 + it.h - 1, bar);
    draw_item_text(game_font(dat), it.id, 0, 0, text);
    pointer_on(temp, ox, oy, pw, ph, ox, oy);

    blit(temp, dblbuffer, x1, y1, it.x, it.y, it.w, it.h);
    to_screen(it.x, it.y, it.w, it.h);
}

void close_menu(DATAFILE *, int t)
{
    if (t < 0 || t > 1) return;
    Widget &title = form[t];
    int which = title.id == ID_HELP_MENU ? 1 : 0;
    paint_title(t, BEVEL_FLAT_BACK);
    title.hover = 1;
    title.state = 0;

    // The panel shares its title's id. Finding its record shows that a table was kept for this
    // menu, so this search has to come before the records are deleted.
    for (int r = 3; r < widget_count; r++) {
        if (form[r].id == title.id) {
            restore_stored_table(which);
            break;
        }
    }
    delete_menu_records(which);

    menu_state.drop_down_open = 0;
    // Asks for a hover pass without movement. With the title's hover at 1 and `hovered_widget` at
    // -1, a pointer resting on a title can then gain the frame again.
    do_mouse_over = 1;
    menu_state.menu_replacing = -1;
    hovered_widget = -1;
}

void close_open_menu(DATAFILE *dat)
{
    if (menu_state.drop_down_open != 1) return;
    int t = open_title();
    if (t >= 0) close_menu(dat, t);
    // Cleared here too, for the case that the flag was set but neither title was in state 1.
    menu_state.drop_down_open = 0;
}

void menu_hover_events(DATAFILE *dat)
{
    if (menu_state.drop_down_open != 1 || hovered_widget < 0 || hovered_widget > 1 || form[hovered_widget].state != 1)
        return;
    int sx = mouse1.saved_x, sy = mouse1.saved_y;
    int open_id = form[hovered_widget].id;
    int count = MENU_LOOKS[open_id == ID_GAME_MENU ? 0 : 1].item_count;

    for (int p = 3; p < active_number; p++) {
        const Widget &panel = form[activeform[p]];
        if (panel.id != open_id || !inside_widget(panel, sx, sy)) continue;
        bool highlighted = false;
        // The panel's items fill the next `count` positions: a Game panel at position 20 has its
        // 11 items at 21 to 31.
        for (int q = p + 1; q <= p + count && q < active_number; q++) {
            Widget &it = form[activeform[q]];
            // An item already highlighted is not drawn again. Over a separator no item matches, so
            // the last highlight stays.
            if (it.kind == KIND_MENU_ITEM && inside_widget(it, sx, sy) && it.highlighted == 0 && it.hover == 1) {
                it.highlighted = 1;
                draw_submenu(dat, q);
                highlighted = true;
            }
        }
        if (highlighted) break;
    }

    if (hovered_widget == 0 && inside_widget(form[1], sx, sy))
        switch_menus(dat, 0, 1);
    else if (hovered_widget == 1 && inside_widget(form[0], sx, sy))
        switch_menus(dat, 1, 0);
}

void menu_click_events(DATAFILE *dat)
{
    // Cleared on each call, so an item chosen by an earlier click does not hide this one from the
    // card logic.
    menu_state.click_taken_by_menu = 0;
    int px = mouse1.x, py = mouse1.y;

    if (bars_shown() && global.modal_open == 0 && widget_count > 2 && inside_widget(form[2], px, py)) {
        // The press is recorded and painted here, and the function carries on with the menu part.
        form[2].state = 1;
        int w = screen_width();
        paint_face_to_screen(w - 27, 6, w - 7, 24, BEVEL_PRESSED);
    }

    if (hovered_widget < 0 || hovered_widget > 1) return;
    int t = hovered_widget;
    Widget &title = form[t];

    if (title.state == 0) {
        // A stale hover record (New Game leaves one) must not open a menu
        // from a click elsewhere, and no menu opens over a dialog.
        if (global.modal_open != 0 || !on_widget(title, px, py)) return;
        paint_title(t, BEVEL_THIN_SUNKEN);
        title.state = 1;
        menu_state.menu_to_open = title.id == ID_GAME_MENU ? 1 : 2;
        menu_state.drop_down_open = 1;
        menu_state.menu_replacing = -1;
        main_menu_selection(dat);
    }
    // A click that has just opened the menu goes on from here with state 1. The title test in the
    // loop below then counts it as on the menu, so the panel is not closed at once.
    if (title.state != 1) return;

    bool on_menu = false;
    for (int p = 3; p < active_number; p++) {
        const Widget &w = form[activeform[p]];
        if (inside_widget(w, px, py) || (w.id == title.id && inside_widget(title, px, py))) {
            on_menu = true;
            break;
        }
    }
    if (!on_menu) {
        close_menu(dat, t);
        return;
    }

    // The search starts at the highlighted item itself: position 25 looks at 25 to 31. The flag
    // and the pointer must both agree, so a click on a disabled item raises nothing and leaves the
    // menu open.
    int first = menu_state.highlighted_position < 1 ? 1 : menu_state.highlighted_position;
    for (int p = first; p <= menu_state.highlighted_position + 6 && p < active_number; p++) {
        const Widget &it = form[activeform[p]];
        if (it.kind != KIND_MENU_ITEM || it.highlighted != 1 || !inside_widget(it, px, py)) continue;
        // Read before close_menu, which deletes the record `it` refers to.
        Command c = command_of_item(form[1].state == 1 ? 1 : 0, it.id);
        if (c == NO_COMMAND) return;
        raise_command(c);
        close_menu(dat, t);
        menu_state.click_taken_by_menu = 1;
        return;
    }
}
