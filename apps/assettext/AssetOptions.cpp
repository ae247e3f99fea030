// AssetOptions: see AssetOptions.h.
#include "apps/assettext/AssetOptions.h"

#include "apps/assettext/AssetSource.h"

// Parses name=value words into a map, then hands the values out by name. The typed getters go
// through Find, which marks a name as used even when it is absent; Has does not mark it. Failures
// never interrupt the reader: the getter gives its fallback or false, and the message waits for
// Check. Check must therefore come after the last getter, or a setting not yet read counts as
// unknown.
AssetOptions::AssetOptions(const std::vector<std::string>& words, std::size_t first) {
  for (std::size_t i = first; i < words.size(); ++i) {
    // The split is at the first "=": "a=b=c" gives "b=c" for "a", "a=" gives an empty value, and
    // "=5" is refused.
    const std::size_t equals = words[i].find('=');
    if (equals == std::string::npos || equals == 0) {
      Fail("expected name=value, found \"" + words[i] + "\"");
      continue;
    }
    // emplace leaves the map alone when the name exists, so the first value stays.
    if (!values_.emplace(words[i].substr(0, equals), words[i].substr(equals + 1)).second) {
      Fail("\"" + words[i].substr(0, equals) + "\" given twice");
    }
  }
}

const std::string* AssetOptions::Find(const std::string& name) {
  used_.insert(name);
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

void AssetOptions::Fail(const std::string& message) {
  // Later messages are dropped, so the earliest problem is the one reported.
  if (error_.empty()) error_ = message;
}

std::string AssetOptions::Text(const std::string& name, const std::string& fallback) {
  const std::string* value = Find(name);
  return value == nullptr ? fallback : *value;
}

float AssetOptions::Float(const std::string& name, float fallback) {
  const std::string* value = Find(name);
  float parsed = fallback;
  // A failed parse leaves parsed at the fallback.
  if (value != nullptr && !AssetSource::ParseFloat(*value, parsed))
    Fail(name + " is not a number: " + *value);
  return parsed;
}

int32_t AssetOptions::Int(const std::string& name, int32_t fallback) {
  const std::string* value = Find(name);
  int32_t parsed = fallback;
  if (value != nullptr && !AssetSource::ParseInt(*value, parsed))
    Fail(name + " is not an integer: " + *value);
  return parsed;
}

bool AssetOptions::Numbers(const std::string& name, std::size_t count, std::vector<float>& values) {
  const std::string* value = Find(name);
  if (value == nullptr) return false;
  if (!AssetSource::ParseFloats(*value, count, values)) {
    Fail(name + " is not " + std::to_string(count) + " numbers: " + *value);
    return false;
  }
  return true;
}

bool AssetOptions::Check(std::string& error) const {
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  // The map is sorted, so the alphabetically first unread name is reported.
  for (const auto& [name, value] : values_) {
    if (used_.count(name) == 0) {
      error = "unknown setting \"" + name + "\"";
      return false;
    }
  }
  return true;
}
