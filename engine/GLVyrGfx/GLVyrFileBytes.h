// GLVyrFileBytes: a texture file read whole through the engine's file system, so the loaders can
// decode and check it before any GL call.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/VyrCore/files/VyrFilePath.h"

// The file's bytes, or nothing (with a log line naming `loader`, none of its own for a null one)
// when it cannot be opened or read.
std::optional<std::vector<uint8_t>> GLVyrReadFileBytes(const VyrFilePath& path, const char* loader);
