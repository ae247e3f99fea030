// VyrResourceFileParameters: the instancer parameters of a resource whose content is one file
// («name=ball|path=fs:data/ball.xml|auto_delete=1»): "name" and "path" are required, auto_delete
// is false when absent, and any other value (such as "heap") is accepted and not used. The object
// resource, the resource-set resource and the memory-stream resource are instanced from them.
//
// Threads: main thread only (names of the parsed list come from the global string pool).
#pragma once

#include <optional>

#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/strings/VyrString.h"

struct VyrResourceFileParameters {
  VyrString name;
  VyrFilePath path;
  bool auto_delete = false;

  // Parses "name=value|..." text into a list on `heap`. Without "name" or "path" it logs
  // "<instancer>::Instantiate - name and path are required in ..." and gives nothing.
  static std::optional<VyrResourceFileParameters> Parse(const VyrString& parameters, int heap,
                                                        const char* instancer);
};
