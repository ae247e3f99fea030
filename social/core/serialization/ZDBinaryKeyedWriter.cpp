// The keyed binary stream with plain text keys.
#include "social/core/serialization/ZDBinaryKeyedWriter.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/ns/strings/StringEncoding.h"

namespace {
// Turns typed values and scopes into marked binary records and appends them to a sink. The nviIo
// overloads that emit anything reduce their value to a run of bytes and end in writeRecord,
// numbers passing through writeNumberRecord first. Keys go through the virtual writeKey, so a
// subclass can change their form without touching the record layout. All output leaves through
// writeBytes, which drops it while there is no sink, so initialize has to come before the first
// value.
constexpr std::uint8_t kScopeBegin = 0x24;
constexpr std::uint8_t kScopeEnd = 0x2A;
constexpr std::uint8_t kData = 0x26;
constexpr const char* kRootScope = "root";
}  // namespace

const ZDRTTI ZDBinaryKeyedWriter::s_RTTI("ZDBinaryKeyedWriter", &ZDOutputSerializer::s_RTTI, nullptr);

// The root scope was opened through onScopePushed, not pushScope, so it is not among the active
// scopes and popScope cannot close it. Without a sink no root was opened, and nothing is written.
ZDBinaryKeyedWriter::~ZDBinaryKeyedWriter() {
  if (mSink) writeBytes(&kScopeEnd, 1);
}

// createKey and onScopePushed are virtual, and a base constructor could not reach a subclass's
// overrides, hence a separate step. With plain keys the root scope comes out as 24 04 72 6F 6F 74.
void ZDBinaryKeyedWriter::initialize(ZDPointer<ZDBinarySink> sink) {
  mSink = std::move(sink);
  ZDPointer<ZDISerializerKey> root = createKey(kRootScope);
  onScopePushed(root.get());
}

void ZDBinaryKeyedWriter::writeBytes(const void* bytes, std::uint32_t count) {
  if (mSink) mSink->write(bytes, count);
}

// Shifting makes the order independent of the host's: 0x01020304 is written as 04 03 02 01.
void ZDBinaryKeyedWriter::writeUInt32(std::uint32_t value) {
  std::array<std::uint8_t, 4> bytes{};
  for (size_t index = 0; index < bytes.size(); ++index)
    bytes[index] = static_cast<std::uint8_t>(value >> (8 * index));
  writeBytes(bytes.data(), bytes.size());
}

void ZDBinaryKeyedWriter::writeKey(ZDISerializerKey* key) {
  const char* name = key->getAsString();
  // The reduced length also limits the name bytes, so the two agree: a 300-character name is
  // written as 44 and its first 44 bytes.
  auto length = static_cast<std::uint8_t>(std::strlen(name) % 256);
  writeBytes(&length, 1);
  writeBytes(name, length);
}

// A bool true under the key "a" becomes 26 01 61 01 00 00 00 01: marker, key length, key, four
// length bytes, value.
void ZDBinaryKeyedWriter::writeRecord(ZDISerializerKey* key, const void* bytes, std::uint32_t count) {
  writeBytes(&kData, 1);
  writeKey(key);
  writeUInt32(count);
  writeBytes(bytes, count);
}

template <typename Number>
void ZDBinaryKeyedWriter::writeNumberRecord(ZDISerializerKey* key, Number value) {
  using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t,
                                  std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint8_t>>;
  // bit_cast needs equal sizes, so Number must be 1, 4 or 8 bytes wide. A float 1.0 has the bits
  // 0x3F800000 and is stored as 00 00 80 3F.
  auto bits = std::bit_cast<Bits>(value);
  std::array<std::uint8_t, sizeof(Number)> bytes{};
  for (size_t index = 0; index < bytes.size(); ++index)
    bytes[index] = static_cast<std::uint8_t>(bits >> (8 * index));
  writeRecord(key, bytes.data(), bytes.size());
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, bool& value) {
  writeNumberRecord<std::uint8_t>(key, value ? 1 : 0);
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, int& value) {
  writeNumberRecord(key, value);
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, unsigned int& value) {
  writeNumberRecord(key, value);
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, long long& value) {
  writeNumberRecord(key, value);
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, float& value) {
  writeNumberRecord(key, value);
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, double& value) {
  writeNumberRecord(key, value);
  return true;
}

// The length comes from size(), so embedded zero bytes are kept, and no encoding is applied,
// unlike the text overload.
bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, std::string& value) {
  writeRecord(key, value.data(), static_cast<std::uint32_t>(value.size()));
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* key, std::optional<std::string>& text) {
  std::optional<ns::Data> encoded;
  if (text) encoded = ns::dataFromString(*text, ns::StringEncoding::NEXTSTEP);
  // Nil and unconvertible text both end here and look the same in the stream.
  if (!encoded) {
    writeRecord(key, nullptr, 0);
    return true;
  }
  writeRecord(key, encoded->bytes(), static_cast<std::uint32_t>(encoded->length()));
  return true;
}

bool ZDBinaryKeyedWriter::nviIo(ZDISerializerKey* /*key*/, ns::Data& /*data*/) { return true; }

void ZDBinaryKeyedWriter::onScopePushed(ZDISerializerKey* key) {
  writeBytes(&kScopeBegin, 1);
  writeKey(key);
}

// The end marker names no key, so scopes must close in the reverse of the order they opened.
void ZDBinaryKeyedWriter::onScopePopped(ZDISerializerKey* /*key*/) { writeBytes(&kScopeEnd, 1); }

void ZDBinaryKeyedWriter::beginEncodeType(const ZDRTTI* type) {
  // A null type is recorded as hash 0, so the record is present either way.
  unsigned int hash = type != nullptr ? type->GetHashedName().GetHash() : 0;
  io("___type", hash);
}
