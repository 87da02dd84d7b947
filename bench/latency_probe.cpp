// Press-to-pixel latency of the real game, seen from outside as a player
// sees it: the time from a real button press or key press (sent through the
// X server's XTEST extension, as a device sends it) until the X display
// shows the window's answer.
//   press: the left button goes down on the Game title; the title sinks.
//   key:   G goes down while Alt is held; the Game menu drops.
// Before each press the game has been left alone for a while, so a loop that
// sleeps is asleep.
// Usage: latency_probe SAMPLES GAME press|key   (DISPLAY set; one ms a line)
// bench/run.sh builds it with the system compiler (Xlib; libXtst is opened
// at run time, so only its run-time library is needed).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// Where the answer shows, in the plain window at +0+0.
struct Area {
    int x, y, w, h;
};
const Area TITLE{2, 1, 52, 17};    // the Game title's bevel
const Area MENU{2, 19, 170, 160};  // the Game menu, under the title
const int TITLE_X = 30, TITLE_Y = 8;
const int SETTLE_MS = 300;  // the game left alone before a press
const int GIVE_UP_MS = 2000;

using FakeButton = int (*)(Display *, unsigned, Bool, unsigned long);
using FakeKey = int (*)(Display *, unsigned, Bool, unsigned long);
FakeButton fake_button;
FakeKey fake_key;
Display *dpy;

std::vector<char> grab(const Area &a)
{
    XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), a.x, a.y, a.w, a.h, AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<char> px(img->data, img->data + static_cast<size_t>(img->bytes_per_line) * a.h);
    XDestroyImage(img);
    return px;
}

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void sleep_ms(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Milliseconds from now until the area differs from `before`; -1 if it never does.
double until_changed(const Area &a, const std::vector<char> &before, Clock::time_point t0)
{
    while (ms_since(t0) < GIVE_UP_MS)
        if (grab(a) != before) return ms_since(t0);
    return -1;
}

void key(KeySym sym, bool down)
{
    fake_key(dpy, XKeysymToKeycode(dpy, sym), down ? True : False, 0);
    XFlush(dpy);
}

double press_sample()
{
    sleep_ms(SETTLE_MS);
    const std::vector<char> before = grab(TITLE);
    fake_button(dpy, 1, True, 0);
    XFlush(dpy);
    const double ms = until_changed(TITLE, before, Clock::now());
    sleep_ms(50);
    fake_button(dpy, 1, False, 0);  // opens the menu
    XFlush(dpy);
    sleep_ms(150);
    key(XK_Escape, true);
    key(XK_Escape, false);
    return ms;
}

double key_sample()
{
    sleep_ms(SETTLE_MS);
    key(XK_Alt_L, true);
    sleep_ms(SETTLE_MS);
    const std::vector<char> before = grab(MENU);
    key(XK_g, true);
    const double ms = until_changed(MENU, before, Clock::now());
    sleep_ms(50);
    key(XK_g, false);
    key(XK_Alt_L, false);
    sleep_ms(150);
    key(XK_Escape, true);
    key(XK_Escape, false);
    return ms;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (std::strcmp(argv[3], "press") != 0 && std::strcmp(argv[3], "key") != 0)) {
        std::fprintf(stderr, "usage: %s SAMPLES GAME press|key\n", argv[0]);
        return 2;
    }
    const int samples = std::atoi(argv[1]);
    const bool press = std::strcmp(argv[3], "press") == 0;
    void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (xtst) {
        fake_button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
        fake_key = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    }
    if (!fake_button || !fake_key) {
        std::fprintf(stderr, "libXtst.so.6 not found\n");
        return 1;
    }
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    char tmpl[] = "/tmp/tarnivelo-latency-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string dir = tmpl;
    const pid_t pid = launch(argv[2], dir);
    sleep_ms(2500);
    // Keys reach the window while the pointer is over it; on the title for the press.
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, TITLE_X, TITLE_Y);
    XSync(dpy, False);
    for (int i = 0; i < samples; i++) {
        std::printf("%.2f\n", press ? press_sample() : key_sample());
        std::fflush(stdout);
    }
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    const std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());
    XCloseDisplay(dpy);
    return 0;
}
