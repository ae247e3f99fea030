// plat::Surface: the GL view's layer and context. A window with a GL ES context (SDL2 over EGL), or
// for a headless run an EGL pbuffer on Mesa's surfaceless platform. Its default framebuffer (colour
// RGBA8, 16-bit depth) is the one the game draws into: backing size in pixels, size in points and the
// scale between them.
//
// Context creation asks for the requested GL ES version; a failed 2.0 request falls back to 1.1, and
// glVersion() tells which one was obtained. create() answers null when neither can be made current.
//
// Threads: main thread only (the context's thread).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/gfx/SurfaceOptions.h"

union SDL_Event;

namespace plat {

class Surface {
 public:
  using EventHandler = std::function<void(const SDL_Event& event)>;

  // A pbuffer when options say headless, else a window; the context is current afterwards. Null,
  // with a log line, when no context can be made current (a window-less display is not replaced by
  // a hidden pbuffer: plat::ChooseDisplay decides before).
  static std::unique_ptr<Surface> create(const SurfaceOptions& options);

  virtual ~Surface() = default;

  // 1 or 2: the GL ES version of the context obtained.
  virtual int glVersion() const = 0;
  virtual bool isWindowed() const = 0;
  int backingWidth() const { return options_.widthPoints * options_.scale; }
  int backingHeight() const { return options_.heightPoints * options_.scale; }
  int widthPoints() const { return options_.widthPoints; }
  int heightPoints() const { return options_.heightPoints; }
  int scale() const { return options_.scale; }

  virtual bool makeCurrent() = 0;
  virtual bool isCurrent() const = 0;
  // Leaves no context current on this thread.
  virtual void clearCurrent() = 0;
  // Shows the frame drawn into the default framebuffer.
  virtual bool present() = 0;

  // Writes the default framebuffer as it is now (call before present) to a PNG file, top row first.
  bool capturePng(const std::filesystem::path& file) const;

  // Hands every pending window event to the handler; true when there was one. A pbuffer has none.
  // A window lost without a close request comes out once as SDL_QUIT, as a close would.
  virtual bool pumpEvents(const EventHandler& handler) = 0;

 protected:
  explicit Surface(const SurfaceOptions& options) : options_(options) {}

  SurfaceOptions options_;
};

}  // namespace plat
