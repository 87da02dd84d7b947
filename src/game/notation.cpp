/*
 * Translates between two-character move notation and the model's moves, in both directions.
 * Reading starts in read_game_text, which splits the text and lets place_of_key decode each
 * character; move_of then matches the places against the legal moves of a given table. The reader
 * checks only the form, so whether a move can be played is known only once move_of sees the table
 * at that point.
 */
#include "game/notation.h"

#include <cctype>

namespace model {

namespace {

char key_of(const Place &p)
{
    switch (p.kind) {
    case COLUMN: return char('0' + p.index);
    case FREE_CELL: return char('a' + p.index);
    case HOME_CELL: return 'h';
    }
    return '?';
}

}  // namespace

std::string notation(const NotedMove &m) { return std::string{key_of(m.from), key_of(m.to)}; }

bool place_of_key(char c, bool as_target, Place &p)
{
    if (c >= '1' && c <= '8') {
        p = {COLUMN, c - '0'};
        return true;
    }
    if (c >= 'a' && c <= 'd') {
        p = {FREE_CELL, c - 'a'};
        return true;
    }
    if (c == 'h' && as_target) {
        p = {HOME_CELL, -1};
        return true;
    }
    return false;
}

bool move_of(const Table &t, const NotedMove &m, Move &out)
{
    // Stays NO_CARD for an empty column or a home source; an empty free cell yields the same
    // value, so one test rejects them all.
    int v = NO_CARD;
    if (m.from.kind == COLUMN && m.from.index >= 1 && m.from.index <= 8 && t.len[m.from.index] > 0)
        v = t.top(m.from.index);
    else if (m.from.kind == FREE_CELL && m.from.index >= 0 && m.from.index < 4)
        v = t.cell[m.from.index];
    if (v == NO_CARD || v < 0 || v > 51) return false;
    // The first home cell the game offers, as a double-click picks it.
    for (const Move &l : legal_moves(t)) {
        if (l.card != v || l.to.kind != m.to.kind) continue;
        if (m.to.kind == HOME_CELL || l.to.index == m.to.index) {
            out = l;
            return true;
        }
    }
    return false;
}

NotedMove noted(const Table &t, const Move &m)
{
    // The lookup finds only uncovered and free-cell cards, so t must be the table before the move
    // is made.
    NotedMove n{where(t, m.card), m.to};
    if (n.to.kind == HOME_CELL) n.to.index = -1;
    return n;
}

std::string game_text(int number, const std::vector<NotedMove> &moves)
{
    std::string s = std::to_string(number) + ":";
    for (const NotedMove &m : moves) s += " " + notation(m);
    return s;
}

bool read_game_text(const std::string &text, int &number, std::vector<NotedMove> &moves, std::string &error)
{
    moves.clear();
    size_t i = 0;
    auto blank = [&](size_t k) { return k < text.size() && std::isspace(static_cast<unsigned char>(text[k])); };
    while (blank(i)) i++;
    long n = 0;
    size_t digits = 0;
    // Six digits cap n at 999999, well inside a long; a seventh digit then fails the colon test
    // below.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
        n = n * 10 + (text[i] - '0');
        i++;
        digits++;
    }
    if (digits == 0 || n < 1 || n > 32000 || i >= text.size() || text[i] != ':') {
        error = "it does not start with a deal number from 1 to 32000 and a colon";
        return false;
    }
    number = int(n);
    i++;
    while (true) {
        while (blank(i)) i++;
        // A number and colon with no moves is valid and gives an empty list.
        if (i >= text.size()) return true;
        size_t start = i;
        while (i < text.size() && !blank(i)) i++;
        const std::string token = text.substr(start, i - start);
        NotedMove m;
        if (token.size() != 2 || !place_of_key(token[0], false, m.from) || !place_of_key(token[1], true, m.to)) {
            // On this failure number and the moves read before the bad one stay filled in.
            error = "\"" + token.substr(0, 12) + "\" (move " + std::to_string(moves.size() + 1) + ") is no move";
            return false;
        }
        moves.push_back(m);
    }
}

}  // namespace model
