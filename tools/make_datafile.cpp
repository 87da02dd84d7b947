// Draws every picture of the game and writes them, with the font, as
// data.dat. Usage: make_datafile OUTPUT FONT.ttf
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art.h"
#include "datwriter.h"
#include "fontbake.h"
#include "render/objects.h"

namespace {

const char *const suit_letters = "CDHS";
const char *const rank_names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Appends `b`, which the game will look for at `position`; false when it
// lands anywhere else.
bool add(datw::Writer &w, int position, BITMAP *b, const std::string &name)
{
    const int at = w.add_bitmap(b, name);
    destroy_bitmap(b);
    return at == position;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT FONT.ttf\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "Allegro did not start\n");
        return 1;
    }
    set_color_depth(24);

    // 12 pixels per em gives 8-pixel digits and a 15-row line.
    fontbake::Baked baked;
    std::string error;
    if (!fontbake::bake(argv[2], 12, baked, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Digits keep their 8-pixel step; underscores join up.
    fontbake::widen_touching(baked, "0123456789_");
    // "12:07 PM" must fit the 55-pixel clock, "speed(1-200):" its dialog.
    fontbake::tighten(baked, " :AM()-");

    datw::Writer w;
    bool placed = true;
    for (int v = 0; v < OBJ_CARDS; ++v)
        placed &= add(w, OBJ_FIRST_CARD + v, art::card_face(v),
                      std::string("CARD_") + rank_names[v / 4] + suit_letters[v % 4]);
    for (int i = 0; i < OBJ_BACKS; ++i)
        placed &= add(w, OBJ_FIRST_BACK + i, art::card_back(i), "BACK_" + std::to_string(i + 1));
    placed &= add(w, OBJ_KING_LEFT, art::king(false), "KING_LEFT");
    placed &= add(w, OBJ_KING_RIGHT, art::king(true), "KING_RIGHT");
    placed &= add(w, OBJ_EMBLEM, art::watermark_emblem(baked.range), "EMBLEM");
    placed &= add(w, OBJ_LOGO, art::logo(baked.range), "LOGO");
    placed &= add(w, OBJ_POINTER_ARROW, art::arrow_pointer(), "POINTER_ARROW");
    placed &= add(w, OBJ_POINTER_DROP, art::drop_arrow(), "POINTER_DROP");
    placed &= add(w, OBJ_POINTER_CELL, art::cell_arrow(), "POINTER_CELL");
    placed &= w.add_font({baked.range}, "FONT") == OBJ_FONT;
    placed &= add(w, OBJ_TEAM, art::team_emblem(baked.range), "TEAM");

    if (!placed || w.count() != DATAFILE_OBJECTS) {
        std::fprintf(stderr, "the objects are not where the game looks for them\n");
        return 1;
    }
    if (!w.write(argv[1])) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
