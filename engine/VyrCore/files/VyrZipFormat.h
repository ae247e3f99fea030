// VyrZipFormat: the three ZIP records the pack driver reads (end of central directory, central-
// directory header, local file header), parsed field by field from their little-endian bytes. Only
// the fields the driver uses are kept; archive comments and multi-disk fields are not read. A pack of
// more than 65,535 entries keeps its counts in the ZIP64 end records in front of the end record.
#pragma once

#include <cstdint>

#include "engine/VyrCore/streams/VyrEndian.h"

namespace VyrZipFormat {

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;

// General-purpose flag bits.
constexpr uint16_t kFlagEncrypted = 0x0001;
// Sizes and CRC follow the data in a data descriptor; the local header holds zeros for them.
constexpr uint16_t kFlagDataDescriptor = 0x0008;

// The last 22 bytes of an archive without a comment.
struct EndRecord {
  static constexpr uint32_t kSignature = 0x06054b50;
  static constexpr uint32_t kSize = 22;

  uint16_t total_entries = 0;
  uint32_t directory_offset = 0;

  // False when the signature does not match.
  bool Parse(const uint8_t (&bytes)[kSize]) {
    if (VyrEndian::LoadLittle32(bytes) != kSignature) return false;
    total_entries = VyrEndian::LoadLittle16(bytes + 10);
    directory_offset = VyrEndian::LoadLittle32(bytes + 16);
    return true;
  }
};

// Right in front of the end record when the archive has ZIP64 end records: where the ZIP64 one is.
struct Zip64Locator {
  static constexpr uint32_t kSignature = 0x07064b50;
  static constexpr uint32_t kSize = 20;

  uint64_t end_record_offset = 0;

  bool Parse(const uint8_t (&bytes)[kSize]) {
    if (VyrEndian::LoadLittle32(bytes) != kSignature) return false;
    end_record_offset = LoadLittle64(bytes + 8);
    return true;
  }
  static uint64_t LoadLittle64(const uint8_t* bytes) {
    return VyrEndian::LoadLittle32(bytes) | static_cast<uint64_t>(VyrEndian::LoadLittle32(bytes + 4)) << 32;
  }
};

// The fixed part of the ZIP64 end record, which holds the counts and offsets too large for the end record.
struct Zip64EndRecord {
  static constexpr uint32_t kSignature = 0x06064b50;
  static constexpr uint32_t kSize = 56;

  uint64_t total_entries = 0;
  uint64_t directory_offset = 0;

  bool Parse(const uint8_t (&bytes)[kSize]) {
    if (VyrEndian::LoadLittle32(bytes) != kSignature) return false;
    total_entries = Zip64Locator::LoadLittle64(bytes + 32);
    directory_offset = Zip64Locator::LoadLittle64(bytes + 48);
    return true;
  }
};

// One entry of the central directory; the name, extra field and comment follow it.
struct DirectoryHeader {
  static constexpr uint32_t kSignature = 0x02014b50;
  static constexpr uint32_t kSize = 46;

  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc32 = 0;  // of the uncompressed data
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
  uint16_t comment_length = 0;
  uint32_t local_header_offset = 0;

  bool Parse(const uint8_t (&bytes)[kSize]) {
    if (VyrEndian::LoadLittle32(bytes) != kSignature) return false;
    flags = VyrEndian::LoadLittle16(bytes + 8);
    method = VyrEndian::LoadLittle16(bytes + 10);
    crc32 = VyrEndian::LoadLittle32(bytes + 16);
    compressed_size = VyrEndian::LoadLittle32(bytes + 20);
    uncompressed_size = VyrEndian::LoadLittle32(bytes + 24);
    name_length = VyrEndian::LoadLittle16(bytes + 28);
    extra_length = VyrEndian::LoadLittle16(bytes + 30);
    comment_length = VyrEndian::LoadLittle16(bytes + 32);
    local_header_offset = VyrEndian::LoadLittle32(bytes + 42);
    return true;
  }
  // Bytes from this header to the next one.
  uint32_t RecordSize() const { return kSize + name_length + extra_length + comment_length; }
};

// The header in front of each entry's data; the name and extra field follow it, then the data.
struct LocalHeader {
  static constexpr uint32_t kSignature = 0x04034b50;
  static constexpr uint32_t kSize = 30;

  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc32 = 0;  // of the uncompressed data; 0 behind a data descriptor
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;

  // Reads the fields whatever the signature; the caller tells the records apart by Signature().
  void Parse(const uint8_t (&bytes)[kSize]) {
    flags = VyrEndian::LoadLittle16(bytes + 6);
    method = VyrEndian::LoadLittle16(bytes + 8);
    crc32 = VyrEndian::LoadLittle32(bytes + 14);
    compressed_size = VyrEndian::LoadLittle32(bytes + 18);
    uncompressed_size = VyrEndian::LoadLittle32(bytes + 22);
    name_length = VyrEndian::LoadLittle16(bytes + 26);
    extra_length = VyrEndian::LoadLittle16(bytes + 28);
  }
  static uint32_t Signature(const uint8_t (&bytes)[kSize]) { return VyrEndian::LoadLittle32(bytes); }
  // Bytes from the header to the entry's data.
  uint32_t DataOffset() const { return kSize + name_length + extra_length; }
};

}  // namespace VyrZipFormat
