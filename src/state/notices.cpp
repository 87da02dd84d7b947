/*
 * Queues player messages in memory, first in, first out.
 */
#include "state/notices.h"

#include <deque>

static std::deque<std::string> waiting;

void post_notice(const std::string &text)
{
    // Compares with the newest waiting text alone, so A, B, A keeps all three.
    if (!waiting.empty() && waiting.back() == text) return;
    waiting.push_back(text);
}

bool take_notice(std::string &text)
{
    if (waiting.empty()) return false;
    text = waiting.front();
    waiting.pop_front();
    return true;
}

bool notice_waiting() { return !waiting.empty(); }

void clear_notices() { waiting.clear(); }
