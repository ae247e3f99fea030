// The headerless blob form: zlib's compress, and a bounded inflate.
#include "social/services/common/ZDLegacyBlobCodec.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDCompressableData.h"

namespace ZDLegacyBlobCodec {

// Converts between plain bytes and a bare zlib stream. Having no header, the stream does not tell
// its plain size, so uncompress inflates into a buffer that grows step by step up to a fixed
// limit. Both functions build the result in a local vector, trim it to the bytes really produced
// and move it out.
std::optional<ns::Data> compress(const ns::Data& plain, bool verbose) {
  if (plain.empty()) return std::nullopt;
  std::vector<uint8_t> buffer(plain.length() * 2 + 128);
  uLongf compressedLength = static_cast<uLongf>(buffer.size());
  if (::compress(buffer.data(), &compressedLength, plain.bytes(), static_cast<uLong>(plain.length())) != Z_OK) {
    return std::nullopt;
  }
  buffer.resize(compressedLength);
  if (verbose) {
    const float percent = static_cast<float>(compressedLength) / static_cast<float>(plain.length()) * 100.0f;
    ZDLogInfo("ZuraDuzav: BLOB compressed. Compressed size is %d percent of original size.", static_cast<int>(percent));
  }
  return ns::Data(std::move(buffer));
}

std::optional<ns::Data> uncompress(const ns::Data& compressed) {
  if (compressed.empty()) return std::nullopt;
  const size_t limit = ZDCompressableData::kMaxUncompressedSize;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  // The first guess is twice the input. A 1000-byte stream starts with 2000 bytes of room and
  // grows to 3000, then 4000, as needed.
  std::vector<uint8_t> output(std::min(compressed.length() * 2, limit));
  stream.next_in = const_cast<Bytef*>(compressed.bytes());
  stream.avail_in = static_cast<uInt>(compressed.length());
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.total_out >= output.size()) {
      if (output.size() >= limit) {
        ZDLog("ZuraDuzav: a headerless blob inflates past %zu bytes; it is dropped", limit);
        inflateEnd(&stream);
        return std::nullopt;
      }
      output.resize(std::min(output.size() + compressed.length(), limit));
    }
    // Set anew on each pass, because resize may have moved the buffer.
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(output.size() - stream.total_out);
    status = inflate(&stream, Z_SYNC_FLUSH);
  }
  const size_t inflated = stream.total_out;
  // inflateEnd stands first so that zlib's state is released whatever the status. A truncated
  // stream leaves the loop with an error instead of Z_STREAM_END.
  if (inflateEnd(&stream) != Z_OK || status != Z_STREAM_END) return std::nullopt;
  output.resize(inflated);
  return ns::Data(std::move(output));
}

}  // namespace ZDLegacyBlobCodec
