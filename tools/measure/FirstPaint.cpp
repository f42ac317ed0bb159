// Start-up figures of the real game on a real X server: the time from starting the process
// to the first painted window being on the screen, the resident memory once it is up, and
// the processor time it takes on the idle title screen.
//
//   Xvfb :99 -screen 0 1024x768x24 & DISPLAY=:99 build/ringleaper-first-paint build/ringleaper 10
//
// "Painted" means the X server holds the game's own pixels: the title box's fill colour
// inside the title box and the dialog face colour in the bottom-right corner, both read
// back with XGetImage. The clock starts just before fork(), so it covers exec, the loader,
// static initialisation, the font loads and the first paint; the screen is looked at every
// millisecond (more often only loads the X server the game talks to). The game runs in a fresh
// temporary folder (it reads and writes Setting.ini in its current directory).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Found {
  Window window = 0;
  int width = 0;
  int height = 0;
};

// The raw bytes of WM_NAME: SDL writes it as UTF8_STRING, which XFetchName does not take,
// and the product name is plain ASCII either way.
bool HasName(Display* display, Window window, const char* name) {
  XTextProperty property{};
  if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) return false;
  const bool same = property.format == 8 && property.nitems == std::strlen(name) &&
                    std::memcmp(property.value, name, property.nitems) == 0;
  XFree(property.value);
  return same;
}

// The game's window among the root's children, or one level below (a window manager's frame).
std::optional<Found> FindWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::vector<Window> candidates(children, children + count);
  if (children != nullptr) XFree(children);
  std::optional<Found> result;
  for (std::size_t i = 0; i < candidates.size() && !result; ++i) {
    Window w = candidates[i];
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, w, &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (HasName(display, w, "Ringleaper")) result = Found{w, attributes.width, attributes.height};
  }
  return result;
}

unsigned long g_lastPixel = 0;

bool PixelIs(Display* display, Window window, int x, int y, unsigned long rgb) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  g_lastPixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return g_lastPixel == rgb;
}

// The title box of the template (15, 33, 190 x 48 dialog units) and the client corner,
// converted with the base units the client size implies (263 x 245 units).
bool IsPainted(Display* display, const Found& found) {
  const int bx = (found.width * 4 + 131) / 263;
  const int by = (found.height * 8 + 122) / 245;
  const int left = (15 * bx + 2) / 4;
  const int top = (33 * by + 4) / 8;
  const int bottom = (81 * by + 4) / 8;
  return PixelIs(display, found.window, left + 3, (top + bottom) / 2, 0x262626) &&
         PixelIs(display, found.window, found.width - 2, found.height - 2, 0xD4D0C8);
}

long ReadRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// utime + stime of the process, in clock ticks.
long long ReadCpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) {
      stime = std::stoll(field);
      break;
    }
  }
  return utime + stime;
}

struct Run {
  double firstPaintMs = -1;
  long rssKb = -1;
  long long idleTicks = -1;
};

Run MeasureOnce(Display* display, const char* game, bool idle) {
  const auto folder = std::filesystem::temp_directory_path() / ("ringleaper-measure-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Run run;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl(game, game, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return run;
  const auto deadline = start + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::filesystem::remove_all(folder);
      return run;
    }
    if (auto found = FindWindow(display); found && IsPainted(display, *found)) {
      run.firstPaintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (run.firstPaintMs >= 0 && idle) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.rssKb = ReadRssKb(pid);
    const long long before = ReadCpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    run.idleTicks = ReadCpuTicks(pid) - before;
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <path of ringleaper> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  // The game runs in a folder of its own, so a relative path would not find it.
  std::error_code ec;
  const std::string game = std::filesystem::absolute(argv[1], ec).string();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no X display (set DISPLAY)\n", argv[0]);
    return 2;
  }
  std::vector<double> times;
  Run last;
  for (int i = 0; i < runs; ++i) {
    last = MeasureOnce(display, game.c_str(), i == runs - 1);
    if (last.firstPaintMs < 0) {
      std::fprintf(stderr, "run %d: no painted window within 10 s (last pixel read: %06lx)\n", i + 1, g_lastPixel);
      XCloseDisplay(display);
      return 1;
    }
    times.push_back(last.firstPaintMs);
    std::printf("run %d: first painted window after %.1f ms\n", i + 1, last.firstPaintMs);
  }
  std::sort(times.begin(), times.end());
  std::printf("first paint: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", times[times.size() / 2],
              times.front(), times.back(), runs);
  std::printf("resident memory 1 s after the first paint: %ld kB\n", last.rssKb);
  std::printf("processor time on the idle title screen over 10 s: %lld ticks (%ld per second)\n", last.idleTicks,
              sysconf(_SC_CLK_TCK));
  XCloseDisplay(display);
  return 0;
}
