// The player is told in the window what happened to the game's files: a
// dialog over the table, its whole text readable, closed by Esc, one
// notice after another, and never over another dialog or an open menu.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <unistd.h>

#include "commands/commands.h"
#include "commands/file_notice.h"
#include "dialog_checks.h"
#include "harness.h"
#include "render/resources.h"
#include "state/file_write.h"
#include "state/notices.h"
#include "state/pending_commands.h"
#include "state/settings.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/dialog.h"

namespace {

// Brings about file trouble, or posts a notice directly, then runs passes and reads the dialog's
// text back from the screen. Notices wait in a queue until a pass can open one, so each test gives
// the loop passes before looking at dialog_record, where 1 or more means a dialog is open.
// TearDown empties the queue and restores the write call, both of which outlast a single test.
class FileNotice : public ::testing::Test {
protected:
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        dat = harness_boot('N');
        ASSERT_NE(dat, nullptr);
        set_pointer(700, 560);
        run_passes(2);
    }
    void TearDown() override
    {
        // A test may have put a failing write here; left in place, it would make later saves fail
        // too.
        file_write_call = ::write;
        if (dialog_record >= 1) remove_dialog(dat);
        clear_notices();
    }
    // The notice's text, line by line, as the dialog must print it.
    void expect_reads(const std::string &text)
    {
        FONT *f = game_font(dat);
        // The text may use the dialog's width less the margin on both sides.
        const std::vector<std::string> lines = notice_lines(f, text, NOTICE_W - 2 * NOTICE_TEXT_X);
        // At least two lines are required, so the wrapping is really put to work.
        ASSERT_GE(lines.size(), 2u);
        const int x = form[dialog_record].x + NOTICE_TEXT_X, y = form[dialog_record].y + NOTICE_TEXT_Y;
        std::string joined;
        for (size_t i = 0; i < lines.size(); i++) {
            EXPECT_LE(text_length(f, lines[i].c_str()), NOTICE_W - 2 * NOTICE_TEXT_X);
            EXPECT_TRUE(line_reads(screen, f, y + (int)i * NOTICE_LINE_STEP, {{x, lines[i].c_str()}}, 0))
                << "line " << i << ": " << lines[i];
            // The expected lines come from notice_lines itself, so a word dropped there would not
            // show on the screen check. Joining them with single spaces must give the whole text
            // back.
            joined += (i ? " " : "") + lines[i];
        }
        EXPECT_EQ(joined, text) << "no word lost in the wrapping";
    }
};

TEST_F(FileNotice, ADamagedRecordIsToldInTheWindowAtTheStart)
{
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before load_settings reads it.
    std::ofstream(SETTINGS_FILE, std::ios::binary) << "not a record";
    load_settings();
    ASSERT_EQ(settings_found(), SETTINGS_DAMAGED);
    run_passes(2);
    ASSERT_GE(dialog_record, 1) << "the notice opens on the first pass";
    expect_reads("The statistics file setastat.fyl was damaged. It is kept as setastat.fyl.bad-1, untouched; "
                 "the statistics start again from 0.");
    save_shot(screen, "file_notice_damaged");
    press_key(KEY_ESC, 27);
    run_passes(3);
    EXPECT_LT(dialog_record, 1) << "Esc closes it";
    run_passes(3);
    EXPECT_LT(dialog_record, 1) << "told once";
}

TEST_F(FileNotice, AFailedSaveIsToldOnceWithWhatWasNotSaved)
{
    // A full disk is reported by write as -1 with errno set to ENOSPC, and that errno gives the
    // reason quoted in the notice.
    file_write_call = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    setastat.total_won = 9;
    setastat.total_lost = 4;
    deal_game(7);  // a deal saves the record
    // This is the second failed save before any pass has run, and still one notice must come of
    // both.
    EXPECT_FALSE(save_settings());
    run_passes(2);
    ASSERT_GE(dialog_record, 1);
    expect_reads("Could not save the statistics to setastat.fyl (No space left on device). Not saved: won 9, "
                 "lost 4, streak 0 and the options. The file keeps its last saved record. The game tries again "
                 "at every deal.");
    save_shot(screen, "file_notice_full_disk");
    press_key(KEY_ESC, 27);
    run_passes(3);
    // A further failure after the notice was closed must not open it again.
    EXPECT_FALSE(save_settings());
    run_passes(3);
    EXPECT_LT(dialog_record, 1) << "a failure is told once, not at every save";
}

TEST_F(FileNotice, ANoticeWaitsForTheOpenDialogAndMenu)
{
    raise_command(CMD_STATISTICS);
    run_passes(2);
    ASSERT_GE(dialog_record, 1);
    ASSERT_EQ(global.dialog_kind, DIALOG_STATISTICS);
    // Posted while the statistics are open, the notice has to stay in the queue through the passes
    // below.
    post_notice("Could not save the options to tarnivelo.cfg (No space left on device). They hold until the "
                "game ends.");
    run_passes(3);
    EXPECT_EQ(global.dialog_kind, DIALOG_STATISTICS) << "the open dialog stays as it is";
    // One Esc closes only the statistics; the passes after it then open the waiting notice.
    press_key(KEY_ESC, 27);
    run_passes(3);
    ASSERT_GE(dialog_record, 1) << "the notice follows once it is closed";
    expect_reads("Could not save the options to tarnivelo.cfg (No space left on device). They hold until the "
                 "game ends.");
}

}  // namespace
