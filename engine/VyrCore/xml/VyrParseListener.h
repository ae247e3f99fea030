// VyrParseListener: what the XML parser tells about a document, in document order: each element's
// start with its attributes, each element's end, and runs of character data.
#pragma once

#include <utility>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrParseListener {
 public:
  // (name, value) pairs in document order.
  using Attributes = VyrVector<std::pair<VyrString, VyrString>>;

  VyrParseListener() = default;
  virtual ~VyrParseListener() = default;

  VyrParseListener(const VyrParseListener&) = delete;
  VyrParseListener& operator=(const VyrParseListener&) = delete;

  // The arguments live only for the call.
  virtual void HandleElementStart(const VyrString& name, const Attributes& attributes) = 0;
  // `name` is the name written in the end tag; the parser does not match it against the start.
  virtual void HandleElementEnd(const VyrString& name) = 0;
  // Character data exactly as written (white space kept, entities not decoded).
  virtual void HandleData(const VyrString& text) = 0;
};
