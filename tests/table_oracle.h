// The table drawn from the card records alone, compared with the back
// buffer: what the player must see once nothing moves.
#pragma once
#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/current_game.h"
#include "harness.h"
#include "render/animation.h"
#include "render/bitmaps.h"
#include "render/card_metrics.h"
#include "render/cells.h"
#include "render/clock.h"
#include "render/frame.h"
#include "render/geometry.h"
#include "render/highlight.h"
#include "render/marker.h"
#include "render/pointer.h"
#include "render/resources.h"
#include "state/state.h"
#include "state/widgets.h"
#include "ui/menus.h"

// The pointer picture stands in the back buffer where the record says.
inline std::string pointer_faults()
{
    if (pointer_state.pointer_unshown == 1) return "";  // not shown yet
    // While a dialog is dragged the drag carries the picture with the dialog.
    if (global.cursor_tracking == 0) return "";
    std::ostringstream out;
    int mask = bitmap_mask_color(mouse);
    int bad = 0, inked = 0;
    for (int y = 0; y < mouse1.cursor_h; y++)
        for (int x = 0; x < mouse1.cursor_w; x++) {
            int px = mouse1.saved_x + x, py = mouse1.saved_y + y;
            if (px < 0 || py < 0 || px >= dblbuffer->w || py >= dblbuffer->h) continue;
            int c = getpixel(mouse, x, y);
            if (c == mask) continue;
            inked++;
            if (getpixel(dblbuffer, px, py) != c) bad++;
        }
    if (bad > 0)
        out << bad << " of " << inked << " pointer pixels missing at " << mouse1.saved_x << "," << mouse1.saved_y
            << " (" << mouse1.cursor_w << "x" << mouse1.cursor_h << "); ";
    return out.str();
}

inline const int STATUS_H = 28;
inline const int CLOCK_PART_W = 82;  // the status bar's clock box and separator, right of this
inline const int POINTER_MAX_W = 14, POINTER_MAX_H = 27;
inline const int TIP_W = 150, TIP_H = 18;  // the clock's date tip, W-153, H-48

// The table's bottom edge as a player sees it: the status bar's top, or the
// window's bottom without bars.
inline int oracle_bottom() { return bars_shown() ? screen->h - STATUS_H : screen->h; }

// The step a column of n cards must have: the largest, up to 18, that keeps
// its last card whole above the bottom.
inline int oracle_step(int n)
{
    int s = 18;
    while (n > 1 && s > 1 && screen_layout.FOCUS_Y + s * (n - 1) + CARD_H > oracle_bottom()) s--;
    return s;
}

