/*
 * Draws one marker picture on the table and later puts back the scene it covered. Showing takes
 * down any earlier marker, saves the scene, then draws; the saved pixels, place and size stay in
 * the statics for hiding.
 */
#include "render/marker.h"

#include <algorithm>

#include "render/bitmaps.h"
#include "render/pointer.h"
#include "render/resources.h"

namespace {

BITMAP *under = nullptr;  // the scene the marker covers
int mx = 0, my = 0, mw = 0, mh = 0;
bool shown = false;

}  // namespace

void show_target_marker(DATAFILE *dat, int object, int w, int h, int x, int y)
{
    hide_target_marker();
    // Kept inside the back buffer, so that putting it back restores all of it.
    x = std::max(0, std::min(x, dblbuffer->w - w));
    y = std::max(0, std::min(y, dblbuffer->h - h));
    if (under && (under->w != w || under->h != h)) {
        destroy_bitmap(under);
        under = nullptr;
    }
    if (!under) under = create_bitmap(w, h);
    // With the pointer lifted first, the saved scene holds no pointer pixels that hiding would
    // later stamp back onto the table.
    pointer_off(dblbuffer, x, y, w, h);
    blit(dblbuffer, under, x, y, 0, 0, w, h);
    masked_blit(dat_bitmap(dat, object), dblbuffer, 0, 0, x, y, w, h);
    pointer_on(dblbuffer, x, y, w, h);
    blit(dblbuffer, screen, x, y, x, y, w, h);
    mx = x;
    my = y;
    mw = w;
    mh = h;
    shown = true;
}

void hide_target_marker()
{
    if (!shown) return;
    shown = false;
    pointer_off(dblbuffer, mx, my, mw, mh);
    blit(under, dblbuffer, 0, 0, mx, my, mw, mh);
    pointer_on(dblbuffer, mx, my, mw, mh);
    blit(dblbuffer, screen, mx, my, mx, my, mw, mh);
}

bool target_marker_shown() { return shown; }

void target_marker_area(int *x, int *y, int *w, int *h)
{
    *x = mx;
    *y = my;
    *w = mw;
    *h = mh;
}

// The bitmap under stays allocated, and the next show reuses it if the size matches.
void forget_target_marker() { shown = false; }
