#include "ui/drag.h"

int mousex, mousey;
int movex, movey;

void start_drag(int, int) {}
void form_move(int *, int *, int *, int *, int, int, int, int, BITMAP *, BITMAP *, BITMAP *) {}
void drag_open_dialog() {}
void end_drag() {}
