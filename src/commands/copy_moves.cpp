#include "commands/copy_moves.h"

#include <cstdio>

#include "game/move_log.h"

bool (*clipboard_put)(const std::string &text) = nullptr;
const char *const MOVES_FILE = "moves.txt";

std::string moves_text()
{
    if (move_log_deal < 0) return "";
    return model::game_text(move_log_deal, move_log) + "\n";
}

void copy_moves()
{
    const std::string text = moves_text();
    if (text.empty()) return;
    if (clipboard_put && clipboard_put(text)) return;
    // No X clipboard to be had: the file keeps the text for the player.
    FILE *f = std::fopen(MOVES_FILE, "w");
    bool ok = f && std::fputs(text.c_str(), f) >= 0;
    if (f && std::fclose(f) != 0) ok = false;
    std::printf(ok ? "THE MOVES ARE IN %s \n" : "COULD NOT WRITE %s \n", MOVES_FILE);
    std::fflush(stdout);
}
