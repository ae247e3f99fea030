// Choosing between a window and a headless run.
#include "platform/gfx/DisplayChoice.h"

#include <cstdlib>

#include "platform/gfx/SdlWindowSurface.h"

namespace plat {
namespace {

// "DISPLAY=:0" and/or "WAYLAND_DISPLAY=wayland-0"; empty when neither is set.
std::string namedDisplays() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr) continue;
    if (!named.empty()) named += ", ";
    named += std::string(variable) + "=" + value;
  }
  return named;
}

}  // namespace

DisplayChoice ChooseDisplay(bool headlessAsked) {
  DisplayChoice choice;
  const std::string named = namedDisplays();
  if (headlessAsked || named.empty()) {
    choice.headless = true;
    return choice;
  }
  const std::string problem = SdlWindowSurface::displayProblem();
  if (!problem.empty()) choice.problem = "no display could be opened (" + named + "): " + problem;
  return choice;
}

}  // namespace plat
