#pragma once
// System-wide hot keys on X11: key grabs on the root window (once per combination of the lock
// modifiers, so Num Lock, Caps Lock or Scroll Lock do not hide them), whose key presses SDL hands
// over as window-manager events. A key that another client holds fails at registration.
#include <cstdint>
#include <map>
#include <vector>

struct SDL_SysWMmsg;
struct SDL_Window;

class TSdlHotKeys {
 public:
  // The X display comes from the program's windows; grabs need one to exist.
  void NoteWindow(SDL_Window* window);
  void ForgetWindow(SDL_Window* window);
  bool Register(int id, unsigned modifiers, std::uint16_t key);
  void Unregister(int id);
  void Clear();
  // True when msg is the press of a registered hot key; id receives its id.
  bool Match(const SDL_SysWMmsg* msg, int& id) const;

 private:
  struct TGrab {
    unsigned Modifiers;  // X modifier mask
    unsigned KeyCode;
    std::vector<unsigned> Locks;  // lock modifier combinations grabbed as well
  };
  void Ungrab(const TGrab& grab);
  void* FDisplay = nullptr;
  SDL_Window* FWindow = nullptr;
  std::map<int, TGrab> FGrabs;
};
