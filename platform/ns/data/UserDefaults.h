// ns::UserDefaults: the application's store of small values kept between runs (the platform's user
// defaults). One store per application: the file "UserDefaults.json" in the documents directory
// (plat::Paths), read when the store is first used and written by synchronize(). Several processes
// may share the file: synchronize() rereads it under a lock shared with them (plat::FileLock) and
// writes this store's changes over what they wrote, so no process loses another's keys.
//
// The file is never silently replaced: one that is not a stored-values file (damaged) is set aside
// as "<file>.bad" (plat::SetFileAside) with one log line before the store starts empty, and one that
// exists but cannot be read (a folder, a FIFO, a device, no permission, longer than
// kMaximumFileBytes) is never written over: every write fails while it stays so. A write that would
// make the file longer than the bound fails too, and so does every write while something else than a
// lock file of its own is in the place of "UserDefaults.json.lock" (plat::FileLock). A failed write is
// logged once, until a write succeeds again.
//
// Lookups search the stored values first, then the registered defaults (registerDefaults, never
// written). Typed getters convert like the platform: numbers and number-like strings give numbers and
// flags (platform/ns/strings/StringConversions.h rules); anything else reads as 0, false or nothing.
// Thread-safe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"

namespace ns {

class UserDefaults {
 public:
  // The standard store's file, in the documents directory.
  static constexpr const char* kFileName = "UserDefaults.json";
  // The longest stored-values file read (4 MiB): the application's values take a few kilobytes.
  static constexpr std::size_t kMaximumFileBytes = 4 * 1024 * 1024;

  // The application's store, loaded from the documents directory on first use.
  static UserDefaults& standardUserDefaults();
  // Writes the shared store and forgets it; the next standardUserDefaults() loads afresh (after a test
  // has pointed plat::Paths at another folder, for example).
  static void resetStandardUserDefaults();

  // A store kept in the given file; its values are loaded when the file exists. A damaged file is set
  // aside (logged) and the store starts empty; an unreadable one leaves the store empty and
  // readProblem() says why. The temporary files of writes to the file that were cut short (a kill
  // during a write) are removed.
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
  // Writes the whole store now, changed or not, so that a caller learns at once whether the file can
  // be written at all. False with the reason in `problem` (not logged) when it cannot.
  bool writeNow(std::string& problem);

  const std::filesystem::path& file() const { return file_; }
  // Why the file could not be read when the store was made; empty when it was read or did not exist.
  std::string readProblem() const;
  // Why the last write failed; empty before any write and after one that succeeded.
  std::string writeProblem() const;

 private:
  static std::unique_ptr<UserDefaults>& shared();
  // Writes the changes (all values when evenUnchanged); the reason of a failure in problem.
  bool write(bool evenUnchanged, std::string& problem);

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  Dictionary values_;
  Dictionary registered_;
  // Keys set or removed since the last write: the new value, or null for a removal.
  Dictionary pendingChanges_;
  std::string readProblem_;
  std::string writeProblem_;
};

}  // namespace ns
