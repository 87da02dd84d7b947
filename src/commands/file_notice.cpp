/*
 * Opens a waiting file notice as a dialog once nothing else holds the player's attention. The poll
 * takes the text, breaks it into lines with notice_lines, sizes the dialog from their number and
 * draws it all into form1 before show_dialog puts it up. An open dialog keeps dialog_record at 1
 * or more, which holds the next notice back until this one is closed.
 */
#include "commands/file_notice.h"

#include "render/animation.h"
#include "render/bevel.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "render/resources.h"
#include "state/notices.h"
#include "state/options_file.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"
#include "ui/menus.h"

namespace {

const int BLACK = 0;
const char *const CLOSING_HINT = "Esc or the close box: back to the game";

}  // namespace

std::vector<std::string> notice_lines(FONT *f, const std::string &text, int width)
{
    std::vector<std::string> lines;
    std::string line, word;
    // The joined line is measured with its space; when it is too wide, the line so far is stored
    // and the word starts the next. An empty word changes nothing, so a run of spaces counts as
    // one.
    auto put_word = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_length(f, longer.c_str()) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            put_word();
            // A newline ends the line even when it is empty, so a blank line in the text stays
            // blank.
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            }
        } else {
            word += c;
        }
    }
    // The last word has no space after it to flush it.
    put_word();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void file_notice_poll(DATAFILE *dat)
{
    if (!notice_waiting() || dialog_record >= 1 || menu_state.drop_down_open != 0 || lifted_card_widget() >= 0) return;
    std::string text;
    take_notice(text);
    FONT *f = game_font(dat);
    const std::vector<std::string> lines = notice_lines(f, text, NOTICE_W - 2 * NOTICE_TEXT_X);
    // Three lines give 40 + 3 * 17 + 44 = 135: the last line starts at y 74, the separator lies at
    // 97 and 98, and the closing hint at 105.
    const int h = NOTICE_TEXT_Y + (int)lines.size() * NOTICE_LINE_STEP + 44;
    const bool options = text.find(OPTIONS_FILE) != std::string::npos;
    create_a_form(dat, (800 - NOTICE_W) / 2, 150, NOTICE_W, h);
    if (dialog_record < 1 || !form1) return;
    draw_dialog_title(dat, options ? "Options file" : "Statistics file");
    for (size_t i = 0; i < lines.size(); i++)
        textout_ex(form1, f, lines[i].c_str(), NOTICE_TEXT_X, NOTICE_TEXT_Y + (int)i * NOTICE_LINE_STEP, BLACK, -1);
    const int hint_y = h - 30;
    // A separator as the menus draw it: a shadow line over a light one.
    hline(form1, NOTICE_TEXT_X, hint_y - 8, NOTICE_W - NOTICE_TEXT_X, colour[COLOUR_GREY]);
    hline(form1, NOTICE_TEXT_X, hint_y - 7, NOTICE_W - NOTICE_TEXT_X, colour[COLOUR_WHITE]);
    textout_ex(form1, f, CLOSING_HINT, (NOTICE_W - text_length(f, CLOSING_HINT)) / 2, hint_y, BLACK, -1);
    show_dialog();
}
