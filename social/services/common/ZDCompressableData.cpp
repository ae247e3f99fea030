// The "ZDZLHDR0" container over zlib's compress and uncompress.
#include "social/services/common/ZDCompressableData.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "social/foundation/common/ZDLog.h"

namespace {

// Packs a blob into a compressed container and unpacks it again. An object holds one buffer and
// one number, and the number decides what the buffer is: 0 means plain bytes, any other value
// means a zlib stream that inflates to that many bytes. Outgoing data passes through
// dataWithNSData, compress and serializedData, incoming data through dataWithSerializedData and
// uncompressedData. The two static shortcuts at the end chain these steps and bypass them while
// the shared switch disables compression.
constexpr char kMagic[8] = {'Z', 'D', 'Z', 'L', 'H', 'D', 'R', '0'};

std::atomic<bool> sDisableCompression{false};
std::atomic<bool> sVerbose{false};

bool startsWithMagic(const ns::Data& data) {
  return data.length() >= sizeof kMagic && std::memcmp(data.bytes(), kMagic, sizeof kMagic) == 0;
}

// The casts come before the shifts because a bare byte promotes to int, where a value of 0x80 or
// more shifted by 24 would reach the sign bit. The bytes 2C 01 00 00 give 300.
std::uint32_t readLittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

void ZDCompressableData::setDisableCompression(bool disabled) { sDisableCompression = disabled; }

bool ZDCompressableData::isCompressionDisabled() { return sDisableCompression; }

void ZDCompressableData::setVerbose(bool verbose) { sVerbose = verbose; }

ns::Ref<ZDCompressableData> ZDCompressableData::dataWithBytes(const void* bytes, std::size_t length,
                                                              bool compress) {
  return dataWithNSData(ns::Data(bytes, length), compress);
}

ns::Ref<ZDCompressableData> ZDCompressableData::dataWithNSData(const ns::Data& data, bool compress) {
  // The size 0 marks the bytes as plain, and they are not searched for a header here, unlike in
  // dataWithSerializedData.
  auto object = ns::Ref<ZDCompressableData>::adopt(new ZDCompressableData(data, 0));
  if (compress) object->compress();
  return object;
}

ns::Ref<ZDCompressableData> ZDCompressableData::dataWithSerializedData(const ns::Data& serialized) {
  if (!startsWithMagic(serialized)) {
    return ns::Ref<ZDCompressableData>::adopt(new ZDCompressableData(serialized, 0));
  }
  // Input of 8 to 11 bytes can match the magic and still lack part of the length field, so this
  // test must precede the read below.
  if (serialized.length() < kHeaderSize) {
    ZDLog("compressed data of %zu bytes has no complete header", serialized.length());
    return nullptr;
  }
  std::uint32_t size = readLittleEndian32(serialized.bytes() + sizeof kMagic);
  if (size > kMaxUncompressedSize) {
    ZDLog("compressed data declares %u bytes, more than the %u allowed", size, kMaxUncompressedSize);
    return nullptr;
  }
  ns::Data stream(serialized.bytes() + kHeaderSize, serialized.length() - kHeaderSize);
  return ns::Ref<ZDCompressableData>::adopt(new ZDCompressableData(std::move(stream), size));
}

void ZDCompressableData::compress() {
  // An object that is already compressed stays as it is, so a second call does no harm. Empty data
  // stays plain because its length, 0, is the very mark for plain.
  if (sDisableCompression || mUncompressedSize != 0 || mData.empty()) return;
  uLong plainLength = mData.length();
  // compressBound gives the worst-case stream size, so incompressible data still fits. The members
  // change only after the last early return, which leaves the object plain on failure.
  std::vector<std::uint8_t> buffer(compressBound(plainLength));
  uLongf compressedLength = buffer.size();
  if (::compress(buffer.data(), &compressedLength, mData.bytes(), plainLength) != Z_OK) return;
  if (plainLength > UINT32_MAX) return;
  // Plain data that begins with the header would read back as a container: it always gets one.
  if (compressedLength + kHeaderSize >= plainLength && !startsWithMagic(mData)) return;
  buffer.resize(compressedLength);
  mData = ns::Data(std::move(buffer));
  mUncompressedSize = static_cast<std::uint32_t>(plainLength);
}

ns::Data ZDCompressableData::serializedData() const {
  if (mUncompressedSize == 0 || mUncompressedSize > INT32_MAX) return mData;
  ns::Data serialized(kMagic, sizeof kMagic);
  // Lowest byte first, as readLittleEndian32 expects: 300 becomes 2C 01 00 00.
  const std::uint8_t size[4] = {
      static_cast<std::uint8_t>(mUncompressedSize), static_cast<std::uint8_t>(mUncompressedSize >> 8),
      static_cast<std::uint8_t>(mUncompressedSize >> 16), static_cast<std::uint8_t>(mUncompressedSize >> 24)};
  serialized.append(size, sizeof size);
  serialized.append(mData);
  return serialized;
}

std::optional<ns::Data> ZDCompressableData::uncompressedData() const {
  if (mUncompressedSize == 0) return mData;
  // Checked before the buffer is allocated, so the declared size cannot demand more memory than
  // the limit.
  if (mUncompressedSize > kMaxUncompressedSize) return std::nullopt;
  std::vector<std::uint8_t> plain(mUncompressedSize);
  uLongf plainLength = plain.size();
  int result = ::uncompress(plain.data(), &plainLength, mData.bytes(), mData.length());
  // A stream longer than declared fails in zlib for want of room. A shorter one returns Z_OK with
  // a smaller plainLength, which only the second test catches.
  if (result != Z_OK || plainLength != mUncompressedSize) {
    ZDLog("compressed data does not inflate to its %u bytes (zlib %d)", mUncompressedSize, result);
    return std::nullopt;
  }
  return ns::Data(std::move(plain));
}

void ZDCompressableData::uncompress() {
  std::optional<ns::Data> plain = uncompressedData();
  if (mUncompressedSize == 0 || !plain) return;
  mData = std::move(*plain);
  mUncompressedSize = 0;
}

ns::Data ZDCompressableData::serializedDataFromData(const ns::Data& data) {
  if (sDisableCompression) return data;
  return dataWithNSData(data, true)->serializedData();
}

std::optional<ns::Data> ZDCompressableData::uncompressedDataFromSerializedData(const ns::Data& serialized) {
  if (sDisableCompression) return serialized;
  ns::Ref<ZDCompressableData> parsed = dataWithSerializedData(serialized);
  if (!parsed) return std::nullopt;
  return parsed->uncompressedData();
}
