// The application's stored values, kept as a JSON file in the documents directory.
#include "platform/ns/data/UserDefaults.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ns/data/PropertyListJson.h"
#include "platform/ns/strings/StringEncoding.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/FileLock.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/files/SetAside.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

// What the file held when it was read: its values, nothing (no file, or a damaged one now set
// aside), or why it cannot be used.
struct Stored {
  std::optional<Dictionary> values;
  std::string problem;
};

// Reads the file. One that is read but is not a stored-values file is set aside, with a log line,
// and counts as none; one that cannot even be set aside cannot be used, nor can one that is no
// regular file or is longer than the bound.
Stored load(const std::filesystem::path& file) {
  plat::BoundedFile read = plat::readRegularFile(file, UserDefaults::kMaximumFileBytes);
  if (read.absent) return {};
  if (read.status != plat::BoundedFile::Status::Read) return {std::nullopt, std::move(read.problem)};
  const std::string& text = read.contents;
  std::optional<Value> stored = decodePropertyList(text);
  if (stored && stored->dictionary() != nullptr) return {*stored->dictionary(), {}};
  if (const std::optional<std::filesystem::path> kept = plat::SetFileAside(file)) {
    plat::Log("user defaults: %s is not a stored-values file; it is kept as %s and the store starts empty",
              file.c_str(), kept->c_str());
    return {};
  }
  plat::Log("user defaults: %s is not a stored-values file and cannot be set aside: %s", file.c_str(),
            std::strerror(errno));
  return {std::nullopt, "it is damaged and cannot be set aside"};
}

bool isUTF8(std::string_view text) {
  return stringFromData(Data::fromString(std::string(text)), StringEncoding::UTF8).has_value();
}

}  // namespace

std::unique_ptr<UserDefaults>& UserDefaults::shared() {
  static std::unique_ptr<UserDefaults> store;
  return store;
}

UserDefaults& UserDefaults::standardUserDefaults() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  if (!shared()) shared() = std::make_unique<UserDefaults>(plat::Paths::documentsDirectory() / kFileName);
  return *shared();
}

void UserDefaults::resetStandardUserDefaults() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  if (shared()) shared()->synchronize();
  shared().reset();
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code error;
  if (std::filesystem::is_directory(file_.parent_path(), error)) {
    // No writer is at work while the lock is held: a temporary file beside the file is a dead one's.
    plat::FileLock otherProcesses(file_);
    if (otherProcesses.held()) plat::removeInterruptedWrites(file_);
  }
  Stored stored = load(file_);
  values_ = std::move(stored.values).value_or(Dictionary());
  readProblem_ = std::move(stored.problem);
}

Value UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (const Value* value = values_.find(key)) return *value;
  return registered_.objectForKey(key);
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
  Value value = objectForKey(key);
  if (value.string() == nullptr && !value.isNumber()) return std::nullopt;
  return value.stringValue();
}

int UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }

double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }

float UserDefaults::floatForKey(std::string_view key) const { return objectForKey(key).floatValue(); }

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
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
  pendingChanges_.setObject(value, key);
  values_.setObject(std::move(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!values_.contains(key)) return;
  values_.removeObjectForKey(key);
  pendingChanges_.setObject(Value(), key);
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [key, value] : defaults) registered_.setObject(value, key);
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string problem;
  if (write(false, problem)) return true;
  // Said once: a store that cannot be written fails at every save until it can again.
  if (writeProblem_.empty()) plat::Log("user defaults: could not write %s: %s", file_.c_str(), problem.c_str());
  writeProblem_ = std::move(problem);
  return false;
}

bool UserDefaults::writeNow(std::string& problem) {
  std::lock_guard<std::mutex> lock(mutex_);
  return write(true, problem);
}

bool UserDefaults::write(bool evenUnchanged, std::string& problem) {
  if (pendingChanges_.empty() && !evenUnchanged) return true;
  // Another process of the application may have written since this store was read: its values are
  // the base, and only this store's own changes go over them.
  plat::FileLock otherProcesses(file_);
  if (!otherProcesses.refusal().empty()) {
    problem = otherProcesses.refusal() + ", so nothing is written";
    return false;
  }
  Stored stored = load(file_);
  if (!stored.problem.empty()) {
    problem = file_.string() + " cannot be read (" + stored.problem + "), so nothing is written over it";
    return false;
  }
  Dictionary merged = std::move(stored.values).value_or(values_);
  for (const auto& [key, value] : pendingChanges_) {
    if (value.isNull()) {
      merged.removeObjectForKey(key);
    } else {
      merged.setObject(value, key);
    }
  }
  std::optional<std::string> text = encodePropertyList(Value(merged));
  if (!text) {
    problem = "the values cannot be encoded";
    return false;
  }
  // A longer file would be refused when the store is next read.
  if (text->size() > kMaximumFileBytes) {
    problem = "the values would take more than " + std::to_string(kMaximumFileBytes) + " bytes";
    return false;
  }
  if (!plat::writeFileAtomically(file_, *text, 0644, problem)) return false;
  values_ = std::move(merged);
  pendingChanges_ = Dictionary();
  writeProblem_.clear();
  return true;
}

std::string UserDefaults::readProblem() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readProblem_;
}

std::string UserDefaults::writeProblem() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writeProblem_;
}

}  // namespace ns
