// Test support: PNG files that are small on disk but costly to read carelessly: compressed text or
// colour-profile chunks that inflate to megabytes each, and image data that goes on for gigabytes
// past the last row. Each is a sound 1 x 1 picture besides; all are made from a few compressed
// blocks repeated, so they take little time to make.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace test_support {

inline std::string bigEndian32(std::uint32_t value) {
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 8), static_cast<char>(value)};
}

// One chunk: length, type, data and CRC.
inline std::string pngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
  return bigEndian32(static_cast<std::uint32_t>(data.size())) + body + bigEndian32(crc);
}

// The bytes as one zlib stream, at the best compression.
inline std::string zlibCompressed(const std::string& bytes) {
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
    std::abort();
  }
  out.resize(size);
  return out;
}

// A 1 x 1 RGBA picture with `chunks` between its header and its data, and `imageData` as the zlib
// stream of its data.
inline std::string pngWith(const std::string& chunks, const std::string& imageData) {
  const std::string header = bigEndian32(1) + bigEndian32(1) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + chunks +
         pngChunk("IDAT", imageData) + pngChunk("IEND", "");
}

// The one row of the 1 x 1 picture: filter byte, then RGBA.
inline const std::string& onePixelRow() {
  static const std::string row("\x00\x80\x40\x20\xff", 5);
  return row;
}

// `count` copies of a chunk.
inline std::string repeated(const std::string& chunk, std::size_t count) {
  std::string out;
  out.reserve(chunk.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += chunk;
  return out;
}

// A 1 x 1 picture with as many copies of the chunk before its data as fit in `bytes`.
inline std::string pngFilledWith(const std::string& chunk, std::size_t bytes) {
  const std::string data = zlibCompressed(onePixelRow());
  const std::size_t room = bytes - pngWith("", data).size();
  return pngWith(repeated(chunk, room / chunk.size()), data);
}

enum class TextChunk { Compressed, International };

// A zTXt or iTXt chunk whose text inflates to `inflated` bytes.
inline std::string compressedTextChunk(TextChunk kind, std::size_t inflated) {
  const std::string text = zlibCompressed(std::string(inflated, 'a'));
  if (kind == TextChunk::Compressed) return pngChunk("zTXt", std::string("Comment\0\0", 9) + text);
  // Keyword, compressed, method 0, no language, no translated keyword.
  return pngChunk("iTXt", std::string("Comment\0\1\0\0\0", 12) + text);
}

// An iCCP chunk whose profile (a sound RGB display profile header, no tags, zeros) inflates to
// `inflated` bytes.
inline std::string colourProfileChunk(std::size_t inflated) {
  std::string profile(inflated, '\0');
  profile.replace(0, 4, bigEndian32(static_cast<std::uint32_t>(inflated)));
  profile.replace(8, 4, bigEndian32(0x02100000));  // version 2.1
  profile.replace(12, 12, "mntrRGB XYZ ");
  profile.replace(36, 4, "acsp");
  profile.replace(68, 12, bigEndian32(0xF6D6) + bigEndian32(0x10000) + bigEndian32(0xD32D));  // D50
  return pngChunk("iCCP", std::string("profile\0\0", 9) + zlibCompressed(profile));
}

// A zlib stream of the row followed by as many runs of 1 MiB of zeros as fit in `bytes`, whole and
// valid: each run is compressed once after a full flush and repeated, its checksum combined.
inline std::string imageDataWithTrailingZeros(std::size_t bytes) {
  constexpr std::size_t kSegment = 1 << 20;
  const std::string zeros(kSegment, '\0');
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) std::abort();
  auto flushed = [&stream](const std::string& input) {
    std::string out(deflateBound(&stream, input.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FULL_FLUSH) != Z_OK || stream.avail_in != 0) std::abort();
    out.resize(out.size() - stream.avail_out);
    return out;
  };
  const std::string start = flushed(onePixelRow());
  const std::string segment = flushed(zeros);
  deflateEnd(&stream);
  const std::size_t segments = (bytes - start.size() - 6) / segment.size();
  uLong checksum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(onePixelRow().data()),
                           static_cast<uInt>(onePixelRow().size()));
  const uLong segmentChecksum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.data()),
                                        static_cast<uInt>(zeros.size()));
  for (std::size_t i = 0; i < segments; ++i) checksum = adler32_combine(checksum, segmentChecksum, kSegment);
  // An empty final block with fixed codes, then the checksum.
  return start + repeated(segment, segments) + std::string("\x03\x00", 2) +
         bigEndian32(static_cast<std::uint32_t>(checksum));
}

}  // namespace test_support
