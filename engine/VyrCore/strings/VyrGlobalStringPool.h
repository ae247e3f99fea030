// VyrGlobalStringPool: the process-wide string pool, named "GLOBAL", for the main thread.
#pragma once

#include "engine/VyrCore/strings/VyrStringPool.h"

class VyrGlobalStringPool {
 public:
  VyrGlobalStringPool() = delete;

  // Creates the global pool with `size` entries. Once it exists, later calls keep it (its pooled
  // texts are in use) and do nothing.
  static void Initialise(unsigned long size, int heap);

  // The global pool, or null before Initialise.
  static VyrStringPool* GetInstance();
};
