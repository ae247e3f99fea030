// ns::Bundle: the application's read-only bundle folder (the platform's bundle) and its information
// dictionary, read from "Info.json" at the bundle's root (bundle identifier, version and the like).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/ns/collections/Dictionary.h"

namespace ns {

class Bundle {
 public:
  // The bundle at plat::Paths::bundleRoot(), read at the time of the call.
  static Bundle mainBundle();

  // Reads the information file of the bundle at path; a missing or malformed file gives an empty
  // dictionary (malformed: with a log line).
  explicit Bundle(std::filesystem::path path);

  const std::filesystem::path& bundlePath() const { return path_; }
  const Dictionary& infoDictionary() const { return info_; }
  // The information value for the key; null when absent.
  Value objectForInfoDictionaryKey(std::string_view key) const { return info_.objectForKey(key); }

  // The file of the resource at the bundle's root: name, with "." and type appended when a type is
  // given (without one, the name carries its extension). Nothing when there is no such file, and for
  // names that would leave the bundle's root (an empty name, "..", or one with a "/").
  std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                       std::optional<std::string_view> type) const;

 private:
  std::filesystem::path path_;
  Dictionary info_;
};

}  // namespace ns
