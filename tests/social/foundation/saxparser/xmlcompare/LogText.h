// Pieces of the canonical event log shared by both parsers' loggers.
#pragma once

#include <string>
#include <string_view>

namespace xmlcompare {

// Text with control bytes and backslashes written as \xNN.
std::string Escaped(std::string_view text);

// "{uri}local:prefix".
std::string ExpandedName(std::string_view uri, std::string_view localName, std::string_view prefix);

// Collects log lines, joining adjacent text into one "T:" line.
class LogBuilder {
 public:
  void Line(const std::string& line);
  void Text(std::string_view text) { pendingText_.append(text); }
  std::string Finish();

 private:
  void FlushText();

  std::string log_;
  std::string pendingText_;
};

}  // namespace xmlcompare
