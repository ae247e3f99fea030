// FBXMLHandler: turns a Facebook REST reply's XML into values: an element with text becomes its
// text, one with children a dictionary of their names (a repeated name keeps the last), one whose
// attribute "list" is "true" an array of its children, a text child of such a list a one-entry
// dictionary of its name to the text; an empty element is null, and text made only of white space
// is dropped. Parsed with the client's SAX parser; elements nested deeper than kMaxDepth fail the
// parse. One parse per handler. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Error.h"

class FBXMLHandler {
 public:
  static constexpr std::size_t kMaxDepth = 256;
  static constexpr const char* kErrorDomain = "FBXMLHandler";

  // Parses the whole document; false with parseError set when it is not well-formed XML.
  bool parse(const uint8_t* bytes, std::size_t length);

  const ns::Value& rootObject() const { return rootObject_; }
  const std::string& rootName() const { return rootName_; }
  const std::optional<ns::Error>& parseError() const { return parseError_; }

  // The parser's events.
  bool startElement(const std::string& name, bool isList);
  void characters(const char* bytes, std::size_t length);
  void endElement();

 private:
  enum class Kind { Placeholder, Text, List, Map };
  struct Frame {
    std::string name;
    Kind kind = Kind::Placeholder;
    std::string text;
    ns::Array list;
    ns::Dictionary map;
    ns::Value take();
  };
  // Sets the gathered text as the open element's value, unless it is only white space.
  void flushCharacters();
  // The open element's parent, a placeholder turned into a dictionary; null at the root.
  Frame* enclosing();

  std::vector<Frame> stack_;
  std::string characters_;
  ns::Value rootObject_;
  std::string rootName_;
  std::optional<ns::Error> parseError_;
};
