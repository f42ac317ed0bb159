/*
 * Finds the largest visible window, reads its pixels through a one-pixel shared-memory image and
 * sends it fake mouse input. The constructor sets up the image once and Pixel reuses it for each
 * read; if the set-up stops early, m_pImage stays null and Pixel gives -1. The mouse methods do
 * not need the image. They take root coordinates, while Pixel takes coordinates within the window,
 * so FoundWindow's rootX and rootY convert between the two.
 */
#include "tools/measure/ScreenProbe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <vector>

namespace measure {

std::optional<FoundWindow> FindProgramWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return std::nullopt;
  // Copied so that Xlib's list can be freed before the loop, which has several ways out of a pass.
  const std::vector<Window> candidates(children, children + count);
  if (children != nullptr) XFree(children);
  std::optional<FoundWindow> best;
  for (Window w : candidates) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, w, &attributes) == 0 || attributes.map_state != IsViewable) continue;
    // Compared by area: 800x600 (480000) replaces 200x100 (20000). On a tie the window met first
    // stays.
    if (best && attributes.width * attributes.height <= best->width * best->height) continue;
    FoundWindow found{w, attributes.width, attributes.height};
    Window child = 0;
    // Window attributes give a position relative to the parent, so the window's own 0,0 is
    // translated to the root instead.
    XTranslateCoordinates(display, w, root, 0, 0, &found.rootX, &found.rootY, &child);
    best = found;
  }
  return best;
}

CScreenProbe::CScreenProbe(Display* display) : m_pDisplay(display) {
  if (!XShmQueryExtension(display)) return;
  const int screen = DefaultScreen(display);
  // The image has no memory yet; its bytes_per_line, known only after this call, sizes the segment
  // below.
  m_pImage = XShmCreateImage(display, DefaultVisual(display, screen),
                             static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr, &m_shm, 1, 1);
  if (m_pImage == nullptr) return;
  m_shm.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(m_pImage->bytes_per_line) * m_pImage->height, IPC_CREAT | 0600);
  if (m_shm.shmid < 0) {
    XDestroyImage(m_pImage);
    m_pImage = nullptr;
    return;
  }
  m_shm.shmaddr = m_pImage->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
  m_shm.readOnly = False;
  XShmAttach(display, &m_shm);
  // Waits until the server has handled the attach, so the removal mark below cannot overtake it.
  XSync(display, False);
  // Marked for removal now, so the segment goes with the last detach whatever happens.
  shmctl(m_shm.shmid, IPC_RMID, nullptr);
}

CScreenProbe::~CScreenProbe() {
  if (m_pImage == nullptr) return;
  // The server lets go first, then this process unmaps the segment. The data pointer is cleared so
  // that the image is not destroyed while holding an unmapped address.
  XShmDetach(m_pDisplay, &m_shm);
  XSync(m_pDisplay, False);
  shmdt(m_shm.shmaddr);
  m_pImage->data = nullptr;
  XDestroyImage(m_pImage);
}

long CScreenProbe::Pixel(Window window, int x, int y) {
  if (m_pImage == nullptr) return -1;
  // A window that has gone raises BadMatch or BadWindow; nothing to report then but -1.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // This call waits for the server's reply, so an error it causes arrives while the quiet handler
  // is still installed.
  const Bool ok = XShmGetImage(m_pDisplay, window, m_pImage, x, y, AllPlanes);
  XSetErrorHandler(previous);
  if (!ok) return -1;
  // The mask keeps the result between 0 and 0xFFFFFF, so no colour can be mistaken for -1.
  return static_cast<long>(XGetPixel(m_pImage, 0, 0) & 0xFFFFFF);
}

void CScreenProbe::MoveTo(int rootX, int rootY) {
  XTestFakeMotionEvent(m_pDisplay, -1, rootX, rootY, CurrentTime);
  XFlush(m_pDisplay);
}

// Only queues the event for mouse button 1; the callers flush or sync.
void CScreenProbe::Button(bool down) { XTestFakeButtonEvent(m_pDisplay, 1, down ? True : False, CurrentTime); }

void CScreenProbe::Click(int rootX, int rootY) {
  MoveTo(rootX, rootY);
  Button(true);
  Button(false);
  XFlush(m_pDisplay);
}

void CScreenProbe::FirstClickOfDouble(int rootX, int rootY) {
  MoveTo(rootX, rootY);
  Button(true);
  Button(false);
  XSync(m_pDisplay, False);
}

// Does not move the pointer: it must still be where FirstClickOfDouble left it.
void CScreenProbe::SecondClickOfDouble() {
  Button(true);
  Button(false);
  XFlush(m_pDisplay);
}

}  // namespace measure
