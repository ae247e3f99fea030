// AssetSource: the plain-text sources of the asset tools. A source is a list of statements, one per
// line, of words separated by blanks; "#" starts a comment that runs to the end of the line and
// blank lines are skipped. Numbers are parsed strictly: the whole word must be the number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AssetSourceLine {
  int number = 0;  // 1-based line number in the file, for messages
  std::vector<std::string> words;
};

class AssetSource {
 public:
  AssetSource() = delete;

  // Reads a whole file; false (with `error`) when it cannot be read.
  static bool ReadFile(const std::string& path, std::string& contents, std::string& error);
  // Writes a whole file; false (with `error`) when it cannot be written.
  static bool WriteFile(const std::string& path, const std::string& contents, std::string& error);

  // The statements of a source text, comments and blank lines left out.
  static std::vector<AssetSourceLine> Split(const std::string& text);

  // Strict parses; false leaves `value` unchanged.
  static bool ParseFloat(const std::string& word, float& value);
  static bool ParseInt(const std::string& word, int32_t& value);
  // Comma-separated floats ("1,0.5,2"); false unless there are exactly `count` of them.
  static bool ParseFloats(const std::string& word, std::size_t count, std::vector<float>& values);
};
