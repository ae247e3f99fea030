// plat::HeadlessDisplayWarmUp: initialises the surfaceless EGL display on a helper thread while the
// caller's start-up goes on, and holds it until destroyed. Loading and setting up the software
// rasteriser is most of a headless surface's creation and needs nothing of the game; the surface,
// created later on the caller's thread, finds the display initialised (or waits for the helper to
// finish), since EGL hands out one display per platform. Joins the helper when destroyed.
#pragma once

#include <optional>
#include <thread>

#include "platform/gfx/SurfacelessDisplay.h"

namespace plat {

class HeadlessDisplayWarmUp {
 public:
  HeadlessDisplayWarmUp();
  ~HeadlessDisplayWarmUp();
  HeadlessDisplayWarmUp(const HeadlessDisplayWarmUp&) = delete;
  HeadlessDisplayWarmUp& operator=(const HeadlessDisplayWarmUp&) = delete;

 private:
  std::optional<SurfacelessDisplay> hold_;  // taken by the helper
  std::thread helper_;
};

}  // namespace plat
