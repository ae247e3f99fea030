// plat::SurfaceOptions: what the application asks of its drawing surface: size in points, pixels per
// point, the GL ES version wanted, and whether a window may be opened at all.
#pragma once

#include <string>

namespace plat {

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
};

}  // namespace plat
