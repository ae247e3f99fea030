// Textual screening of documents for the subset on which the SAX parser and libexpat agree.
#include "tests/social/foundation/saxparser/xmlcompare/SharedSubset.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/strings/AsciiText.h"

namespace xmlcompare {

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool IsReferenceNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.' || c >= 0x80;
}

// A reference "&name;" to anything but the five predefined entities.
bool HasUndeclaredEntityReference(std::string_view document) {
  static constexpr std::array<std::string_view, 5> kPredefined = {"lt", "gt", "amp", "apos", "quot"};
  for (size_t at = document.find('&'); at != std::string_view::npos; at = document.find('&', at + 1)) {
    size_t end = at + 1;
    while (end < document.size() && IsReferenceNameByte(static_cast<unsigned char>(document[end]))) ++end;
    if (end == at + 1 || end >= document.size() || document[end] != ';') continue;
    const std::string_view name = document.substr(at + 1, end - at - 1);
    if (std::find(kPredefined.begin(), kPredefined.end(), name) == kPredefined.end()) return true;
  }
  return false;
}

bool IsNameByte(unsigned char c) { return IsReferenceNameByte(c) && c != ':'; }

// A colon in a processing-instruction target or in the document type name: libexpat's namespace mode
// holds those to the namespace rules, which the SAX parser applies to element and attribute names only.
bool HasColonInTargetOrDoctypeName(std::string_view document) {
  for (const std::string_view opener : {std::string_view("<?"), std::string_view("<!DOCTYPE")}) {
    for (size_t at = document.find(opener); at != std::string_view::npos;
         at = document.find(opener, at + 1)) {
      size_t end = at + opener.size();
      while (end < document.size() && (document[end] == ' ' || document[end] == '\t' ||
                                       document[end] == '\r' || document[end] == '\n')) {
        ++end;
      }
      while (end < document.size() && IsNameByte(static_cast<unsigned char>(document[end]))) ++end;
      if (end < document.size() && document[end] == ':') return true;
    }
  }
  return false;
}

// Two prefix declarations of one URI text (or one with a reference in it): libexpat rejects a tag whose
// attributes then share a namespace and a local name, which the SAX parser tells apart by prefix.
bool HasPrefixesBoundToOneUri(std::string_view document) {
  std::vector<std::string_view> uris;
  for (size_t at = document.find("xmlns:"); at != std::string_view::npos;
       at = document.find("xmlns:", at + 1)) {
    const size_t quote = document.find_first_of("'\"", at);
    if (quote == std::string_view::npos) break;
    const size_t close = document.find(document[quote], quote + 1);
    if (close == std::string_view::npos) break;
    const std::string_view uri = document.substr(quote + 1, close - quote - 1);
    if (Contains(uri, "&") || std::find(uris.begin(), uris.end(), uri) != uris.end()) return true;
    uris.push_back(uri);
  }
  return false;
}

bool HasInternalSubset(std::string_view document) {
  for (size_t at = document.find("<!DOCTYPE"); at != std::string_view::npos;
       at = document.find("<!DOCTYPE", at + 1)) {
    const size_t close = document.find('>', at);
    const size_t open = document.find('[', at);
    if (open != std::string_view::npos && (close == std::string_view::npos || open < close)) return true;
  }
  return false;
}

// The value of a pseudo-attribute of a leading XML declaration; nothing when absent (an empty value
// is present: libexpat takes version="" where the SAX parser refuses it).
std::optional<std::string> DeclarationValue(std::string_view declaration, std::string_view name) {
  const size_t at = declaration.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t quote = declaration.find_first_of("'\"", at + name.size());
  if (quote == std::string_view::npos) return std::nullopt;
  const size_t close = declaration.find(declaration[quote], quote + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(declaration.substr(quote + 1, close - quote - 1));
}

bool HasOnlyAscii(std::string_view document) {
  return std::all_of(document.begin(), document.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsInSharedSubset(std::string_view document) {
  // Byte-order marks and units of UTF-16 or UCS-4, which only libexpat reads.
  if (document.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(document[0]);
    const auto b1 = static_cast<unsigned char>(document[1]);
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0) return false;
  }
  if (HasInternalSubset(document) || HasUndeclaredEntityReference(document) ||
      HasColonInTargetOrDoctypeName(document) || HasPrefixesBoundToOneUri(document)) {
    return false;
  }
  if (Contains(document, "xmlns:xml") || Contains(document, "xml:space") ||
      Contains(document, "http://www.w3.org/XML/1998/namespace") ||
      Contains(document, "http://www.w3.org/2000/xmlns/")) {
    return false;
  }
  std::string_view start = document;
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  if (start.substr(0, 5) == "<?xml") {
    const std::string_view declaration = start.substr(0, start.find("?>"));
    const std::optional<std::string> version = DeclarationValue(declaration, "version");
    if (version && *version != "1.0") return false;
    const std::string encoding =
        ns::asciiUppercase(DeclarationValue(declaration, "encoding").value_or("UTF-8"));
    if (encoding != "UTF-8" && encoding != "ISO-8859-1" && encoding != "US-ASCII") return false;
    if (encoding == "US-ASCII" && !HasOnlyAscii(document)) return false;
  }
  return true;
}

}  // namespace xmlcompare
