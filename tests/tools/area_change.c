/* Waits until an area of the X display changes and prints when, as the wall
 * clock's milliseconds since the epoch: the window tests use it to see when
 * the clock turns its minute.
 *   area_change X Y W H TIMEOUT_MS   (DISPLAY set; exit 1 on timeout)
 * The area is read about every 5 ms. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long wall_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* A copy of the area's pixels, size bytes; NULL if it could not be read. */
static char *grab(Display *dpy, int x, int y, int w, int h, size_t *size)
{
    XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, w, h, AllPlanes, ZPixmap);
    if (!img) return NULL;
    *size = (size_t)img->bytes_per_line * h;
    char *px = malloc(*size);
    if (px) memcpy(px, img->data, *size);
    XDestroyImage(img);
    return px;
}

int main(int argc, char **argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: %s X Y W H TIMEOUT_MS\n", argv[0]);
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
    const long long give_up = wall_ms() + atoll(argv[5]);
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    size_t size0 = 0, size = 0;
    char *first = grab(dpy, x, y, w, h, &size0);
    if (!first) return 2;
    int rc = 1;
    while (wall_ms() < give_up) {
        usleep(5000);
        const long long at = wall_ms();
        char *now = grab(dpy, x, y, w, h, &size);
        const int changed = now && (size != size0 || memcmp(now, first, size) != 0);
        free(now);
        if (changed) {
            printf("%lld\n", at);
            rc = 0;
            break;
        }
    }
    free(first);
    XCloseDisplay(dpy);
    return rc;
}
