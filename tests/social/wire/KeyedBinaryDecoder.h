// KeyedBinaryDecoder: a test-side reader of the keyed binary stream (the client itself has none).
// It decodes a whole stream into a tree of scope and data records and refuses anything that is not
// exactly one well-formed root scope: a record cut short, a key or length running past the end, an
// unknown marker, a scope left open, or bytes after the root's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"

namespace wire_test {

// How keys are written: a length byte and the name, or a 4-byte sdbm hash.
enum class KeyForm { Plain, Sdbm };

struct KeyedBinaryNode {
  enum class Kind { Scope, Data };
  Kind kind = Kind::Scope;
  // The key as written: the name (plain), or the four hash bytes (sdbm).
  std::string key;
  // The value bytes of a data record.
  std::string value;
  // The records of a scope, in order.
  std::vector<KeyedBinaryNode> children;

  bool operator==(const KeyedBinaryNode&) const = default;
};

// The root scope of the stream, or nothing when the stream is malformed.
std::optional<KeyedBinaryNode> decodeKeyedBinary(const ns::Data& stream, KeyForm form);

// A key as the stream holds it in the given form.
std::string encodedKey(const char* name, KeyForm form);

}  // namespace wire_test
