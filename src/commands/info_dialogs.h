// Help, Credits, About Tarnivelo and About Author: dialogs that only show text and pictures.
#pragma once
#include <allegro.h>

// Each is run by its Help-menu command; the close box and Esc close it.
void open_help(DATAFILE *dat);
void open_credits(DATAFILE *dat);
void open_about(DATAFILE *dat);
void open_about_author(DATAFILE *dat);

// Tiles the pale emblem of object 72 over the open dialog's picture, `rows` rows deep.
void draw_watermark(DATAFILE *dat, int rows);
