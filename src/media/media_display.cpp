// The window's X display watched for the window taken away or the connection lost.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "media.hpp"
#include "media_internal.hpp"

namespace media {

namespace {

// Xlib calls its handlers on the thread that made the failing call: the loop's.
Display* watched_display = nullptr;
Window watched_window = 0;
XErrorHandler earlier_handler = nullptr;
WindowLoss loss = WindowLoss::none;

// Another client may destroy the window (xdotool windowclose); every request
// SDL makes about it from then on fails. Those errors end the game as a close
// would, where Xlib's own handler printed a report and exited with status 1.
int on_x_error(Display* display, XErrorEvent* error) {
  if (display == watched_display &&
      (loss != WindowLoss::none || error->resourceid == watched_window)) {
    if (loss == WindowLoss::none) loss = WindowLoss::window;
    return 0;
  }
  return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

// Xlib's own handler would print its report; the game says what happened.
int on_x_io_error(Display*) {
  loss = WindowLoss::display;
  return 0;
}

// Returning lets the game end as a close would: every later call on the
// display fails at once instead of the program exiting.
void on_x_io_exit(Display*, void*) { loss = WindowLoss::display; }

}  // namespace

void watch_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  loss = WindowLoss::none;
  watched_window = info.info.x11.window;
  if (watched_display == info.info.x11.display) return;
  watched_display = info.info.x11.display;
  earlier_handler = XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_x_io_error);
  XSetIOErrorExitHandler(watched_display, on_x_io_exit, nullptr);
}

WindowLoss window_loss() { return loss; }

bool detail::end_display_watch() {
  if (watched_display == nullptr) return false;
  XSetErrorHandler(earlier_handler);
  watched_display = nullptr;
  watched_window = 0;
  earlier_handler = nullptr;
  return loss != WindowLoss::none;
}

}  // namespace media
