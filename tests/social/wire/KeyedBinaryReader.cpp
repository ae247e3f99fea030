// Reading serializer calls back from a decoded stream.
#include "tests/social/wire/KeyedBinaryReader.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/ns/strings/StringEncoding.h"

namespace wire_test {

// Answers a serializer's reads from a tree that is already decoded. A stack of open scopes,
// starting at the tree this object owns, keeps a reading position for each scope. Pushing a scope
// consumes its record in the enclosing one, and reads then search that scope's children until it
// is popped. The stack holds pointers into mRoot, so the tree must not change or move while
// reading goes on.
KeyedBinaryReader::KeyedBinaryReader(KeyedBinaryNode root) : mRoot(std::move(root)) {
  mOpen.push_back({&mRoot});
}

// A match moves the position past it, so records skipped on the way can no longer be read, while a
// miss leaves the position alone. With children a, b, c, asking for b, a, c finds b, misses a and
// still finds c.
const KeyedBinaryNode* KeyedBinaryReader::take(ZDISerializerKey* key, KeyedBinaryNode::Kind kind) {
  OpenScope& scope = mOpen.back();
  // Inside an absent scope every lookup misses, including that of a nested scope, which is then
  // absent too.
  if (scope.node == nullptr) return nullptr;
  const std::vector<KeyedBinaryNode>& children = scope.node->children;
  for (size_t index = scope.next; index < children.size(); ++index) {
    if (children[index].kind == kind && children[index].key == key->getAsString()) {
      scope.next = index + 1;
      return &children[index];
    }
  }
  return nullptr;
}

template <typename Number>
bool KeyedBinaryReader::readNumber(ZDISerializerKey* key, Number& value) {
  const KeyedBinaryNode* record = take(key, KeyedBinaryNode::Kind::Data);
  // A record of the wrong size is refused but stays consumed, since take() has already moved past
  // it.
  if (record == nullptr || record->value.size() != sizeof(Number)) return false;
  using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t,
                                  std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint8_t>>;
  Bits bits = 0;
  // The stream holds the lowest byte first, so the loop starts at the last one: 01 02 00 00 gives
  // 0x0201, which is 513.
  for (int index = sizeof(Number) - 1; index >= 0; --index)
    bits = static_cast<Bits>(bits << 8 | static_cast<std::uint8_t>(record->value[index]));
  value = std::bit_cast<Number>(bits);
  return true;
}

bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, bool& value) {
  std::uint8_t byte = 0;
  if (!readNumber(key, byte) || byte > 1) return false;
  value = byte == 1;
  return true;
}

bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, int& value) { return readNumber(key, value); }
bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, unsigned int& value) { return readNumber(key, value); }
bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, long long& value) { return readNumber(key, value); }
bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, float& value) { return readNumber(key, value); }
bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, double& value) { return readNumber(key, value); }

bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, std::string& value) {
  const KeyedBinaryNode* record = take(key, KeyedBinaryNode::Kind::Data);
  if (record == nullptr) return false;
  value = record->value;
  return true;
}

bool KeyedBinaryReader::nviIo(ZDISerializerKey* key, std::optional<std::string>& text) {
  const KeyedBinaryNode* record = take(key, KeyedBinaryNode::Kind::Data);
  if (record == nullptr) return false;
  std::optional<std::string> decoded =
      ns::stringFromData(ns::Data::fromString(record->value), ns::StringEncoding::NEXTSTEP);
  // Decoding into a local first keeps the caller's text unchanged when the bytes do not convert.
  if (!decoded) return false;
  text = std::move(decoded);
  return true;
}

bool KeyedBinaryReader::nviIo(ZDISerializerKey*, ns::Data&) { return false; }

void KeyedBinaryReader::onScopePushed(ZDISerializerKey* key) {
  // An absent scope is pushed as null rather than skipped, so that its pop does not close the
  // enclosing scope.
  mOpen.push_back({take(key, KeyedBinaryNode::Kind::Scope)});
}

void KeyedBinaryReader::onScopePopped(ZDISerializerKey*) {
  if (mOpen.size() > 1) mOpen.pop_back();
}

}  // namespace wire_test
