// Choosing between a window and a headless run.
#include "platform/gfx/DisplayChoice.h"

#include <cstdlib>

#include "platform/gfx/SdlWindowSurface.h"
#include "platform/gfx/X11Connection.h"

namespace plat {

std::string NamedDisplays() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string still counts as named and is listed as "DISPLAY=".
    if (value == nullptr) continue;
    if (!named.empty()) named += ", ";
    named += std::string(variable) + "=" + value;
  }
  return named;
}

DisplayChoice ChooseDisplay(bool headlessAsked) {
  DisplayChoice choice;
  const std::string named = NamedDisplays();
  // Returns before SDL is asked about a display, so a headless run opens none.
  if (headlessAsked || named.empty()) {
    choice.headless = true;
    return choice;
  }
  const std::string problem = SdlWindowSurface::displayProblem();
  if (!problem.empty()) choice.problem = "no display could be opened (" + named + "): " + problem;
  return choice;
}

// A loss already found settles the answer; only otherwise is the display tried again.
bool ChosenDisplayGone() { return x11::displayLost() || !SdlWindowSurface::displayProblem().empty(); }

}  // namespace plat
