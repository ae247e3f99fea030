// plat::SdlWindowSurface: the windowed surface: an SDL2 window with a GL ES context created over EGL
// (SDL_HINT_VIDEO_X11_FORCE_EGL), presented with vsync where the driver offers it. On X11 a window
// destroyed under it (no close request) or a display whose server went away comes out of pumpEvents
// as SDL_QUIT, as a close would, in place of Xlib's default of ending the process (plat::x11).
// The display's loss is looked for before SDL is asked anything; once it is found, nothing more is
// asked of the display: no events, no presenting, no context made current, let go or deleted, no
// window destroyed or video stopped (drawing goes on unseen, and the process ends without them).
// On X11 each frame is swapped on a plat::SwapThread, the context lent to it for the swap: a swap
// that does not come back after the server went away is left there, and present() returns false as
// the server's end closes. Every call on the display from the drawing thread (events, presenting,
// contexts made current or let go, the window's own end) is watched by a plat::DisplayWatchdog: a
// server that stops answering during one, or holds one past a termination signal, is given up as
// one that closed its end, and the call returns.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/DisplayWatchdog.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapThread.h"

struct SDL_Window;

namespace plat {

class SdlWindowSurface : public Surface {
 public:
  // Null when there is no display (SDL finds no windowing video driver) or no context.
  static std::unique_ptr<SdlWindowSurface> create(const SurfaceOptions& options);
  // Empty when a window could be opened on the display now; otherwise why not (SDL's reason).
  static std::string displayProblem();
  ~SdlWindowSurface() override;

  int glVersion() const override { return glVersion_; }
  bool isWindowed() const override { return true; }
  bool makeCurrent() override;
  bool isCurrent() const override;
  void clearCurrent() override;
  bool present() override;
  bool pumpEvents(const EventHandler& handler) override;

  // How the window was lost without a close request, as pumpEvents last found it.
  enum class Loss { None, WindowGone, DisplayGone };
  Loss loss() const { return loss_; }

 private:
  explicit SdlWindowSurface(const SurfaceOptions& options) : Surface(options) {}
  bool createContext(int version);
  // Updates loss_ from the X error handler's word and the connection's state, before SDL is asked.
  Loss checkLoss();
  bool displayGone() { return checkLoss() == Loss::DisplayGone; }

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
  int connection_ = -1;                        // the X connection's descriptor; -1 off X11
  std::unique_ptr<DisplayWatchdog> watchdog_;  // on X11 (null: calls go unwatched)
  std::unique_ptr<SwapThread> swapThread_;     // on X11 (null: the swap runs here)
  Loss loss_ = Loss::None;
  bool lossReported_ = false;  // the window's loss handed on as a close request
  int glVersion_ = 0;
};

}  // namespace plat
