// The floor for the idle-CPU benchmark: an Allegro window whose main thread
// only blocks, so all it costs is Allegro's own background thread.
#include <allegro.h>
#include <unistd.h>

int main()
{
    if (allegro_init() != 0) return 1;
    install_keyboard();
    install_timer();
    set_color_depth(24);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 648, 520, 0, 0) != 0) return 1;
    install_mouse();
    for (;;) pause();  // ended by the benchmark's signal
}
