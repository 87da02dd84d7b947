// Start-up to the first full frame of the real game, seen from outside as a
// player sees it: the time from starting the program until the X display
// first shows the window exactly as it stands once settled.
// Usage: startup_probe RUNS GAME   (DISPLAY set; prints one time in ms per run)
// bench/run.sh builds it with the system compiler (it needs only Xlib).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game_process.h"

namespace {

using Clock = std::chrono::steady_clock;
const int W = 648, H = 520;  // the window, at +0+0 without a window manager

Display *dpy;

std::vector<char> grab()
{
    XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, W, H, AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<char> px(img->data, img->data + static_cast<size_t>(img->bytes_per_line) * H);
    XDestroyImage(img);
    return px;
}

void stop(pid_t pid, const std::string &dir)
{
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());
}

std::string fresh_dir()
{
    char tmpl[] = "/tmp/tarnivelo-startup-XXXXXX";
    return mkdtemp(tmpl) ? std::string(tmpl) : std::string("/tmp");
}

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUNS GAME\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char *game = argv[2];
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    // The pointer away from the window, the same for every run.
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 900, 700);
    XSync(dpy, False);

    // The settled window: two equal pictures half a second apart.
    std::string dir = fresh_dir();
    pid_t pid = launch(game, dir);
    usleep(2500 * 1000);
    std::vector<char> settled = grab(), again;
    for (int i = 0; i < 10; i++) {
        usleep(500 * 1000);
        again = grab();
        if (again == settled) break;
        settled = again;
    }
    stop(pid, dir);
    if (settled.empty() || again != settled) {
        std::fprintf(stderr, "the window never settled\n");
        return 1;
    }

    for (int r = 0; r < runs; r++) {
        usleep(300 * 1000);
        dir = fresh_dir();
        const Clock::time_point t0 = Clock::now();
        pid = launch(game, dir);
        double ms = -1;
        while (ms_since(t0) < 10000) {
            if (grab() == settled) {
                ms = ms_since(t0);
                break;
            }
            usleep(500);
        }
        stop(pid, dir);
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
    }
    XCloseDisplay(dpy);
    return 0;
}
