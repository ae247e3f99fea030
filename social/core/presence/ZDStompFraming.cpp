// ZDStompFraming: versions, header escapes and frame encoding.
#include "social/core/presence/ZDStompFraming.h"

namespace ZDStompFraming {

// The match is exact, so an empty name or "1.3" falls back to 1.0, under which no header is
// escaped.
Version versionNamed(std::string_view name) {
  if (name == "1.2") return Version::V1_2;
  if (name == "1.1") return Version::V1_1;
  return Version::V1_0;
}

bool escapesHeaders(Version version, std::string_view command) {
  return version != Version::V1_0 && command != "CONNECT" && command != "CONNECTED";
}

std::string escapeHeader(Version version, std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case ':':
        escaped += "\\c";
        break;
      case '\r':
        // 1.1 defines no escape for a carriage return, so there it passes through unchanged.
        escaped += version == Version::V1_2 ? "\\r" : "\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> unescapeHeader(Version version, std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t index = 0; index < text.size(); ++index) {
    if (text[index] != '\\') {
      plain += text[index];
      continue;
    }
    // A backslash as the last character has nothing to escape and makes the whole text invalid.
    if (++index == text.size()) return std::nullopt;
    switch (text[index]) {
      case '\\':
        plain += '\\';
        break;
      case 'n':
        plain += '\n';
        break;
      case 'c':
        plain += ':';
        break;
      case 'r':
        if (version != Version::V1_2) return std::nullopt;
        plain += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

// A SEND with destination "/q" and body "hi" becomes
// "SEND\ndestination:/q\ncontent-length:2\n\nhi" and a zero byte. An empty body that is present
// still gets "content-length:0", unlike an absent one.
std::string encodeFrame(Version version, std::string_view command, const ns::Dictionary* headers,
                        const std::optional<std::string>& body) {
  const bool escaped = escapesHeaders(version, command);
  std::string frame(command);
  frame += '\n';
  auto addHeader = [&](std::string_view name, std::string_view value) {
    frame += escaped ? escapeHeader(version, name) : std::string(name);
    frame += ':';
    frame += escaped ? escapeHeader(version, value) : std::string(value);
    frame += '\n';
  };
  if (headers != nullptr) {
    for (const auto& [name, value] : *headers) {
      if (!(body && name == "content-length")) addHeader(name, value.stringValue());
    }
  }
  // Counts bytes, not characters, and lets the body hold zero bytes without ending the frame
  // early.
  if (body) addHeader("content-length", std::to_string(body->size()));
  frame += '\n';
  if (body) frame += *body;
  // The zero byte is part of the string, so the frame must be sent by its size, not as a C string.
  frame += '\0';
  return frame;
}

}  // namespace ZDStompFraming
