// AssetSource: see AssetSource.h.
#include "apps/assettext/AssetSource.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Moves whole files in and out of strings, cuts source text into numbered statements, and converts
// single words to numbers. The number parsers share one pattern: parse into a local, check it, and
// assign the result only on success, so callers can preload a default. ParseFloats builds on
// ParseFloat for each piece between commas.
bool AssetSource::ReadFile(const std::string& path, std::string& contents, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream buffer;
  // An empty file inserts nothing and sets a fail bit on buffer only, so it still reads as empty
  // contents and true.
  buffer << in.rdbuf();
  contents = buffer.str();
  return true;
}

bool AssetSource::WriteFile(const std::string& path, const std::string& contents, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Closing flushes the buffered bytes, so the test below also catches a failure at that point, as
  // well as a failed open or write.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::vector<AssetSourceLine> AssetSource::Split(const std::string& text) {
  std::vector<AssetSourceLine> lines;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are dropped, so a statement after two blank lines has number 3.
    ++number;
    const std::size_t comment = line.find('#');
    // The cut applies inside a word too: "a#b" leaves "a".
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    AssetSourceLine statement{number, {}};
    std::string word;
    while (words >> word) statement.words.push_back(word);
    if (!statement.words.empty()) lines.push_back(std::move(statement));
  }
  return lines;
}

bool AssetSource::ParseFloat(const std::string& word, float& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(word.c_str(), &end);
  // The end test refuses "1.5x", errno catches overflow, and isfinite refuses "inf" and "nan",
  // which strtof accepts.
  if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool AssetSource::ParseInt(const std::string& word, int32_t& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(word.c_str(), &end, 10);
  // Where long has 64 bits, 3000000000 parses without an error, so the int32_t range needs its own
  // test.
  if (errno != 0 || end != word.c_str() + word.size() || parsed < INT32_MIN || parsed > INT32_MAX)
    return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool AssetSource::ParseFloats(const std::string& word, std::size_t count, std::vector<float>& values) {
  std::vector<float> parsed;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = word.find(',', begin);
    float value = 0.0f;
    // For the last piece comma is npos, and substr clamps the huge length to the end of the word.
    // An empty piece, as in "1,,2", fails.
    if (!ParseFloat(word.substr(begin, comma - begin), value)) return false;
    parsed.push_back(value);
    if (comma == std::string::npos) break;
    begin = comma + 1;
  }
  if (parsed.size() != count) return false;
  values = std::move(parsed);
  return true;
}
