// ZDLegacyBlobCodec: the older transfer form of score blobs, a bare zlib stream with no container
// header, still used by games that switch cloud storage to "legacy headerless compression".
//
// Inflating is bounded: blobs are other players' data, and a few hostile bytes can claim an
// enormous inflated size, so output past ZDCompressableData::kMaxUncompressedSize (16 MiB) gives
// nil, as does any stream that does not end cleanly. Stateless; any thread.
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"

namespace ZDLegacyBlobCodec {

// The zlib stream of the bytes (default level); nil for empty input or a zlib error. With verbose,
// logs the compressed size as a whole percentage of the plain size.
std::optional<ns::Data> compress(const ns::Data& plain, bool verbose);
// The inflated bytes; nil for empty input, a damaged or unfinished stream, or output above 16 MiB.
std::optional<ns::Data> uncompress(const ns::Data& compressed);

}  // namespace ZDLegacyBlobCodec
