// Decoding the keyed binary stream into a record tree.
#include "tests/social/wire/KeyedBinaryDecoder.h"

#include "social/foundation/common/ZDSdbmHashedString.h"

namespace wire_test {
namespace {

// Reads forward through bytes it does not own, so the data must outlive it. mAt never passes
// mLength, and a read that asks for more than is left returns nothing and leaves the position
// unchanged.
class Cursor {
 public:
  explicit Cursor(const ns::Data& data) : mBytes(data.bytes()), mLength(data.length()) {}

  bool atEnd() const { return mAt == mLength; }
  std::optional<std::uint8_t> byte() {
    if (mAt >= mLength) return std::nullopt;
    return mBytes[mAt++];
  }
  std::optional<std::string> bytes(size_t count) {
    // Compared with what is left instead of adding count to mAt, because a huge length from the
    // stream could make that sum wrap around.
    if (count > mLength - mAt) return std::nullopt;
    std::string taken(reinterpret_cast<const char*>(mBytes + mAt), count);
    mAt += count;
    return taken;
  }
  std::optional<std::uint32_t> uint32() {
    std::optional<std::string> raw = bytes(4);
    if (!raw) return std::nullopt;
    std::uint32_t value = 0;
    // The lowest byte comes first: 05 01 00 00 gives 261. The cast keeps bytes above 0x7F from
    // being sign-extended.
    for (int index = 3; index >= 0; --index) value = value << 8 | static_cast<std::uint8_t>((*raw)[index]);
    return value;
  }

 private:
  const std::uint8_t* mBytes;
  size_t mLength;
  size_t mAt = 0;
};

// An Sdbm key is always four bytes. A plain key has a length byte in front, so it holds at most
// 255 bytes and may be empty.
std::optional<std::string> readKey(Cursor& cursor, KeyForm form) {
  if (form == KeyForm::Sdbm) return cursor.bytes(4);
  std::optional<std::uint8_t> length = cursor.byte();
  if (!length) return std::nullopt;
  return cursor.bytes(*length);
}

// Reads the records of an open scope up to and including its end marker.
bool readScopeBody(Cursor& cursor, KeyForm form, KeyedBinaryNode& scope, int depth) {
  // Each nested scope is one more recursive call, so this limit keeps a deeply nested stream from
  // exhausting the stack.
  if (depth > 10000) return false;
  while (true) {
    std::optional<std::uint8_t> marker = cursor.byte();
    // Running out of bytes before the end marker is a failure, so a stream that was cut short is
    // refused.
    if (!marker) return false;
    // The end marker has no key, so it must be recognised before readKey() takes the bytes that
    // follow.
    if (*marker == 0x2A) return true;
    KeyedBinaryNode node;
    std::optional<std::string> key = readKey(cursor, form);
    if (!key) return false;
    node.key = *key;
    if (*marker == 0x24) {
      node.kind = KeyedBinaryNode::Kind::Scope;
      if (!readScopeBody(cursor, form, node, depth + 1)) return false;
    } else if (*marker == 0x26) {
      node.kind = KeyedBinaryNode::Kind::Data;
      std::optional<std::uint32_t> length = cursor.uint32();
      if (!length) return false;
      std::optional<std::string> value = cursor.bytes(*length);
      if (!value) return false;
      node.value = *value;
    } else {
      return false;
    }
    scope.children.push_back(std::move(node));
  }
}

}  // namespace

std::string encodedKey(const char* name, KeyForm form) {
  if (form == KeyForm::Plain) return name;
  std::uint32_t hash = ZDSdbmHashedString(name).GetHash();
  std::string bytes;
  // Lowest byte first, so a hash of 0x01020304 becomes 04 03 02 01. The result can be compared
  // with a decoded node's key, which holds the raw bytes.
  for (int index = 0; index < 4; ++index) bytes += static_cast<char>(hash >> (8 * index));
  return bytes;
}

std::optional<KeyedBinaryNode> decodeKeyedBinary(const ns::Data& stream, KeyForm form) {
  Cursor cursor(stream);
  // An empty stream yields no byte, which also differs from the expected marker, so it needs no
  // check of its own.
  if (cursor.byte() != std::optional<std::uint8_t>(0x24)) return std::nullopt;
  KeyedBinaryNode root;
  std::optional<std::string> key = readKey(cursor, form);
  if (!key) return std::nullopt;
  root.key = *key;
  // Bytes left after the root's end marker make the whole stream invalid. In plain form, 24 01 61
  // 2A decodes to a root with the key "a" and no children.
  if (!readScopeBody(cursor, form, root, 0) || !cursor.atEnd()) return std::nullopt;
  return root;
}

}  // namespace wire_test
