// Rasterises a TrueType font into a monochrome Allegro glyph range.
#ifndef TARNIVELO_TOOLS_FONTBAKE_H
#define TARNIVELO_TOOLS_FONTBAKE_H

#include <string>

#include "datwriter.h"

namespace fontbake {

struct Baked {
    datw::FontRange range;  // characters 32..126
    int ascent = 0;         // baseline row inside each glyph cell
    int height = 0;         // cell height of every glyph
};

// Hinted monochrome rendering at `pixels` pixels per em. False with a
// message in `error` when FreeType cannot read the file.
bool bake(const std::string &ttf_path, int pixels, Baked &out, std::string &error);

// Adds an empty column to every glyph whose ink reaches its right edge,
// except those listed in `keep`, so that text drawn twice one pixel apart
// (the game's bold) does not run such letters into the next ("rn" into "m").
void widen_touching(Baked &font, const std::string &keep);

// Takes one empty edge column (right first, else left) off each listed glyph,
// so the fixed text places (the status-bar clock, the dialog labels) hold
// their texts.
void tighten(Baked &font, const std::string &chars);

}  // namespace fontbake

#endif
