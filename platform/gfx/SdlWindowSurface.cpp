// The SDL2 window surface with a GL ES context over EGL.
#include "platform/gfx/SdlWindowSurface.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/SdlLibrary.h"
#include "platform/gfx/X11Connection.h"
#include "platform/plat/system/Log.h"

namespace plat {
namespace {

// Drivers that put a window on a real display; SDL's dummy and offscreen drivers do not count.
bool isDisplayDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// The loaded library: every call below is on a window or context it made.
const SdlLibrary& sdl() { return *SdlLibrary::get(); }

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The video drivers of the displays the environment names, in SDL's order of preference ("" for
// none): X11 for DISPLAY, Wayland for WAYLAND_DISPLAY where it can be found (a relative name lives
// in XDG_RUNTIME_DIR). Trying no other keeps the Wayland library from printing its own complaint
// about a missing runtime folder before the run says which display failed.
std::string namedVideoDrivers() {
  std::string drivers;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (isSet("WAYLAND_DISPLAY") && (wayland[0] == '/' || isSet("XDG_RUNTIME_DIR"))) drivers = "wayland";
  if (isSet("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
  return drivers;
}

// Starts SDL's video on the named displays' drivers (the user's own SDL_VIDEODRIVER wins); an
// empty problem when it started.
std::string startVideo() {
  const std::string drivers = namedVideoDrivers();
  if (drivers.empty())
    return "WAYLAND_DISPLAY names a display but XDG_RUNTIME_DIR, where it would be, is not set";
  sdl().SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  sdl().SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Before SDL's start too: a server gone while SDL opens the display meets these handlers, not
  // Xlib's default, which prints its own lines and exits with 1.
  if (drivers.find("x11") != std::string::npos) x11::installHandlers();
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return sdl().GetError();
  // And after: SDL replaces the error handler it found while its video runs.
  if (const char* driver = sdl().GetCurrentVideoDriver();
      driver != nullptr && std::strcmp(driver, "x11") == 0)
    x11::installHandlers();
  return "";
}

}  // namespace

std::string SdlWindowSurface::displayProblem() {
  if (SdlLibrary::get() == nullptr) return "SDL2 cannot be loaded";
  if (std::string problem = startVideo(); !problem.empty()) return problem;
  const char* driver = sdl().GetCurrentVideoDriver();
  std::string problem;
  if (!isDisplayDriver(driver))
    problem = std::string("no windowing video driver (SDL chose ") + (driver ? driver : "none") + ")";
  sdl().QuitSubSystem(SDL_INIT_VIDEO);
  return problem;
}

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::create(const SurfaceOptions& options) {
  std::unique_ptr<SdlWindowSurface> surface(new SdlWindowSurface(options));
  if (SdlLibrary::get() == nullptr) return nullptr;
  if (const std::string problem = startVideo(); !problem.empty()) {
    Log("Surface: no window: %s", problem.c_str());
    return nullptr;
  }
  surface->videoStarted_ = true;
  if (!isDisplayDriver(sdl().GetCurrentVideoDriver())) return nullptr;
  x11::forgetWindowGone();
  bool created = surface->createContext(options.glVersion == 2 ? 2 : 1);
  if (!created && options.glVersion == 2) created = surface->createContext(1);
  if (!created || !surface->makeCurrent()) {
    Log("Surface: no GL ES context in the window: %s", sdl().GetError());
    return nullptr;
  }
  {
    const DisplayWatchdog::Call call(surface->watchdog_.get());
    sdl().GL_SetSwapInterval(1);
  }
  if (surface->connection_ >= 0) {
    // The thread's calls hold the window and context themselves: an abandoned swap outlives the surface.
    SDL_Window* window = surface->window_;
    void* context = surface->context_;
    surface->swapThread_ = SwapThread::start(
        [window, context] {
          if (sdl().GL_MakeCurrent(window, context) == 0) sdl().GL_SwapWindow(window);
        },
        [window] { sdl().GL_MakeCurrent(window, nullptr); });
  }
  return surface;
}

bool SdlWindowSurface::createContext(int version) {
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version == 2 ? 2 : 1);
  sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version == 2 ? 0 : 1);
  sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  if (window_ == nullptr) {
    window_ = sdl().CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 backingWidth(), backingHeight(), SDL_WINDOW_OPENGL);
    if (window_ == nullptr) return false;
    connection_ = x11::connectionOf(window_);
    if (connection_ >= 0) watchdog_ = DisplayWatchdog::start(connection_, options_.termination);
  }
  const DisplayWatchdog::Call call(watchdog_.get());
  context_ = sdl().GL_CreateContext(window_);
  if (context_ == nullptr) return false;
  glVersion_ = version;
  return true;
}

