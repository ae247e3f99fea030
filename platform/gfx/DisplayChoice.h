// plat::ChooseDisplay: whether a run draws into a window or headless. It runs headless when asked,
// or when no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set). A display that is named
// but cannot be opened is reported: the run never falls back to a hidden buffer on its own, which
// would show nothing and wait for a window that never closes.
//
// Threads: main thread, before any surface exists (ChosenDisplayGone: after one could not be made).
#pragma once

#include <string>

namespace plat {

struct DisplayChoice {
  bool headless = false;
  // Not empty when a window was wanted and no display could be opened: which display, and why.
  std::string problem;
};

DisplayChoice ChooseDisplay(bool headlessAsked);

// The displays the environment names, as "DISPLAY=:0" and/or "WAYLAND_DISPLAY=wayland-0"; empty when
// neither is set.
std::string NamedDisplays();

// After a window could not be made on the display ChooseDisplay chose: whether that display went away
// (its loss was found, or it can no longer be opened) rather than giving the window no GL context.
bool ChosenDisplayGone();

}  // namespace plat
