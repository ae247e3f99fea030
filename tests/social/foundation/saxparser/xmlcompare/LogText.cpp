// Escaping, names and text joining of the canonical event log.
#include "tests/social/foundation/saxparser/xmlcompare/LogText.h"

#include <cstdio>

namespace xmlcompare {

// Builds the log text that both loggers share: bytes are escaped, names put in one form, and text
// held back until another line or Finish flushes it, so pieces of character data become one line.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // As a signed char, a byte from 0x80 up would be negative, pass the test below 0x20 and be
    // escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == '\\' || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ExpandedName(std::string_view uri, std::string_view localName, std::string_view prefix) {
  return "{" + Escaped(uri) + "}" + Escaped(localName) + ":" + Escaped(prefix);
}

void LogBuilder::Line(const std::string& line) {
  // Pending text came before this line, so it must be written first.
  FlushText();
  log_ += line;
  log_ += '\n';
}

void LogBuilder::FlushText() {
  if (pendingText_.empty()) return;
  log_ += "T:" + Escaped(pendingText_) + "\n";
  pendingText_.clear();
}

std::string LogBuilder::Finish() {
  FlushText();
  return std::move(log_);
}

}  // namespace xmlcompare
