// plat::ChooseDisplay: whether a run draws into a window or headless. It runs headless when asked,
// or when no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set). A display that is named
// but cannot be opened is reported: the run never falls back to a hidden buffer on its own, which
// would show nothing and wait for a window that never closes.
//
// Threads: main thread, before any surface exists.
#pragma once

#include <string>

namespace plat {

struct DisplayChoice {
  bool headless = false;
  // Not empty when a window was wanted and no display could be opened: which display, and why.
  std::string problem;
};

DisplayChoice ChooseDisplay(bool headlessAsked);

}  // namespace plat
