// ns::UserDefaults: the application's store of small values kept between runs (the platform's user
// defaults). One store per application: the file "UserDefaults.json" in the documents directory
// (plat::Paths), read when the store is first used and written by synchronize(). Several processes
// may share the file: synchronize() rereads it under a lock shared with them (plat::FileLock) and
// writes this store's changes over what they wrote, so no process loses another's keys.
//
// Lookups search the stored values first, then the registered defaults (registerDefaults, never
// written). Typed getters convert like the platform: numbers and number-like strings give numbers and
// flags (ns/StringConversions.h rules); anything else reads as 0, false or nothing.
// Thread-safe.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "ns/Dictionary.h"

namespace ns {

class UserDefaults {
 public:
  // The application's store, loaded from the documents directory on first use.
  static UserDefaults& standardUserDefaults();
  // Writes the shared store and forgets it; the next standardUserDefaults() loads afresh (after a test
  // has pointed plat::Paths at another folder, for example).
  static void resetStandardUserDefaults();

  // A store kept in the given file; its values are loaded when the file exists. An unreadable or
  // malformed file is logged and the store starts empty.
  explicit UserDefaults(std::filesystem::path file);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The value for the key; null when absent.
  Value objectForKey(std::string_view key) const;
  // Strings as they are and numbers in decimal; nothing for absent keys and other kinds.
  std::optional<std::string> stringForKey(std::string_view key) const;
  int integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  float floatForKey(std::string_view key) const;
  std::optional<Data> dataForKey(std::string_view key) const;
  std::optional<Array> arrayForKey(std::string_view key) const;
  std::optional<Dictionary> dictionaryForKey(std::string_view key) const;

  // Stores the value; a null value removes the key. Objects, and keys that are not UTF-8, cannot be
  // stored: logged and ignored.
  void setObject(Value value, std::string_view key);
  void setInteger(int value, std::string_view key) { setObject(Value(value), key); }
  void setBool(bool value, std::string_view key) { setObject(Value(value), key); }
  void setDouble(double value, std::string_view key) { setObject(Value(value), key); }
  void setFloat(float value, std::string_view key) { setObject(Value(value), key); }
  void removeObjectForKey(std::string_view key);

  // Adds fallback values for keys the store does not hold; they are never written to the file.
  void registerDefaults(const Dictionary& defaults);

  // Writes the changes made since the last write: over the file's current values (written by another
  // process, perhaps), which this store then holds; atomically (temporary file and rename), so a
  // failed write leaves the previous file as it was. Returns false, with a log line, when the write
  // failed; the changes stay pending for the next call.
  bool synchronize();

  const std::filesystem::path& file() const { return file_; }

 private:
  static std::unique_ptr<UserDefaults>& shared();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  Dictionary values_;
  Dictionary registered_;
  // Keys set or removed since the last write: the new value, or null for a removal.
  Dictionary pendingChanges_;
};

}  // namespace ns
