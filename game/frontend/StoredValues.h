// StoredValues: the game's stored values, kept in the application's user defaults (ns::UserDefaults)
// under plain UTF-8 keys. The calls and their answers are the application object's stored-value calls:
// missing numbers read 0, a missing text reads empty. Setting does not write the store to disk; the
// application synchronises it when it resigns active. Main thread.
#pragma once

#include "VyrCore/VyrString.h"

class StoredValues {
 public:
  StoredValues() = delete;

  static int GetStoredIntForKey(const VyrString& key);
  static void SetStoredIntForKey(const VyrString& key, int value);
  static float GetStoredFloatForKey(const VyrString& key);
  static void SetStoredFloatForKey(const VyrString& key, float value);
  // Empty when nothing (or no text) is stored under the key.
  static VyrString GetStoredStringForKey(const VyrString& key);
  static bool HasStoredValueForKey(const VyrString& key);
  static void SetStoredStringForKey(const VyrString& key, const VyrString& value);
  // No error when the key is absent.
  static void RemoveStoredValueForKey(const VyrString& key);
  // Writes the store to disk now; false (logged) when the write failed.
  static bool SynchronizeStoredValues();
};
