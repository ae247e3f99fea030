// Xlib's error and I/O error handlers, the X connection under an SDL window and its loss. Xlib's
// header defines macros (None, Status, Bool, ...) that other sources must not meet: this file stays
// out of unity batches.
#include "platform/gfx/X11Connection.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/gfx/SdlLibrary.h"
#include "platform/plat/system/LoadedLibrary.h"
#include "platform/plat/system/Log.h"

namespace plat::x11 {
namespace {

static_assert(std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&::SDL_GetWindowWMInfo)>);

// Loaded when a window is asked of an X display (SDL's X11 driver loads it too); never otherwise.
const LoadedLibrary& xlib() {
  static const LoadedLibrary library("libX11.so.6");
  return library;
}

// A start-up that loses its display stops as one that cannot open it does.
constexpr int kStartUpStatus = 2;

std::atomic<bool> windowDestroyed{false};
std::atomic<bool> otherErrorLogged{false};
std::atomic<bool> connectionLost{false};
// Main thread only: the handler that reads it runs there.
std::function<int()> lossEnding;

// Xlib's default ends the process with status 1 on any error: a window destroyed under the game (by
// another client, a failing window manager) would end it with nothing saved. A lost window ends the
// run as a close does instead; another error is logged (the first only: one may repeat every frame)
// and the run goes on.
int onError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    if (!windowDestroyed.exchange(true))
      Log("Surface: the window is gone (X error %d); ending as if closed", error->error_code);
  } else if (!otherErrorLogged.exchange(true)) {
    Log("Surface: X error %d on request %d; going on", error->error_code, error->request_code);
  }
  return 0;
}

// Never returns: after a lost connection Xlib hands its callers no buffer for their requests, and
// its default would call exit() in the middle of them. It may run the whole ending from inside the
// Xlib call that noticed (on the main thread, the only one calling Xlib): the ending asks the display
// nothing before its status is decided (the surface sees displayLost() and makes no call, and the
// window's own last requests come after the decision), so a loss Xlib finds in those last requests
// re-enters the ending only to be handed the status it decided, and the process ends with that.
[[noreturn]] int onIOError(Display*) {
  reportLoss("Xlib lost the connection");
  endProcessAfterLoss(lossEnding ? lossEnding() : kStartUpStatus);
}

// The server never shuts its end while it serves the display: a closed end is a server gone.
bool closedEnd(short readyEvents) { return (readyEvents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

void installHandlers() {
  static decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  static decltype(&::XSetIOErrorHandler) setIOErrorHandler = nullptr;
  static const bool resolved = xlib().resolve("XSetErrorHandler", setErrorHandler) &&
                               xlib().resolve("XSetIOErrorHandler", setIOErrorHandler);
  if (!resolved) return;
  setErrorHandler(onError);
  setIOErrorHandler(onIOError);
}

bool windowGone() { return windowDestroyed; }

void forgetWindowGone() { windowDestroyed = false; }

int connectionOf(SDL_Window* window) {
  static decltype(&::XConnectionNumber) connectionNumber = nullptr;
  static const bool resolved = xlib().resolve("XConnectionNumber", connectionNumber);
  const SdlLibrary* sdl = SdlLibrary::get();
  if (!resolved || sdl == nullptr) return -1;
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (sdl->GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr)
    return -1;
  return connectionNumber(info.info.x11.display);
}

bool hungUp(int connection) {
  pollfd watch{connection, POLLRDHUP, 0};
  return poll(&watch, 1, 0) == 1 && closedEnd(watch.revents);
}

bool waitForReadableOrHangUp(int descriptor, int connection) {
  pollfd watched[] = {{descriptor, POLLIN, 0}, {connection, POLLRDHUP, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Log("Surface: the connection cannot be watched (%s); waiting for the swap alone", std::strerror(errno));
      return false;
    }
    if (closedEnd(watched[1].revents)) return true;
    if (watched[0].revents != 0) return false;
  }
}

// An info line: what happens to the run, not a fault of it. A start-up that stops on it says so in a
// line of its own, the one its console shows.
void reportLoss(const char* foundBy) {
  if (!connectionLost.exchange(true)) LogInfo("Surface: the display is gone (%s)", foundBy);
}

bool displayLost() { return connectionLost; }

void endProcessAfterLoss(int status) {
  std::fflush(nullptr);
  _exit(status);
}

ScopedLossEnding::ScopedLossEnding(std::function<int()> ending)
    : previous_(std::exchange(lossEnding, std::move(ending))) {}

ScopedLossEnding::~ScopedLossEnding() { lossEnding = std::move(previous_); }

}  // namespace plat::x11
