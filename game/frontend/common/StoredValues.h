// StoredValues: the two questions about the game's stored values (the application's user defaults)
// that the application object's stored-value calls do not answer: whether anything is stored under a
// key (an empty text and no text differ for the achievements queue), and writing the store to disk
// now. Main thread.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class StoredValues {
 public:
  StoredValues() = delete;

  static bool HasStoredValueForKey(const VyrString& key);
  // Writes the store to disk now; false (logged) when the write failed.
  static bool SynchronizeStoredValues();
};
