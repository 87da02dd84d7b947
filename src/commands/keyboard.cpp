#include "commands/keyboard.h"

#include "commands/commands.h"
#include "commands/controls.h"
#include "commands/hint.h"
#include "commands/select_game.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/hover.h"
#include "ui/menus.h"
#include "ui/typed_moves.h"

int caret_position = 0;

const NumberBox SPEED_BOX = {155, 77, 155, 78, 90, 1, 154, 77, 195, 91, 200};
const NumberBox GAME_NUMBER_BOX = {89, 90, 91, 90, 107, 2, 88, 89, 138, 108, 32000};

namespace {

const int BLACK = 0;
// The font's digits are 8 pixels wide.
const int DIGIT_W = 8;

const int ESC = (KEY_ESC << 8) | 27;
const int ALT_G = KEY_G << 8;
const int ALT_H = KEY_H << 8;
const int ALT_X = KEY_X << 8;
const int CTRL_Y = (KEY_Y << 8) | 25;
const int CTRL_Z = (KEY_Z << 8) | 26;

const int GAME_TITLE = 0, HELP_TITLE = 1;
const int FIRST_GAME_ITEM = ID_NEW_GAME_ITEM, FIRST_HELP_ITEM = ID_HELP_ITEM;
const int GAME_ITEMS = GAME_ITEM_COUNT, HELP_ITEMS = HELP_ITEM_COUNT;

bool dialog_open() { return dialog_record >= 1; }

int scancode_of(int k) { return k >> 8; }
int char_of(int k) { return k & 0xFF; }

// 1. The function keys and Alt+X, only over the bare table.
void shortcuts(int k)
{
    if (any_menu_open() || dialog_open()) return;
    if (k == ALT_X) {
        raise_command(CMD_EXIT);
        return;
    }
    if (scancode_of(k) == KEY_H && (char_of(k) == 'h' || char_of(k) == 'H')) raise_command(CMD_HINT);
    if (k == CTRL_Z && show_undo == 1) raise_command(CMD_UNDO);
    if ((k == CTRL_Y || k == SHIFT_F10) && show_redo == 1) raise_command(CMD_REDO);
    if (char_of(k) != 0) return;
    switch (scancode_of(k)) {
    case KEY_F1: raise_command(CMD_HELP); break;
    case KEY_F2: raise_command(CMD_NEW_GAME); break;
    case KEY_F3: raise_command(CMD_SELECT_GAME); break;
    case KEY_F4: raise_command(CMD_STATISTICS); break;
    case KEY_F5: raise_command(CMD_OPTIONS); break;
    case KEY_F6: raise_command(CMD_NEXT_UNWON); break;
    case KEY_F10:
        if (show_undo == 1) raise_command(CMD_UNDO);
        break;
    default: break;
    }
}

// List position of the first item of a menu's drop-down, or 0.
int first_item_position(int first_id)
{
    for (int p = 3; p < active_number; p++)
        if (form[activeform[p]].id == first_id) return p;
    return 0;
}

// A title that kept the hover frame when the other menu opens from the
// keyboard loses it, or it could never be hovered again.
void drop_stale_title_hover(int opening)
{
    int other = 1 - opening;
    if (hovered_widget != other || form[other].state != 0) return;
    Widget &t = form[other];
    paint_face_to_screen(t.x, t.y, t.x + t.w, t.y + t.h, BEVEL_FLAT);
    t.hover = 1;
}

// 3 and 4. Alt+G and Alt+H: open a menu, closing the other first, with its
// first item highlighted.
void open_menu_from_keyboard(DATAFILE *dat, int title)
{
    int other = 1 - title;
    if (menu_open(other)) {
        // Closing normally asks for a hover pass; the keyboard menu must not
        // have its highlight moved by where the pointer happens to stand.
        int keep = do_mouse_over;
        close_menu(dat, other);
        do_mouse_over = keep;
        form[title].state = 1;
        form[title].hover = 0;
    } else {
        drop_stale_title_hover(title);
    }

    open_drop_down(dat, title);

    int first = first_item_position(title == GAME_TITLE ? FIRST_GAME_ITEM : FIRST_HELP_ITEM);
    if (first > 0) {
        form[activeform[first]].highlighted = 1;
        draw_submenu(dat, first);
    }
}

// 5. Down and Up, stepping over disabled items (Undo and Redo may both be);
// no wrapping.
void walk_menu(DATAFILE *dat, int step)
{
    bool game = menu_open(GAME_TITLE);
    int first = first_item_position(game ? FIRST_GAME_ITEM : FIRST_HELP_ITEM);
    if (first == 0) return;
    int last = first + (game ? GAME_ITEMS : HELP_ITEMS) - 1;
    int at = menu_state.highlighted_position;
    int next;
    if (at < first || at > last) {
        // Nothing highlighted yet (the menu was opened by the mouse): start
        // at the top.
        next = first;
    } else {
        next = at + step;
        while (next >= first && next <= last && form[activeform[next]].hover != 1) next += step;
        if (next < first || next > last) return;
    }
    form[activeform[next]].highlighted = 1;
    draw_submenu(dat, next);
}

// 6. Enter chooses the highlighted item.
void choose_highlighted()
{
    if (menu_state.highlighted_position < 3 || menu_state.highlighted_position >= active_number) return;
    const Widget &it = form[activeform[menu_state.highlighted_position]];
    if (it.kind != KIND_MENU_ITEM || it.highlighted != 1) return;
    Command help = command_of_item(HELP_TITLE, it.id), game = command_of_item(GAME_TITLE, it.id);
    if (menu_open(HELP_TITLE) && help != NO_COMMAND)
        raise_command(help);
    else if (menu_open(GAME_TITLE) && game != NO_COMMAND)
        raise_command(game);
}

// 7. The underlined letters; true when the key chose a command.
bool menu_letter(int k)
{
    struct Letter {
        int scancode;
        char ch;
        int title;
        Command command;
    };
    static const Letter letters[] = {
        {KEY_N, 'n', GAME_TITLE, CMD_NEW_GAME},     {KEY_S, 's', GAME_TITLE, CMD_SELECT_GAME},
        {KEY_W, 'w', GAME_TITLE, CMD_NEXT_UNWON},   {KEY_C, 'c', GAME_TITLE, CMD_COPY_MOVES},
        {KEY_R, 'r', GAME_TITLE, CMD_RESTART},      {KEY_T, 't', GAME_TITLE, CMD_STATISTICS},
        {KEY_O, 'o', GAME_TITLE, CMD_OPTIONS},      {KEY_U, 'u', GAME_TITLE, CMD_UNDO},
        {KEY_D, 'd', GAME_TITLE, CMD_REDO},         {KEY_H, 'h', GAME_TITLE, CMD_HINT},
        {KEY_X, 'x', GAME_TITLE, CMD_EXIT},         {KEY_H, 'h', HELP_TITLE, CMD_HELP},
        {KEY_C, 'c', HELP_TITLE, CMD_CREDITS},      {KEY_A, 'a', HELP_TITLE, CMD_ABOUT},
        {KEY_B, 'b', HELP_TITLE, CMD_ABOUT_AUTHOR},
    };
    for (const Letter &l : letters) {
        if (k != ((l.scancode << 8) | l.ch) || !menu_open(l.title)) continue;
        if (l.command == CMD_RESTART && show_restart != 1) return false;
        if (l.command == CMD_UNDO && show_undo != 1) return false;
        if (l.command == CMD_REDO && show_redo != 1) return false;
        raise_command(l.command);
        return true;
    }
    return false;
}

// 8. Esc closes the dialog (as No, for the quit confirmation) and the menu.
void escape(DATAFILE *dat)
{
    if (dialog_record > 0) close_dialog_as_no(dat);
    if (any_menu_open()) close_open_menu(dat);
}

// The box's rectangle from the dialog picture to the screen, under the pointer.
void refresh_box(const Widget &r)
{
    const Widget &d = form[dialog_record];
    int bx = r.x - d.x, by = r.y - d.y, w = r.w + 1, h = r.h + 1;
    blit(form1, dblbuffer, bx, by, r.x, r.y, w, h);
    pointer_on(dblbuffer, r.x, r.y, w, h);
    blit(dblbuffer, screen, r.x, r.y, r.x, r.y, w, h);
}

// 9. Digits and Backspace in the live number box.
void text_entry(DATAFILE *dat, int k)
{
    if (!dialog_open() || !form1) return;
    const DialogTable *table = dialog_table(global.dialog_kind);
    const DialogControl *field = table ? control_with_key(*table, CONTROL_KEY_DIGITS) : nullptr;
    if (!field) return;
    const NumberBox &box = *field->box;
    int &value = *field->number;
    FONT *f = game_font(dat);

    int d = char_of(k) - '0';
    if (d >= 0 && d <= 9) {
        long long typed = static_cast<long long>(value) * 10 + d;
        if (typed > 0 && typed <= box.limit) {
            draw_caret(box, caret_position, colour[COLOUR_WHITE]);
            value = static_cast<int>(typed);
            // The old digits are a prefix of the new value: no wipe needed.
            textprintf_ex(form1, f, box.text_x, box.text_y, BLACK, -1, "%d", value);
            caret_position++;
            draw_caret(box, caret_position, BLACK);
        }
    } else if (k == ((KEY_BACKSPACE << 8) | 8) && value > 0) {
        rectfill(form1, box.fill_x1, box.fill_y1, box.fill_x2, box.fill_y2, colour[COLOUR_WHITE]);
        value /= 10;
        if (value != 0) textprintf_ex(form1, f, box.text_x, box.text_y, BLACK, -1, "%d", value);
        caret_position--;
        draw_caret(box, caret_position, BLACK);
    }
    refresh_box(control_record(static_cast<int>(field - table->controls)));
    if (global.dialog_kind == DIALOG_SELECT_GAME) show_typed_deal_record(dat);
}

}  // namespace

