// AssetOptions: the "name=value" words of one source statement, read by name with a default. A
// value that does not parse, and a name the reader never asked for, are errors reported together
// by Check, so a typing mistake in a source fails the build instead of being ignored.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class AssetOptions {
 public:
  // Takes words[first...]; a word without "=" is an error.
  AssetOptions(const std::vector<std::string>& words, std::size_t first);

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  std::string Text(const std::string& name, const std::string& fallback);
  float Float(const std::string& name, float fallback);
  int32_t Int(const std::string& name, int32_t fallback);
  // N comma-separated numbers ("1,0.5,2").
  template <std::size_t N>
  std::array<float, N> Vector(const std::string& name, std::array<float, N> fallback) {
    std::vector<float> parsed;
    return Numbers(name, N, parsed) ? ToArray<N>(parsed) : fallback;
  }
  std::array<float, 3> Vector3(const std::string& name, std::array<float, 3> fallback) {
    return Vector<3>(name, fallback);
  }

  // True when every word parsed and was asked for; otherwise `error` names the first problem.
  bool Check(std::string& error) const;

 private:
  template <std::size_t N>
  static std::array<float, N> ToArray(const std::vector<float>& values) {
    std::array<float, N> array{};
    for (std::size_t i = 0; i < N; ++i) array[i] = values[i];
    return array;
  }
  // True with `values` when the setting is present and holds `count` numbers.
  bool Numbers(const std::string& name, std::size_t count, std::vector<float>& values);
  const std::string* Find(const std::string& name);
  void Fail(const std::string& message);

  std::map<std::string, std::string> values_;
  std::set<std::string> used_;
  std::string error_;
};
