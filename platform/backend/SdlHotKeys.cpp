/*
 * Translates virtual-key hot keys into X11 key grabs and maps the resulting KeyPress events back
 * to their ids. NoteWindow has to find an X11 window first, because Register refuses everything
 * until FDisplay is set. Register keeps the key code, modifiers and lock combinations of each grab
 * in FGrabs; Unregister uses that record to release the same grabs, and Match searches it for an
 * incoming event.
 */
#include "platform/backend/SdlHotKeys.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/backend/Input.h"

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// Letters become lower-case keysyms: 'C' is 'A' + 2 and gives XK_a + 2, which is XK_c. A key not
// listed gives NoSymbol, which Register refuses.
KeySym KeySymOf(std::uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_END: return XK_End;
    case VK_HOME: return XK_Home;
    case VK_LEFT: return XK_Left;
    case VK_RIGHT: return XK_Right;
    case VK_UP: return XK_Up;
    case VK_DOWN: return XK_Down;
    case VK_RETURN: return XK_Return;
    case VK_ESCAPE: return XK_Escape;
    case VK_SPACE: return XK_space;
    case VK_TAB: return XK_Tab;
    case VK_PRIOR: return XK_Page_Up;
    case VK_NEXT: return XK_Page_Down;
    case VK_INSERT: return XK_Insert;
    case VK_DELETE: return XK_Delete;
    default: return NoSymbol;
  }
}

// Match masks the event state with these same three bits, so a modifier added here must be added
// there too.
unsigned XModifiers(unsigned mods) {
  unsigned m = 0;
  if (mods & MOD_ALT) m |= Mod1Mask;
  if (mods & MOD_CONTROL) m |= ControlMask;
  if (mods & MOD_SHIFT) m |= ShiftMask;
  return m;
}

// The modifier bit a lock key sets (Num Lock is usually Mod2, Scroll Lock often none), or 0.
unsigned LockModifier(Display* d, KeySym lockKey) {
  const KeyCode code = XKeysymToKeycode(d, lockKey);
  // Unused slots in the modifier map hold 0, so a missing key would otherwise match one of them.
  if (code == 0) return 0;
  XModifierKeymap* map = XGetModifierMapping(d);
  if (!map) return 0;
  unsigned mask = 0;
  // The map has eight rows of max_keypermod key codes, and the row number is the modifier's bit: a
  // key found in row 4 gives 1 << 4, which is Mod2Mask.
  for (int mod = 0; mod < 8 && !mask; ++mod)
    for (int k = 0; k < map->max_keypermod; ++k)
      if (map->modifiermap[mod * map->max_keypermod + k] == code) {
        mask = 1u << mod;
        break;
      }
  XFreeModifiermap(map);
  return mask;
}

// Caps Lock, Num Lock and Scroll Lock must not hide a hot key: it is grabbed with every
// combination of the lock modifiers this display has.
std::vector<unsigned> LockCombinations(Display* d) {
  const unsigned locks[] = {LockMask, LockModifier(d, XK_Num_Lock), LockModifier(d, XK_Scroll_Lock)};
  std::vector<unsigned> combinations{0};
  for (unsigned lock : locks) {
    // A lock without a modifier, or one sharing a bit already covered, would only repeat grabs.
    if (lock == 0 || std::find(combinations.begin(), combinations.end(), lock) != combinations.end()) continue;
    // The size is taken before the loop because the loop grows the vector. With LockMask (2) and
    // Mod2 (16) the list goes from {0} to {0, 2} to {0, 2, 16, 18}.
    const std::size_t n = combinations.size();
    for (std::size_t i = 0; i < n; ++i) combinations.push_back(combinations[i] | lock);
  }
  return combinations;
}

// An Xlib error handler receives no caller data, so the result travels from OnGrabError to
// Register through this variable.
bool GGrabFailed = false;
int OnGrabError(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) GGrabFailed = true;
  return 0;
}

}  // namespace

void TSdlHotKeys::NoteWindow(SDL_Window* window) {
  if (FDisplay) return;
  SDL_SysWMinfo info;
  // SDL requires the caller to fill in the version before it fills in the rest.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  FDisplay = info.info.x11.display;
  FWindow = window;
}

void TSdlHotKeys::ForgetWindow(SDL_Window* window) {
  // The display belongs to SDL and lives on; nothing to do but note the window is gone.
  if (window == FWindow) FWindow = nullptr;
}

bool TSdlHotKeys::Register(int id, unsigned modifiers, std::uint16_t key) {
  if (!FDisplay) return false;
  Display* d = Dpy(FDisplay);
  KeySym sym = KeySymOf(key);
  if (sym == NoSymbol) return false;
  TGrab grab{XModifiers(modifiers), XKeysymToKeycode(d, sym), LockCombinations(d)};
  // Key code 0 means the keyboard has no such key; to XGrabKey it is AnyKey and would grab the
  // whole keyboard.
  if (grab.KeyCode == 0) return false;
  // Errors of earlier requests still reach the previous handler here and are not taken for a
  // failed grab.
  XSync(d, False);
  GGrabFailed = false;
  auto previous = XSetErrorHandler(OnGrabError);
  // The server reports a key another client holds asynchronously: synchronise before and after
  // to learn of it here, at the registration.
  for (unsigned lock : grab.Locks)
    XGrabKey(d, static_cast<int>(grab.KeyCode), grab.Modifiers | lock, DefaultRootWindow(d), True, GrabModeAsync,
             GrabModeAsync);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (GGrabFailed) {
    // Some of the combinations may have been granted before one was refused, so all are released.
    Ungrab(grab);
    return false;
  }
  FGrabs[id] = grab;
  return true;
}

// Needs FDisplay, which is set before a grab can be made and is not reset afterwards.
void TSdlHotKeys::Ungrab(const TGrab& grab) {
  Display* d = Dpy(FDisplay);
  for (unsigned lock : grab.Locks)
    XUngrabKey(d, static_cast<int>(grab.KeyCode), grab.Modifiers | lock, DefaultRootWindow(d));
  XFlush(d);
}

void TSdlHotKeys::Unregister(int id) {
  auto it = FGrabs.find(id);
  if (it == FGrabs.end()) return;
  Ungrab(it->second);
  FGrabs.erase(it);
}

void TSdlHotKeys::Clear() {
  while (!FGrabs.empty()) Unregister(FGrabs.begin()->first);
}

bool TSdlHotKeys::Match(const SDL_SysWMmsg* msg, int& id) const {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = msg->msg.x11.event;
  if (e.type != KeyPress) return false;
  // Lock and mouse button bits are dropped before comparing: Ctrl with Num Lock on Mod2 arrives as
  // 4 | 16 and is compared as 4.
  unsigned state = e.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
  for (const auto& [grabId, grab] : FGrabs)
    if (grab.KeyCode == e.xkey.keycode && grab.Modifiers == state) {
      id = grabId;
      return true;
    }
  return false;
}