void draw_caret(const NumberBox &box, int digits, int c)
{
    if (!form1) return;
    int x = box.caret_x + DIGIT_W * digits;
    rectfill(form1, x, box.caret_y1, x + box.caret_w - 1, box.caret_y2, c);
}

int digit_count(int value)
{
    int n = 0;
    for (; value > 0; value /= 10) n++;
    return n;
}

void hotkeys(DATAFILE *dat, int k)
{
    // Any key but H lets a hint go before it acts; Esc lets its card go too.
    if (hint_shown() && scancode_of(k) != KEY_H) hint_let_go(dat, k == ESC && !any_menu_open() && !dialog_open());
    if (typed_move_key(dat, k)) return;
    shortcuts(k);

    if (any_menu_open()) {
        if (scancode_of(k) == KEY_LEFT)
            k = ALT_G;
        else if (scancode_of(k) == KEY_RIGHT)
            k = ALT_H;
    }

    if (k == ALT_G && !menu_open(GAME_TITLE) && !dialog_open()) open_menu_from_keyboard(dat, GAME_TITLE);
    if (k == ALT_H && !menu_open(HELP_TITLE) && !dialog_open()) open_menu_from_keyboard(dat, HELP_TITLE);

    if (any_menu_open()) {
        if (scancode_of(k) == KEY_DOWN)
            walk_menu(dat, 1);
        else if (scancode_of(k) == KEY_UP)
            walk_menu(dat, -1);
    }

    if (k == ((KEY_ENTER << 8) | 13) && any_menu_open()) {
        choose_highlighted();
        k = ESC;
    }

    if (menu_letter(k)) k = ESC;

    if (k == ESC) escape(dat);

    text_entry(dat, k);
}
