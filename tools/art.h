// Every picture of the data file, drawn by code into 24-bit memory bitmaps.
#ifndef TARNIVELO_TOOLS_ART_H
#define TARNIVELO_TOOLS_ART_H

#include "datwriter.h"
#include "render/card_metrics.h"

struct BITMAP;

namespace art {

// Colours the game's highlight rule looks for.
int pure_red();
int pure_black();
int pure_yellow();
int mask_colour();

// A card-sized ground with the edge that survives the cut corners.
BITMAP *blank_card(int ground, int edge);
BITMAP *card_face(int value);   // value = rank * 4 + suit
BITMAP *card_back(int design);  // 0..17
BITMAP *king(bool looking_right);
BITMAP *watermark_emblem(const datw::FontRange &font);
BITMAP *logo(const datw::FontRange &font);
BITMAP *arrow_pointer();
BITMAP *drop_arrow();
BITMAP *cell_arrow();
BITMAP *team_emblem(const datw::FontRange &font);

}  // namespace art

#endif