struct Box {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Draws the table from current_table() alone (columns, free cells, home
// cells, the layout, the selection) and compares it with the back buffer: the
// columns with the area around them, the eight cells and the status bar.
class TableOracle {
public:
    ~TableOracle() { release(); }

    // At every start of the game, on the empty table it draws.
    void reset(DATAFILE *dat)
    {
        release();
        dat_ = dat;
        expect_ = create_bitmap(screen->w, screen->h);
        // Every cell looks alike when empty, in every layout; the status bar
        // is taken as first seen (the bars can come with a later deal).
        cell_ = create_bitmap(72, 97);
        // (The cell records are filled at the first deal: free cell 0 lies here.)
        blit(dblbuffer, cell_, screen_layout.full_screen_layout == 1 ? 69 : 4, cells_top(), 0, 0, 72, 97);
        status_ = create_bitmap(screen->w, STATUS_H);
        have_status_ = false;
        // invert_card_color draws into buffer's corner: keep what stood there.
        BITMAP *keep = create_bitmap(buffer->w, buffer->h);
        blit(buffer, keep, 0, 0, 0, 0, buffer->w, buffer->h);
        for (int v = 0; v < 52; v++) {
            invert_card_color(dat_bitmap(dat, v));
            inverted_[v] = create_bitmap(CARD_W, CARD_H);
            blit(buffer, inverted_[v], HIGHLIGHT_OUT_X, HIGHLIGHT_OUT_Y, 0, 0, CARD_W, CARD_H);
        }
        blit(keep, buffer, 0, 0, 0, 0, buffer->w, buffer->h);
        destroy_bitmap(keep);
        have_ = false;
    }

    // Nothing but the table may be on it: no dialog, menu, peek or win picture.
    static bool table_alone()
    {
        if (dialog_record > 0 || global.modal_open != 0 || any_menu_open()) return false;
        // Shown while the button is held, and until the next pass handles its release.
        if (global.peek_active == 1 && (mouse1.right_down == 1 || mouse1.right_release == 1)) return false;
        if (global.game_state != 0 || current_table().cards_left <= 0) return false;
        return true;
    }

    // Faults as text, empty when the back buffer shows the records.
    // `also_skip`: boxes left out besides the pointer's.
    std::string faults(bool *squeezed, const std::vector<Box> &also_skip = {})
    {
        update_expected();
        *squeezed = false;
        for (int c = 1; c <= 8; c++)
            if (oracle_step(cards_in_column(c)) < 18) *squeezed = true;

        std::vector<Box> skip = {Box{mouse1.saved_x, mouse1.saved_y, POINTER_MAX_W, POINTER_MAX_H}};
        skip.insert(skip.end(), also_skip.begin(), also_skip.end());
        if (target_marker_shown()) {
            // The hint's arrow over its target; once it goes the scene must be whole.
            Box m{};
            target_marker_area(&m.x, &m.y, &m.w, &m.h);
            skip.push_back(m);
        }
        // Cards held by a drag: their place shows what they uncovered, and
        // they stand where the pointer holds them; the rest is the table as ever.
        if (lifted_card_widget() >= 0) {
            const Widget &w = form[lifted_card_widget()];
            int lx = 0, ly = 0, lw = 0, lh = 0;
            lifted_card_place(&lx, &ly);
            lifted_cards_size(&lw, &lh);
            skip.push_back(Box{w.x, w.y, lw, lh});
            skip.push_back(Box{lx, ly, lw, lh});
        }
        const int W = screen->w, H = screen->h;
        if (bars_shown() && date_tip_state == 0) skip.push_back(Box{W - 153, H - 48, TIP_W, TIP_H});

        std::ostringstream out;
        compare(Box{4, cells_top() + 97, W - 8, oracle_bottom() - cells_top() - 97}, skip, "table", out);
        for (int i = 0; i < 8; i++)
            compare(Box{cell_rect[i].x, cell_rect[i].y, 72, 97}, skip, i < 4 ? "free cell" : "home cell", out);
        if (bars_shown()) compare(Box{0, H - STATUS_H, W - CLOCK_PART_W, STATUS_H}, skip, "status bar", out);
        if (!out.str().empty()) {
            out << "peek_active " << global.peek_active << ", peek_widget " << global.peek_widget << ", card_selected "
                << global.card_selected << ", selected_widget " << global.selected_widget
                << ", widgets drawn as selected:";
            for (int i = 0; i < widget_count; i++)
                if (form[i].kind == KIND_CARD && form[i].state == 1)
                    out << " " << i << " (card " << form[i].value << ")";
            out << "; ";
            save_shot(expect_, "monkey_expected");
            save_shot(dblbuffer, "monkey_actual");
        }
        return out.str();
    }

private:
    void release()
    {
        BITMAP **own[] = {&expect_, &cell_, &status_};
        for (BITMAP **b : own) {
            if (*b) destroy_bitmap(*b);
            *b = nullptr;
        }
        for (BITMAP *&b : inverted_) {
            if (b) destroy_bitmap(b);
            b = nullptr;
        }
    }

    BITMAP *picture(int v) const { return selected_[v] ? inverted_[v] : dat_bitmap(dat_, v); }

    // Redraws the parts of the expected picture whose records changed: the
    // whole table when the layout did, else column by column and cell by cell.
    void update_expected()
    {
        for (bool &b : selected_) b = false;
        for (int i = 0; i < widget_count; i++)
            if (form[i].kind == KIND_CARD && form[i].state == 1 && form[i].value >= 0 && form[i].value < 52)
                selected_[form[i].value] = true;

        const unsigned layout =
            (unsigned)screen_layout.FOCUS_Y * 7919u + (unsigned)bars_shown() * 31u + (unsigned)screen->h;
        if (!have_ || layout != layout_key_) {
            clear_to_color(expect_, colour[COLOUR_TABLE]);
            if (bars_shown()) {
                const int y = screen->h - STATUS_H;
                if (!have_status_) {
                    // As it stands, with the scene under the pointer from its save-under.
                    blit(dblbuffer, status_, 0, y, 0, 0, screen->w, STATUS_H);
                    blit(mouse_bg, status_, 0, 0, mouse1.saved_x, mouse1.saved_y - y, mouse1.cursor_w, mouse1.cursor_h);
                    have_status_ = true;
                }
                blit(status_, expect_, 0, 0, 0, y, screen->w, STATUS_H);
            }
            for (unsigned &k : column_key_) k = ~0u;
            for (unsigned &k : cell_key_) k = ~0u;
            layout_key_ = layout;
            have_ = true;
        }
        for (int c = 1; c <= 8; c++) {
            unsigned h = 17;
            for (int r = 0; r < CARD_ROWS; r++) {
                const int v = current_table().card[c][r];
                h = h * 31 + (unsigned)v + (v >= 0 && v < 52 && selected_[v] ? 1000u : 0u);
            }
            if (h == column_key_[c]) continue;
            column_key_[c] = h;
            const int n = cards_in_column(c), step = oracle_step(n), x = column_x(c);
            rectfill(expect_, x, screen_layout.FOCUS_Y, x + CARD_W - 1, oracle_bottom() - 1, colour[COLOUR_TABLE]);
            for (int r = 0; r < n; r++)
                masked_blit(picture(current_table().card[c][r]), expect_, 0, 0, x, screen_layout.FOCUS_Y + step * r,
                            CARD_W, CARD_H);
        }
        for (int i = 0; i < 8; i++) {
            const int v = i < 4 ? cell_card(i) : current_table().fillcell[i - 4];
            const bool card_there = v >= 0 && v < 52;
            const unsigned h = (unsigned)v * 2u + (card_there && selected_[v] ? 1u : 0u);
            if (h == cell_key_[i]) continue;
            cell_key_[i] = h;
            const CellRect &cell = cell_rect[i];
            blit(cell_, expect_, 0, 0, cell.x, cell.y, 72, 97);
            if (card_there) masked_blit(picture(v), expect_, 0, 0, cell.x + 1, cell.y + 1, CARD_W, CARD_H);
        }
    }

    void compare(const Box &b, const std::vector<Box> &skip, const char *what, std::ostringstream &out)
    {
        const int bpp = (bitmap_color_depth(dblbuffer) + 7) / 8;
        int bad = 0, fx = -1, fy = -1;
        auto same = [&](int y, int x0, int x1) {
            return x1 <= x0 || std::memcmp(dblbuffer->line[y] + x0 * bpp, expect_->line[y] + x0 * bpp,
                                           (size_t)((x1 - x0) * bpp)) == 0;
        };
        for (int y = b.y; y < b.y + b.h; y++) {
            if (same(y, b.x, b.x + b.w)) continue;
            // Whole stretches beside the skipped boxes first; pixels only where they differ.
            std::vector<std::pair<int, int>> holes;
            for (const Box &s : skip)
                if (y >= s.y && y < s.y + s.h) holes.push_back({s.x, s.x + s.w});
            std::sort(holes.begin(), holes.end());
            bool differs = false;
            int x0 = b.x;
            for (const auto &h : holes) {
                differs = differs || !same(y, x0, std::min(h.first, b.x + b.w));
                x0 = std::max(x0, std::max(h.second, b.x));
            }
            differs = differs || !same(y, x0, b.x + b.w);
            if (!differs) continue;
            for (int x = b.x; x < b.x + b.w; x++) {
                bool skipped = false;
                for (const Box &s : skip) skipped = skipped || s.has(x, y);
                if (skipped || getpixel(dblbuffer, x, y) == getpixel(expect_, x, y)) continue;
                if (bad++ == 0) {
                    fx = x;
                    fy = y;
                }
            }
        }
        if (bad > 0)
            out << bad << " " << what << " pixels differ from the records, first at " << fx << "," << fy << "; ";
    }

    DATAFILE *dat_ = nullptr;
    BITMAP *expect_ = nullptr, *cell_ = nullptr, *status_ = nullptr;
    bool have_status_ = false;
    BITMAP *inverted_[52] = {};
    bool selected_[52] = {};
    unsigned layout_key_ = 0, column_key_[9] = {}, cell_key_[8] = {};
    bool have_ = false;
};
