// IPhoneAppConfig: the start-up record the game fills in its launch handler and hands to
// IPhoneAppDelegate::Setup. The application object keeps a copy for the life of the process. The
// texts are the game's constant strings (never owned, never freed).
#pragma once

#include <cstdint>

struct IPhoneAppConfig {
  int32_t resource_set_size = 150;  // capacity of the global resource set
  uint32_t file_path_count = 256;   // file-path slots reserved
  uint32_t string_pool_size = 256;  // size of the global string pool
  const char* app_name = "Not-set";
  const char* app_short_name = "Not-set";
  const char* build_time = "Not-set";
  const char* build_date = "Not-set";
  uint32_t log_targets = 5;  // VyrLog target mask
  int32_t log_channels = -1;  // VyrLog channel mask (-1: all)
  uint32_t log_types = 15;    // bits 1, 2, 4, 8: the log types enabled
  const char* search_paths = "fs:data/;fs:iphone/;fs:;zqcmn:";
  const char* string_tables = "qex;proj";
  int32_t landscape = 0;  // 1: the game runs in landscape
  int32_t reserved_a = 0;
  // 0: fixed 320 by 480 view at scale 1; 1: view scaled to the screen, black window; other: the
  // view fills the application frame.
  int32_t display_mode = 0;
  int32_t gl_version = 1;  // 2 asks for GL ES 2.0, anything else for 1.1
  const char* app_tag = "Not-set";
  const char* dev_data_path = "Not-set";
  bool flag_a = true;
  bool flag_b = false;
  bool accelerometer = true;  // the view controller samples the accelerometer at 100 Hz
  // Setup stops before the application is made when the bundle's pack is missing or damaged.
  bool pack_required = false;
};
