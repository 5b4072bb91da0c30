/*
 * Speaks to the window manager through window properties and client messages, and gets the server
 * times that such requests carry. PrepareX11FullScreen writes the state on the window itself,
 * which the desktop conventions expect before the window is mapped; RequestX11FullScreen asks for
 * the same state by message, as they expect afterwards. Properties are read through LongsOf and
 * messages leave through SendToRoot, which flushes each one.
 */
#include "platform/backend/X11WindowRequests.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr long kStateAdd = 1;
// Who asks, in requests to the window manager: a normal application.
constexpr long kSourceApplication = 1;

Atom AtomNamed(Display* d, const char* name) { return XInternAtom(d, name, False); }

// The values of a 32-bit property of type type, empty when it is missing or of another type.
std::vector<unsigned long> LongsOf(Display* d, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  // Reads 64 values at most. Xlib returns 32-bit items as an array of long, even where long has 64
  // bits, hence the cast below.
  if (XGetWindowProperty(d, window, property, 0, 64, False, type, &actual, &format, &count, &after, &data) != Success)
    return values;
  if (data && actual == type && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

void SendToRoot(Display* d, Window window, Atom message, long l0, long l1, long l2, long l3) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = message;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  // With these masks on the root window the event reaches the client that has selected
  // substructure redirection there, which is the window manager.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

void AddFullScreenState(Display* d, Window window) {
  const Atom state = AtomNamed(d, "_NET_WM_STATE");
  const Atom fullScreen = AtomNamed(d, "_NET_WM_STATE_FULLSCREEN");
  std::vector<unsigned long> states = LongsOf(d, window, state, XA_ATOM);
  if (std::find(states.begin(), states.end(), fullScreen) != states.end()) return;
  // The states already read are written back along with the new one, because PropModeReplace would
  // otherwise drop them.
  states.push_back(fullScreen);
  XChangeProperty(d, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(states.data()),
                  static_cast<int>(states.size()));
}

// A window that does not say it takes input is never given the keyboard by some managers.
void SetInputHint(Display* d, Window window) {
  XWMHints* hints = XGetWMHints(d, window);
  XWMHints fresh{};
  // Existing hints are changed in place so that their other fields survive; without them a zeroed
  // set is used, which must not be passed to XFree.
  XWMHints* set = hints ? hints : &fresh;
  set->flags |= InputHint;
  set->input = True;
  XSetWMHints(d, window, set);
  if (hints) XFree(hints);
}

void SetUserTime(Display* d, Window window, Time userTime) {
  // Xlib takes format 32 data as longs, so the value needs a variable of that width.
  unsigned long value = userTime;
  XChangeProperty(d, window, AtomNamed(d, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
}

struct TPropertyWanted {
  Window Target;
  Atom Property;
};

Bool IsPropertyNotice(Display*, XEvent* e, XPointer arg) {
  const auto* wanted = reinterpret_cast<const TPropertyWanted*>(arg);
  return e->type == PropertyNotify && e->xproperty.window == wanted->Target && e->xproperty.atom == wanted->Property;
}

}  // namespace

void PrepareX11FullScreen(Display* display, Window window, Time userTime) {
  AddFullScreenState(display, window);
  SetInputHint(display, window);
  // CurrentTime is 0, and a user time of 0 asks the manager not to focus the window when it is
  // mapped, so an unknown time is left unwritten.
  if (userTime != CurrentTime) SetUserTime(display, window, userTime);
  XFlush(display);
}

void RequestX11FullScreen(Display* display, Window window) {
  SendToRoot(display, window, AtomNamed(display, "_NET_WM_STATE"), kStateAdd,
             static_cast<long>(AtomNamed(display, "_NET_WM_STATE_FULLSCREEN")), 0, kSourceApplication);
}

void RequestX11Activation(Display* display, Window window, Time when) {
  const std::vector<unsigned long> active =
      LongsOf(display, DefaultRootWindow(display), AtomNamed(display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
  // The message also names the window active now, or 0 when the root window's property is missing
  // or empty.
  const long current = active.empty() ? 0 : static_cast<long>(active[0]);
  SendToRoot(display, window, AtomNamed(display, "_NET_ACTIVE_WINDOW"), kSourceApplication, static_cast<long>(when),
             current, 0);
}

bool X11WindowActive(Display* display, Window window) {
  const std::vector<unsigned long> active =
      LongsOf(display, DefaultRootWindow(display), AtomNamed(display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
  return !active.empty() && active[0] == window;
}

Time X11ServerTime(Display* display, Window window) {
  XWindowAttributes attributes;
  // Without PropertyChangeMask selected by this client no notice would come, and XIfEvent below
  // would wait forever.
  if (!XGetWindowAttributes(display, window, &attributes) || !(attributes.your_event_mask & PropertyChangeMask))
    return CurrentTime;
  // Appending nothing changes nothing but still earns a notice stamped with the server's time.
  TPropertyWanted wanted{window, AtomNamed(display, "_TIKODAUB_TIMESTAMP")};
  XChangeProperty(display, window, wanted.Property, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent notice;
  // Sends the buffered request and blocks until the matching notice arrives; other events stay in
  // the queue in their order.
  XIfEvent(display, &notice, IsPropertyNotice, reinterpret_cast<XPointer>(&wanted));
  return notice.xproperty.time;
}

// Reads the decimal number after the last "_TIME", which must run to the end of the text:
// "app_TIME4200" gives 4200, while "app_TIME42x" gives 0. Missing digits and a number too large
// for unsigned long also give 0, the value of CurrentTime.
Time StartupIdTime(std::string_view startupId) {
  const std::size_t at = startupId.rfind("_TIME");
  if (at == std::string_view::npos) return 0;
  const std::string_view digits = startupId.substr(at + 5);
  unsigned long time = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  return time;
}
