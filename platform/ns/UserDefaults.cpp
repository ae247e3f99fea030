// The application's stored values, kept as a JSON file in the documents directory.
#include "ns/UserDefaults.h"

#include <system_error>

#include "ns/PropertyListJson.h"
#include "ns/StringEncoding.h"
#include "plat/AtomicFile.h"
#include "plat/FileContents.h"
#include "plat/FileLock.h"
#include "plat/Log.h"
#include "plat/Paths.h"

namespace ns {
namespace {

// Keeps key-value settings in memory and merges them into a JSON file on request. Lookups try
// values_ first and fall back to registered_. A setter changes values_ and notes the same change
// in pendingChanges_; nothing reaches the disk until synchronize() rereads the file, lays the
// pending changes over it and writes the result. mutex_ guards the three dictionaries of one
// store, while a separate mutex guards the pointer to the shared store.
constexpr const char* kFileName = "UserDefaults.json";

// A function-local static is built on first use, so the lock also works when called during another
// file's static initialization. It covers the shared pointer, not the store's contents.
std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

// The stored values of the file; nothing when it does not exist, or (with a log line) when it cannot
// be read or is not a stored-values file.
std::optional<Dictionary> load(const std::filesystem::path& file) {
  // The error_code overload does not throw; a failed check counts as a file that does not exist.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::optional<std::string> text = plat::readFileContents(file);
  if (!text) {
    plat::Log("user defaults: cannot read %s", file.c_str());
    return std::nullopt;
  }
  std::optional<Value> stored = decodePropertyList(*text);
  // Valid JSON whose top level is not a dictionary, such as an array or a number, is refused too.
  if (!stored || stored->dictionary() == nullptr) {
    plat::Log("user defaults: %s is not a stored-values file", file.c_str());
    return std::nullopt;
  }
  // Copied out, because the dictionary belongs to the local value and ends with it.
  return *stored->dictionary();
}

bool isUTF8(std::string_view text) {
  return stringFromData(Data::fromString(std::string(text)), StringEncoding::UTF8).has_value();
}

}  // namespace

// Callers hold sharedMutex() while they use the returned pointer.
std::unique_ptr<UserDefaults>& UserDefaults::shared() {
  static std::unique_ptr<UserDefaults> store;
  return store;
}

// The reference outlives the lock taken here, but is valid only until resetStandardUserDefaults()
// destroys the store.
UserDefaults& UserDefaults::standardUserDefaults() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  if (!shared()) shared() = std::make_unique<UserDefaults>(plat::Paths::documentsDirectory() / kFileName);
  return *shared();
}

void UserDefaults::resetStandardUserDefaults() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  // Written before the reset, since pending changes live only in the store object.
  if (shared()) shared()->synchronize();
  shared().reset();
}

// file_ is declared before values_, so it is already set when load() reads it.
UserDefaults::UserDefaults(std::filesystem::path file)
    : file_(std::move(file)), values_(load(file_).value_or(Dictionary())) {}

Value UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A stored value hides the registered one even when it is 0 or false. It is returned as a copy,
  // because a pointer into values_ could dangle once the lock is released.
  if (const Value* value = values_.find(key)) return *value;
  return registered_.objectForKey(key);
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
  Value value = objectForKey(key);
  // Without this test, data, arrays and absent keys would come back as an empty string instead of
  // nothing. A stored true gives "1".
  if (value.string() == nullptr && !value.isNumber()) return std::nullopt;
  return value.stringValue();
}

int UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }

double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }

float UserDefaults::floatForKey(std::string_view key) const { return objectForKey(key).floatValue(); }

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
  // The local keeps the value alive while data() points into it; the array and dictionary getters
  // do the same.
  Value value = objectForKey(key);
  if (const Data* data = value.data()) return *data;
  return std::nullopt;
}

std::optional<Array> UserDefaults::arrayForKey(std::string_view key) const {
  Value value = objectForKey(key);
  if (const Array* array = value.array()) return *array;
  return std::nullopt;
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
  Value value = objectForKey(key);
  if (const Dictionary* dictionary = value.dictionary()) return *dictionary;
  return std::nullopt;
}

void UserDefaults::setObject(Value value, std::string_view key) {
  // A null in pendingChanges_ means a removal, so it must not be stored as a value. This runs
  // before the lock below, because removeObjectForKey() takes the same non-recursive mutex.
  if (value.isNull()) {
    removeObjectForKey(key);
    return;
  }
  // A key the file cannot hold would make every later write fail.
  if (!isUTF8(key)) {
    plat::Log("user defaults: a key that is not UTF-8 cannot be stored; ignored");
    return;
  }
  if (!encodePropertyList(value)) {
    plat::Log("user defaults: value for \"%.*s\" cannot be stored; ignored", static_cast<int>(key.size()),
              key.data());
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy comes first: the next line moves value away, and the reverse order would record a
  // moved-from value.
  pendingChanges_.setObject(value, key);
  values_.setObject(std::move(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!values_.contains(key)) return;
  values_.removeObjectForKey(key);
  // The null replaces any pending value for the key, so setting "a" to 1 and then removing it
  // leaves only the removal to apply.
  pendingChanges_.setObject(Value(), key);
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Repeated calls add up, and a later value replaces an earlier one for the same key.
  // pendingChanges_ is not touched, which keeps these values out of the file.
  for (const auto& [key, value] : defaults) registered_.setObject(value, key);
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  // With nothing pending, the file is neither read nor written, and values_ stays as it is.
  if (pendingChanges_.empty()) return true;
  // Another process of the application may have written since this store was read: its values are
  // the base, and only this store's own changes go over them.
  plat::FileLock otherProcesses(file_);
  // Read under the file lock, so no process using that lock can write between this read and the
  // write below. If nothing can be loaded, values_ is the base; it already holds the pending
  // changes, and applying them again does no harm.
  Dictionary merged = load(file_).value_or(values_);
  // With {a: 1, b: 2} in the file and {a: null, c: 3} pending, the result is {b: 2, c: 3}.
  for (const auto& [key, value] : pendingChanges_) {
    if (value.isNull()) {
      merged.removeObjectForKey(key);
    } else {
      merged.setObject(value, key);
    }
  }
  std::optional<std::string> text = encodePropertyList(Value(merged));
  if (!text || !plat::writeFileAtomically(file_, *text)) {
    plat::Log("user defaults: could not write %s", file_.c_str());
    return false;
  }
  // Memory changes only after the write has succeeded. mutex_ is held from the first check to
  // here, so no setter can add a change that the clearing below would lose.
  values_ = std::move(merged);
  pendingChanges_ = Dictionary();
  return true;
}

}  // namespace ns
