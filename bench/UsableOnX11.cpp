#include "bench/UsableOnX11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// A child process, ended (SIGTERM, then SIGKILL) and reaped when this goes.
class TChild {
 public:
  TChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&FPid, args[0], &quiet, nullptr, args.data(), envp.data()) != 0) FPid = 0;
    posix_spawn_file_actions_destroy(&quiet);
  }
  ~TChild() { End(); }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Started() const { return FPid > 0; }
  pid_t Pid() const { return FPid; }
  // Whether the process ended within ms.
  bool AwaitEnd(int ms) {
    for (int waited = 0; FPid > 0 && waited <= ms; waited += 10) {
      if (waitpid(FPid, nullptr, WNOHANG) == FPid)
        FPid = 0;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return FPid == 0;
  }
  void End() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    if (!AwaitEnd(5000)) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
    FPid = 0;
  }

 private:
  pid_t FPid = 0;
};

// The environment of this process with DISPLAY set and no Wayland session, so that the program
// opens its windows on the given X screen.
std::vector<std::string> EnvironmentFor(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + display);
  return env;
}

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The first display number free of an X server, in the range the end-to-end tests use.
std::string FreeDisplay() {
  for (int n = EnvNumber("E2E_FIRST_DISPLAY", 200); n <= EnvNumber("E2E_LAST_DISPLAY", 260); ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (access(lock.c_str(), F_OK) != 0 && access(socket.c_str(), F_OK) != 0) return ":" + std::to_string(n);
  }
  return "";
}

// Windows come and go while they are looked at; a request about one already gone is no error here.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

