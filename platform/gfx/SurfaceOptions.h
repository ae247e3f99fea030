// plat::SurfaceOptions: what the application asks of its drawing surface: size in points, pixels per
// point, the GL ES version wanted, whether a window may be opened at all, and the termination
// signals a window's calls on its display give way to.
#pragma once

#include <string>

namespace plat {

class TerminationSignals;

struct SurfaceOptions {
  int widthPoints = 320;
  int heightPoints = 480;
  // Pixels per point: 1 or 2.
  int scale = 1;
  // 2 asks for GL ES 2.0, anything else for GL ES 1.1.
  int glVersion = 1;
  // True: an EGL pbuffer, never a window; false: a window or nothing.
  bool headless = false;
  std::string title = "BrambleHoofball";
  // Once one of these signals is asked for, a window gives up a display that holds the drawing
  // thread for seconds (plat::DisplayWatchdog). Null: none watched. Must outlive the surface.
  const TerminationSignals* termination = nullptr;
};

}  // namespace plat
