// The SDL2 window surface with a GL ES context over EGL.
#include "gfx/SdlWindowSurface.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "gfx/SdlLibrary.h"
#include "plat/Log.h"

namespace plat {
namespace {

// Drivers that put a window on a real display; SDL's dummy and offscreen drivers do not count.
bool isDisplayDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// The loaded library: every call below is on a window or context it made.
const SdlLibrary& sdl() { return *SdlLibrary::get(); }

}  // namespace

std::string SdlWindowSurface::displayProblem() {
  if (SdlLibrary::get() == nullptr) return "SDL2 cannot be loaded";
  sdl().SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return sdl().GetError();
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
  sdl().SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  surface->videoStarted_ = true;
  if (!isDisplayDriver(sdl().GetCurrentVideoDriver())) return nullptr;
  bool created = surface->createContext(options.glVersion == 2 ? 2 : 1);
  if (!created && options.glVersion == 2) created = surface->createContext(1);
  if (!created || !surface->makeCurrent()) {
    Log("Surface: no GL ES context in the window: %s", sdl().GetError());
    return nullptr;
  }
  sdl().GL_SetSwapInterval(1);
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
  }
  context_ = sdl().GL_CreateContext(window_);
  if (context_ == nullptr) return false;
  glVersion_ = version;
  return true;
}

SdlWindowSurface::~SdlWindowSurface() {
  if (context_ != nullptr) {
    if (isCurrent()) clearCurrent();
    sdl().GL_DeleteContext(context_);
  }
  if (window_ != nullptr) sdl().DestroyWindow(window_);
  if (videoStarted_) sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSurface::makeCurrent() { return sdl().GL_MakeCurrent(window_, context_) == 0; }

bool SdlWindowSurface::isCurrent() const {
  return context_ != nullptr && sdl().GL_GetCurrentContext() == context_;
}

void SdlWindowSurface::clearCurrent() { sdl().GL_MakeCurrent(window_, nullptr); }

bool SdlWindowSurface::present() {
  sdl().GL_SwapWindow(window_);
  return true;
}

bool SdlWindowSurface::pumpEvents(const EventHandler& handler) {
  bool any = false;
  SDL_Event event;
  while (sdl().PollEvent(&event) != 0) {
    any = true;
    if (handler) handler(event);
  }
  return any;
}

}  // namespace plat