Display* AwaitDisplay(const std::string& name) {
  XSetErrorHandler(IgnoreError);
  for (int i = 0; i < 500; ++i) {
    if (Display* d = XOpenDisplay(name.c_str())) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

// The XTest calls, taken from the library at run time: only its run-time part need be installed.
struct TXTest {
  using TMotion = int (*)(Display*, int, int, int, unsigned long);
  using TButton = int (*)(Display*, unsigned, Bool, unsigned long);
  using TKey = int (*)(Display*, unsigned, Bool, unsigned long);
  void* Library = dlopen("libXtst.so.6", RTLD_NOW);
  TMotion Motion = Library ? reinterpret_cast<TMotion>(dlsym(Library, "XTestFakeMotionEvent")) : nullptr;
  TButton Button = Library ? reinterpret_cast<TButton>(dlsym(Library, "XTestFakeButtonEvent")) : nullptr;
  TKey Key = Library ? reinterpret_cast<TKey>(dlsym(Library, "XTestFakeKeyEvent")) : nullptr;
  bool Usable() const { return Motion && Button && Key; }
  void Click(Display* d) {
    Button(d, 1, True, 0);
    Button(d, 1, False, 0);
    XFlush(d);
  }
  void Press(Display* d, KeySym sym, bool down) { Key(d, XKeysymToKeycode(d, sym), down ? True : False, 0); }
};

unsigned long PixelAt(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// Which of the program's windows are on the screen: the splash by its size, the main window by
// covering the screen.
struct TWindowsShown {
  bool Splash = false;
  bool Main = false;
};

TWindowsShown WindowsShown(Display* d, int width, int height) {
  TWindowsShown shown;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return shown;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.width == width && a.height == height)
      shown.Main = true;
    else if (a.width < width / 2 && a.height < height / 2 && a.width > 100)
      shown.Splash = true;
  }
  if (children) XFree(children);
  return shown;
}

// The largest resident size the process has had, from the kernel's account of it.
double PeakMemoryMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Sway on the X screen as its output, run as an unprivileged user (it refuses root) with a
// runtime folder of its own that the program, started by this process, reaches as well.
class TSway {
 public:
  TSway(const std::string& display, int width, int height) {
    const passwd* nobody = getpwnam("nobody");
    char folder[] = "/tmp/td-bench-sway-XXXXXX";
    if (!nobody || !mkdtemp(folder)) return;
    FRuntime = folder;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::ofstream(FRuntime / "sway.conf") << "output * bg #336699 solid_color\noutput * mode " << size << " scale 1\n";
    if (chown(folder, nobody->pw_uid, nobody->pw_gid) != 0) return;
    if (chown((FRuntime / "sway.conf").c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return;
    FSway = std::make_unique<TChild>(
        std::vector<std::string>{"runuser", "-u", "nobody", "--", "env", "-i", "HOME=" + FRuntime.string(),
                                 "XDG_RUNTIME_DIR=" + FRuntime.string(), "WLR_BACKENDS=x11", "WLR_RENDERER=pixman",
                                 "WLR_X11_OUTPUTS=1", "DISPLAY=" + display, "sway", "-c",
                                 (FRuntime / "sway.conf").string()},
        std::vector<std::string>{"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
    for (int i = 0; i < 500 && !Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~TSway() {
    FSway.reset();
    std::error_code ignored;
    if (!FRuntime.empty()) std::filesystem::remove_all(FRuntime, ignored);
  }
  TSway(const TSway&) = delete;
  TSway& operator=(const TSway&) = delete;

  bool Ready() const { return FSway && FSway->Started() && std::filesystem::exists(FRuntime / "wayland-1"); }
  // What the program's environment needs to show its window on sway.
  std::vector<std::string> Environment() const {
    return {"WAYLAND_DISPLAY=wayland-1", "XDG_RUNTIME_DIR=" + FRuntime.string()};
  }

 private:
  std::filesystem::path FRuntime;
  std::unique_ptr<TChild> FSway;
};

double MsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// Watches the started program until a click leaves a mark at (x, y): the point must have shown
// white, the blank drawing, after the main window came, and then black, the pen's colour.
std::optional<TUsableTimes> Watch(Display* d, TXTest& xtest, pid_t program, TClock::time_point start, int width,
                                  int height, int x, int y) {
  constexpr double kLongestMs = 20000;
  TUsableTimes times;
  bool sawSplash = false, sawBlank = false;
  xtest.Motion(d, 0, x, y, 0);
  XFlush(d);
  while (MsSince(start) < kLongestMs) {
    const TWindowsShown shown = WindowsShown(d, width, height);
    if (shown.Splash && !sawSplash) times.SplashShownMs = MsSince(start);
    if (shown.Main && times.MainShownMs == 0) times.MainShownMs = MsSince(start);
    sawSplash = sawSplash || shown.Splash;
    if (shown.Main) {
      const unsigned long pixel = PixelAt(d, x, y);
      if (pixel == 0xFFFFFF) sawBlank = true;
      if (pixel == 0 && sawBlank) {
        times.UsableMs = MsSince(start);
        times.PeakMemoryMiB = PeakMemoryMiB(program);
        return times;
      }
      xtest.Click(d);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  return std::nullopt;
}

}  // namespace

std::optional<TUsableTimes> TimeStartToUsable(const std::string& program, const std::filesystem::path& folder,
                                              int width, int height, int scale, TDesktop desktop) {
  TXTest xtest;
  const std::string display = FreeDisplay();
  if (!xtest.Usable() || display.empty() || access(program.c_str(), X_OK) != 0) return std::nullopt;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  TChild server({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"}, EnvironmentFor(display));
  Display* d = server.Started() ? AwaitDisplay(display) : nullptr;
  if (!d) return std::nullopt;
  std::unique_ptr<TSway> sway;
  if (desktop == TDesktop::Sway) {
    sway = std::make_unique<TSway>(display, width, height);
    if (!sway->Ready()) {
      XCloseDisplay(d);
      return std::nullopt;
    }
  }
  // Each run clicks somewhere else, so the mark a run leaves in the saved drawing is not taken
  // for the next run's.
  static int run = 0;
  const int x = 150 + 40 * (run % 10), y = 200;
  ++run;
  const std::filesystem::path copy = folder / "tikodaub";
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
  const auto start = TClock::now();
  std::vector<std::string> env = EnvironmentFor(display);
  std::erase_if(env, [](const std::string& e) { return e.starts_with("GDK_SCALE="); });
  if (scale > 0) env.push_back("GDK_SCALE=" + std::to_string(scale));
  if (sway) std::ranges::copy(sway->Environment(), std::back_inserter(env));
  TChild tikodaub({copy.string()}, env);
  std::optional<TUsableTimes> times = Watch(d, xtest, tikodaub.Pid(), start, width, height, x, y);
  // Shift+Esc ends the program the way a user does, writing its drawing and thumbnails.
  xtest.Press(d, XK_Shift_L, true);
  xtest.Press(d, XK_Escape, true);
  xtest.Press(d, XK_Escape, false);
  xtest.Press(d, XK_Shift_L, false);
  XFlush(d);
  if (!tikodaub.AwaitEnd(15000)) times.reset();
  XCloseDisplay(d);
  return times;
}
