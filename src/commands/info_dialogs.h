// Help, Credits, About Tarnivelo and About Author.
#pragma once
#include <allegro.h>

void open_help(DATAFILE *dat);
void open_credits(DATAFILE *dat);
void open_about(DATAFILE *dat);
void open_about_author(DATAFILE *dat);
