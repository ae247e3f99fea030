// The SDL2 window surface with a GL ES context over EGL.
#include "gfx/SdlWindowSurface.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "plat/Log.h"

namespace plat {
namespace {

// Drivers that put a window on a real display; SDL's dummy and offscreen drivers do not count.
bool isDisplayDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

}  // namespace

std::string SdlWindowSurface::displayProblem() {
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string problem;
  if (!isDisplayDriver(driver)) problem = std::string("no windowing video driver (SDL chose ") + (driver ? driver : "none") + ")";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return problem;
}

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::create(const SurfaceOptions& options) {
  std::unique_ptr<SdlWindowSurface> surface(new SdlWindowSurface(options));
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  surface->videoStarted_ = true;
  if (!isDisplayDriver(SDL_GetCurrentVideoDriver())) return nullptr;
  bool created = surface->createContext(options.glVersion == 2 ? 2 : 1);
  if (!created && options.glVersion == 2) created = surface->createContext(1);
  if (!created || !surface->makeCurrent()) {
    Log("Surface: no GL ES context in the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  return surface;
}

bool SdlWindowSurface::createContext(int version) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version == 2 ? 2 : 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version == 2 ? 0 : 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  if (window_ == nullptr) {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               backingWidth(), backingHeight(), SDL_WINDOW_OPENGL);
    if (window_ == nullptr) return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) return false;
  glVersion_ = version;
  return true;
}

SdlWindowSurface::~SdlWindowSurface() {
  if (context_ != nullptr) {
    if (isCurrent()) clearCurrent();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSurface::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

bool SdlWindowSurface::isCurrent() const { return context_ != nullptr && SDL_GL_GetCurrentContext() == context_; }

void SdlWindowSurface::clearCurrent() { SDL_GL_MakeCurrent(window_, nullptr); }

bool SdlWindowSurface::present() {
  SDL_GL_SwapWindow(window_);
  return true;
}

bool SdlWindowSurface::pumpEvents(const EventHandler& handler) {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    any = true;
    if (handler) handler(event);
  }
  return any;
}

}  // namespace plat