SdlWindowSurface::~SdlWindowSurface() {
  // An idle swap thread is joined; one left in a swap on the lost display stays there.
  swapThread_.reset();
  // The display's GL and SDL's X side would call into the lost connection; the process ends without.
  if (displayGone()) return;
  const DisplayWatchdog::Call call(watchdog_.get());
  if (context_ != nullptr) {
    if (isCurrent()) clearCurrent();
    sdl().GL_DeleteContext(context_);
  }
  if (window_ != nullptr) sdl().DestroyWindow(window_);
  // With the window gone, quitting video would put back the handler SDL found (Xlib's own, which
  // ends the process) before the errors of the window's last requests have all arrived.
  if (videoStarted_ && !x11::windowGone()) sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSurface::makeCurrent() {
  const DisplayWatchdog::Call call(watchdog_.get());
  return !displayGone() && sdl().GL_MakeCurrent(window_, context_) == 0;
}

bool SdlWindowSurface::isCurrent() const {
  return context_ != nullptr && sdl().GL_GetCurrentContext() == context_;
}

void SdlWindowSurface::clearCurrent() {
  const DisplayWatchdog::Call call(watchdog_.get());
  if (!displayGone()) sdl().GL_MakeCurrent(window_, nullptr);
}

bool SdlWindowSurface::present() {
  const DisplayWatchdog::Call call(watchdog_.get());
  if (displayGone()) return false;
  if (!swapThread_) {
    sdl().GL_SwapWindow(window_);
    return true;
  }
  // Lent to the swap's thread, and taken back once the frame is shown.
  sdl().GL_MakeCurrent(window_, nullptr);
  if (swapThread_->swap(connection_) == SwapThread::Outcome::ConnectionClosed) {
    x11::reportLoss("its server closed the connection during a buffer swap");
    loss_ = Loss::DisplayGone;
    return false;
  }
  return makeCurrent();
}

bool SdlWindowSurface::pumpEvents(const EventHandler& handler) {
  // Taken from the display first and handed on after: the handler's work is no call on the display.
  std::vector<SDL_Event> events;
  {
    const DisplayWatchdog::Call call(watchdog_.get());
    SDL_Event event;
    if (checkLoss() != Loss::DisplayGone) {
      while (sdl().PollEvent(&event) != 0) events.push_back(event);
    }
  }
  if (handler) {
    for (const SDL_Event& event : events) handler(event);
  }
  bool any = !events.empty();
  // Polling read any error the window's loss brought; a loss ends the run as a close request would.
  if (checkLoss() != Loss::None && !lossReported_) {
    lossReported_ = true;
    any = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (handler) handler(event);
  }
  return any;
}

SdlWindowSurface::Loss SdlWindowSurface::checkLoss() {
  if (loss_ == Loss::DisplayGone) return loss_;
  if (x11::displayLost() || (connection_ >= 0 && x11::hungUp(connection_))) {
    x11::reportLoss("its server closed the connection");
    loss_ = Loss::DisplayGone;
  } else if (x11::windowGone()) {
    loss_ = Loss::WindowGone;
  }
  return loss_;
}

}  // namespace plat
