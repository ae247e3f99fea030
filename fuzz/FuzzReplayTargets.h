// The fuzz targets fuzz_replay holds: each target's entry point by the target's name. The table is
// written by CMake (FuzzReplayTargets.cpp in the build folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzReplayTarget {
  const char* name;
  int (*testOneInput)(const uint8_t* data, size_t size);
};

const std::vector<FuzzReplayTarget>& FuzzReplayTargets();
