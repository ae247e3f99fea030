// The application's stored values, kept as a JSON file in the documents directory.
#include "ns/UserDefaults.h"

#include <system_error>

#include "ns/PropertyListJson.h"
#include "plat/AtomicFile.h"
#include "plat/FileContents.h"
#include "plat/Log.h"
#include "plat/Paths.h"

namespace ns {
namespace {

constexpr const char* kFileName = "UserDefaults.json";

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

Dictionary load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  std::optional<std::string> text = plat::readFileContents(file);
  if (!text) {
    plat::Log("user defaults: cannot read %s; starting empty", file.c_str());
    return {};
  }
  std::optional<Value> stored = decodePropertyList(*text);
  if (!stored || stored->dictionary() == nullptr) {
    plat::Log("user defaults: %s is not a stored-values file; starting empty", file.c_str());
    return {};
  }
  return *stored->dictionary();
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

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)), values_(load(file_)) {}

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
  if (!encodePropertyList(value)) {
    plat::Log("user defaults: value for \"%.*s\" cannot be stored; ignored", static_cast<int>(key.size()),
              key.data());
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  values_.setObject(std::move(value), key);
  changed_ = true;
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!values_.contains(key)) return;
  values_.removeObjectForKey(key);
  changed_ = true;
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [key, value] : defaults) registered_.setObject(value, key);
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!changed_) return true;
  std::optional<std::string> text = encodePropertyList(Value(values_));
  if (!text || !plat::writeFileAtomically(file_, *text)) {
    plat::Log("user defaults: could not write %s", file_.c_str());
    return false;
  }
  changed_ = false;
  return true;
}

}  // namespace ns
