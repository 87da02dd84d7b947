// An Allegro window whose loop only rests 1 ms a pass, as the old game loop did.
#include <allegro.h>

int main()
{
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_timer();
    set_color_depth(24);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 648, 520, 0, 0) != 0) return 1;
    install_mouse();
    while (!((key[KEY_ALT] || key[KEY_ALTGR]) && key[KEY_X])) rest(1);
    return 0;
}
