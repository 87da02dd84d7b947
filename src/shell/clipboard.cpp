/*
 * Gives a text to other X programs by way of the selection protocol, in which the owner keeps the
 * data and sends it only on request. clipboard_offer connects if need be, stores the text and
 * claims both selections. Requests then arrive as events, which clipboard_serve takes off the
 * queue and answer replies to, so pasting works only while clipboard_serve keeps being called.
 */
#include "shell/clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display *display = nullptr;
Window owner = 0;
std::string offered;
Atom clipboard_atom, utf8_atom, targets_atom, text_atom;

// The early return keeps one connection, window and set of atoms across offers. After
// clipboard_close the null display makes the next offer build them anew.
bool connect()
{
    if (display) return true;
    display = XOpenDisplay(nullptr);
    if (!display) return false;
    owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard_atom = XInternAtom(display, "CLIPBOARD", False);
    utf8_atom = XInternAtom(display, "UTF8_STRING", False);
    targets_atom = XInternAtom(display, "TARGETS", False);
    text_atom = XInternAtom(display, "TEXT", False);
    return true;
}

void answer(const XSelectionRequestEvent &r)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = r.display;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    // Old clients give no property: the target names it then.
    const Atom property = r.property != None ? r.property : r.target;
    // None tells the asker that its request was refused. It stays for a target not listed below,
    // and the reply is still sent, since the asker waits for one.
    reply.property = None;
    if (r.target == targets_atom) {
        const Atom offered_targets[] = {targets_atom, utf8_atom, XA_STRING, text_atom};
        XChangeProperty(display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered_targets), 4);
        reply.property = property;
    } else if (r.target == utf8_atom || r.target == XA_STRING || r.target == text_atom) {
        const Atom type = r.target == text_atom ? XA_STRING : r.target;
        XChangeProperty(display, r.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered.data()), int(offered.size()));
        reply.property = property;
    }
    XSendEvent(display, r.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
}

}  // namespace

bool clipboard_offer(const std::string &text)
{
    if (!connect()) return false;
    offered = text;
    XSetSelectionOwner(display, clipboard_atom, owner, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, owner, CurrentTime);
    // XSetSelectionOwner does not report whether the claim took effect, so the owner is read back.
    // Only CLIPBOARD decides the result.
    const bool ours = XGetSelectionOwner(display, clipboard_atom) == owner;
    XFlush(display);
    return ours;
}

void clipboard_serve()
{
    if (!display) return;
    // XNextEvent would wait on an empty queue, so it is called only when XPending has counted an
    // event.
    while (XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == SelectionRequest) answer(e.xselectionrequest);
    }
    XFlush(display);
}

void clipboard_close()
{
    if (!display) return;
    XDestroyWindow(display, owner);
    XCloseDisplay(display);
    display = nullptr;
}
