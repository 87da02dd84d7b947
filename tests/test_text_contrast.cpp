// Every text the game prints on a dialog's grey face or on the menu bar reads
// at least 3 : 1 against what lies around it, measured on the drawn pixels.
// Greyed, engraved labels are left out: they show a choice that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "contrast_checks.h"
#include "harness.h"
#include "render/bitmaps.h"
#include "render/frame.h"
#include "shell/datafile.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

// Opens each dialog of a table through its command and measures the listed texts on form1, then
// does the same for the menu titles on dblbuffer. A Printed entry gives the place, wording and
// weight of one text, and a DialogTexts entry gathers those of one dialog with the command that
// opens it. Each table entry becomes a test case of its own with a fresh boot. The coordinates
// must match where the game prints, since the ink is looked for exactly there.
struct Printed {
    int x, y;
    const char *text;
    bool bold;
};

struct DialogTexts {
    const char *name;
    Command command;  // opens it
    bool game_first;  // New Game asks its confirmation only over a running game
    std::vector<Printed> texts;
};

// The test framework uses this to name a parameter in its messages; without it the struct would
// appear as raw bytes. It has to stay in the namespace of DialogTexts to be found.
std::ostream &operator<<(std::ostream &o, const DialogTexts &d) { return o << d.name; }

// Labels followed by a changing number, such as "Deals won:", are listed without it, so the entry
// holds for whatever is in the record.
const DialogTexts DIALOGS[] = {
    {"Options",
     CMD_OPTIONS,
     false,
     {{7, 3, "Options", true},
      {135, 57, "speed(1-200):", false},
      {37, 36, "MS Freecell Deals", false},
      {37, 62, "Alrand Deals", false},
      {37, 94, "Animation(card movement)", false},
      {37, 114, "Full screen mode*", false},
      {37, 134, "Show title/status bar**", false},
      {37, 154, "Warn when the game cannot be won", false},
      {37, 174, "Finish the game by itself", false},
      {15, 194, "Zoom*", false},
      {84, 194, "Auto", false},
      {144, 194, "1x", false},
      {204, 194, "1.5x", false},
      {264, 194, "2x", false},
      {84, 214, "2.5x", false},
      {144, 214, "3x", false},
      {204, 214, "3.5x", false},
      {264, 214, "4x", false},
      {27, 237, "restart program to see effect", false},
      {27, 253, "start new game to see effect", false}}},
    {"Statistics",
     CMD_STATISTICS,
     false,
     {{7, 3, "Statistics", true},
      {20, 36, "This session", false},
      {77, 53, "won:", false},
      {77, 71, "lost:", false},
      {20, 110, "Total", false},
      {20, 185, "Streaks", false},
      {77, 239, "current:", false},
      {20, 263, "Deals won:", false},
      {20, 280, "Lowest deal not won:", false},
      {130, 308, "OK", false}}},
    {"Select Game",
     CMD_SELECT_GAME,
     false,
     {{7, 3, "Select Game", true},
      {40, 40, "Select a game number", false},
      {65, 56, "from 1 to 32000", false},
      {67, 130, "OK", false},
      {132, 130, "Cancel", false}}},
    {"quit confirmation",
     CMD_NEW_GAME,
     true,
     {{7, 3, "Tarnivelo", true},
      {20, 40, "Are you sure you want to quit this game ?", false},
      {106, 75, "Yes", false},
      {194, 75, "No", false}}},
};

class DialogTextContrast : public ::testing::TestWithParam<DialogTexts> {};

TEST_P(DialogTextContrast, EveryTextReads)
{
    const DialogTexts &d = GetParam();
    DATAFILE *dat = harness_boot('N');
    setastat.opt_full_screen = 0;  // the bars label in black, not greyed
    if (d.game_first) deal_game(1);
    set_pointer(700, 560);
    run_passes(1);
    raise_command(d.command);
    // One pass is enough because the command is raised directly and not through a key.
    run_passes(1);
    // Stops here if no dialog opened, before form1 is read for texts that were not drawn.
    ASSERT_GE(dialog_record, 1);
    FONT *f = game_font(dat);
    for (const Printed &p : d.texts) {
        TextInk r = read_text_ink(form1, f, p.x, p.y, p.text, p.bold);
        // Finding exactly one ink and some background comes first, since the contrast says nothing
        // about a text that was not found. The weakest contrast is the one that has to reach the
        // limit.
        EXPECT_EQ(r.ink.size(), 1u) << p.text;
        EXPECT_FALSE(r.background.empty()) << p.text;
        EXPECT_GE(r.least_contrast, MIN_TEXT_CONTRAST) << p.text;
    }
    remove_dialog(dat);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTextContrast, ::testing::ValuesIn(DIALOGS));

// The bar is drawn into dblbuffer and is already there after the boot, so no command or dialog is
// needed.
TEST(MenuBarTextContrast, TitlesRead)
{
    DATAFILE *dat = harness_boot('W');
    FONT *f = game_font(dat);
    for (Printed p : {Printed{screen_layout.menustart, screen_layout.main_menu_y, "Game", false},
                      Printed{screen_layout.menustart + 50, screen_layout.main_menu_y, "Help", false}}) {
        TextInk r = read_text_ink(dblbuffer, f, p.x, p.y, p.text, p.bold);
        EXPECT_EQ(r.ink.size(), 1u) << p.text;
        EXPECT_GE(r.least_contrast, MIN_TEXT_CONTRAST) << p.text;
    }
}

}  // namespace
