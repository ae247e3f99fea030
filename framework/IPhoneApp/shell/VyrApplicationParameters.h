// VyrApplicationParameters: the engine's plain block of application parameters: names, build stamp,
// screen defaults, the log file's path and the log-target mask. One block is the process's
// parameters, reachable through `instance`; the framework's QexApplicationParameters carries it and
// registers itself there, and start-up fills the names, build stamp, depth and log targets.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCore/math/VyrRect.h"
#include "engine/VyrCore/strings/VyrString.h"

struct VyrApplicationParameters {
  int32_t screen_width = 640;
  int32_t screen_height = 480;
  int32_t depth = 16;
  VyrRect<int> screen_rect{0, 480, 0, 640};
  VyrRect<int> view_rect{0, 480, 0, 640};
  VyrString app_name = "Vyr Application";
  VyrString app_short_name = "VA";
  VyrString build_date = "Feb 22 2011";
  VyrString build_time = "16:59:11";
  VyrString extra_text;
  // Where VyrLog writes its file, an engine file-system name.
  VyrString log_path;
  uint32_t log_targets = 0;
  // Kept with the block's layout; nothing in the framework reads them.
  int32_t reserved_size = 1024;
  int32_t reserved_flag = 1;

  // The process's parameters, or null while none exist.
  static VyrApplicationParameters* instance;
};
