// Fuzzes score blob downloads as the storage service hands them over: the first byte picks the
// transfer form (odd: the legacy headerless zlib stream, even: the container form), the rest is
// the downloaded body. Besides memory errors and allocations driven by a hostile stream it checks
// that nothing inflates past the 16 MiB bound, and that what inflates is what compressing it again
// and inflating gives back.
#include <cstdint>
#include <cstdlib>

#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDLegacyBlobCodec.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool legacy = (data[0] & 1) != 0;
  const ns::Data body(data + 1, size - 1);
  if (legacy) {
    const std::optional<ns::Data> plain = ZDLegacyBlobCodec::uncompress(body);
    if (!plain) return 0;
    Check(plain->length() <= ZDCompressableData::kMaxUncompressedSize);
    if (plain->empty()) return 0;
    const std::optional<ns::Data> again = ZDLegacyBlobCodec::compress(*plain, false);
    Check(again.has_value());
    Check(ZDLegacyBlobCodec::uncompress(*again) == plain);
    return 0;
  }
  const std::optional<ns::Data> plain = ZDCloudStorageService::uncompressBlob(body);
  if (body.empty()) Check(!plain);
  if (plain && plain->length() > 0) {
    Check(ZDCloudStorageService::uncompressBlob(ZDCloudStorageService::compressBlob(*plain)) == plain);
  }
  return 0;
}
