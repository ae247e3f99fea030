// ZDCompressableData: the stored and transmitted form of a blob, and the way back. The serialized
// form is either the plain bytes, or
//   "ZDZLHDR0" (8 ASCII bytes), the plain length (unsigned 32-bit little-endian), a zlib stream
// and a reader tells the two apart by the 8-byte header alone. The header form is written only when
// the stream plus its 12 header bytes is shorter than the plain data, or when the plain data itself
// begins with the header.
//
// Reading is defensive, for blobs come from the server and from other players: data that carries
// the header but is shorter than 12 bytes, a declared length above kMaxUncompressedSize (16 MiB, 64
// times the cloud storage limit), and a stream that does not inflate to exactly the declared length
// all read as nil.
//
// The switches are process-wide (set by the facade at start-up): with compression disabled nothing
// is compressed and serialized data passes through unread. Main thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDCompressableData : public ns::Object {
 public:
  static constexpr std::uint32_t kMaxUncompressedSize = 16u * 1024 * 1024;
  static constexpr std::size_t kHeaderSize = 12;

  // The serialized form of data; data itself when compression is disabled.
  static ns::Data serializedDataFromData(const ns::Data& data);
  // The plain data of a serialized form; the input itself when compression is disabled; nil when
  // the input carries the header but cannot be read or inflated.
  static std::optional<ns::Data> uncompressedDataFromSerializedData(const ns::Data& serialized);

  // An object holding a copy of the bytes, not compressed; compressed at once when compress is set.
  static ns::Ref<ZDCompressableData> dataWithNSData(const ns::Data& data, bool compress);
  static ns::Ref<ZDCompressableData> dataWithBytes(const void* bytes, std::size_t length, bool compress);
  // An object parsed from a serialized form; null when the header is cut short or declares more
  // than kMaxUncompressedSize.
  static ns::Ref<ZDCompressableData> dataWithSerializedData(const ns::Data& serialized);

  static void setDisableCompression(bool disabled);
  static bool isCompressionDisabled();
  // Stored only; nothing here depends on it.
  static void setVerbose(bool verbose);

  // The compressed stream when uncompressedSize() is not 0, otherwise the plain bytes.
  const ns::Data& data() const { return mData; }
  // The plain length when data() is compressed; 0 when it is not.
  std::uint32_t uncompressedSize() const { return mUncompressedSize; }
  // Header, length and stream when compressed; otherwise data() itself.
  ns::Data serializedData() const;
  // Compresses data() in place when that saves more than the header costs.
  void compress();
  // Replaces data() by the plain bytes; nothing when not compressed or when inflating fails.
  void uncompress();
  // The plain bytes; nil when inflating fails.
  std::optional<ns::Data> uncompressedData() const;
  // The plain length.
  std::size_t length() const { return mUncompressedSize != 0 ? mUncompressedSize : mData.length(); }

 private:
  ZDCompressableData(ns::Data data, std::uint32_t uncompressedSize)
      : mData(std::move(data)), mUncompressedSize(uncompressedSize) {}
  ~ZDCompressableData() override = default;

  ns::Data mData;
  std::uint32_t mUncompressedSize = 0;
};
