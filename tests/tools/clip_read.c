/* Prints what the owner of an X selection gives as UTF8_STRING, as a paste
 * into another program would get it.
 * Usage: clip_read [clipboard|primary]   exit 1 when nobody owns it or no
 * answer comes within 3 s. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

int main(int argc, char **argv)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "clip_read: cannot open display\n");
        return 1;
    }
    Atom selection = argc > 1 && strcmp(argv[1], "primary") == 0 ? XA_PRIMARY : XInternAtom(dpy, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom prop = XInternAtom(dpy, "CLIP_READ", False);
    if (XGetSelectionOwner(dpy, selection) == None) {
        fprintf(stderr, "clip_read: nobody owns the selection\n");
        return 1;
    }
    Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(dpy, selection, utf8, prop, w, CurrentTime);
    XFlush(dpy);
    time_t until = time(NULL) + 3;
    while (time(NULL) <= until) {
        if (XPending(dpy) == 0) {
            struct timespec ts = {0, 10 * 1000 * 1000};
            nanosleep(&ts, NULL);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != SelectionNotify) continue;
        if (e.xselection.property == None) {
            fprintf(stderr, "clip_read: the owner refused\n");
            return 1;
        }
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char *data = NULL;
        XGetWindowProperty(dpy, w, prop, 0, 1 << 20, True, AnyPropertyType, &type, &format, &n, &after, &data);
        if (data) {
            fwrite(data, 1, n, stdout);
            XFree(data);
        }
        XCloseDisplay(dpy);
        return 0;
    }
    fprintf(stderr, "clip_read: no answer\n");
    return 1;
}
