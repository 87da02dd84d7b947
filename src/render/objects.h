// Positions of the objects in data.dat, shared by the game and tools/make_datafile.
#pragma once

// Pictures are looked up by position, never by name. No Allegro here: the
// tool that draws the file includes this too.

// 0-51: the card faces; a card's picture is the object at its value.
const int OBJ_FIRST_CARD = 0;
const int OBJ_CARDS = 52;
// 52-69: card backs; only their corners are cut, none is drawn.
const int OBJ_FIRST_BACK = 52;
const int OBJ_BACKS = 18;
// The objects below this one are card-sized.
const int OBJ_CARD_PICTURES = OBJ_FIRST_BACK + OBJ_BACKS;

const int OBJ_KING_LEFT = 70;      // its pixel (0, 0) is the background colour of both kings
const int OBJ_KING_RIGHT = 71;     // also the king enlarged in the win picture
const int OBJ_EMBLEM = 72;         // tiled as the dialogs' watermark
const int OBJ_LOGO = 73;           // framed in About Tarnivelo
const int OBJ_POINTER_ARROW = 74;  // overwritten at start-up with the drawn arrow
const int OBJ_POINTER_DROP = 75;
const int OBJ_POINTER_CELL = 76;
const int OBJ_FONT = 77;  // the one font of every text
const int OBJ_TEAM = 78;  // framed in About Author

const int DATAFILE_OBJECTS = 79;
