// Checks shared by the tests.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include "render/bitmaps.h"
#include "render/pointer.h"
#include "state/settings.h"
#include "state/state.h"

// The settings record as the game would read it from the working directory.
inline Setastat stored_settings()
{
    Setastat keep = setastat;
    load_settings();
    Setastat s = setastat;
    setastat = keep;
    return s;
}

// The pointer picture stands on the back buffer over its save-under.
inline ::testing::AssertionResult pointer_whole()
{
    int mask = bitmap_mask_color(mouse);
    for (int j = 0; j < mouse1.cursor_h; j++) {
        for (int i = 0; i < mouse1.cursor_w; i++) {
            int x = mouse1.saved_x + i, y = mouse1.saved_y + j;
            if (x < 0 || y < 0 || x >= dblbuffer->w || y >= dblbuffer->h) continue;
            int m = getpixel(mouse, i, j);
            int want = m == mask ? getpixel(mouse_bg, i, j) : m;
            if (getpixel(dblbuffer, x, y) != want)
                return ::testing::AssertionFailure() << "pointer pixel " << i << "," << j;
        }
    }
    return ::testing::AssertionSuccess();
}
