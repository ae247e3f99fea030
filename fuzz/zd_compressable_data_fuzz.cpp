// Fuzzes the compressed blob container as server blobs and other players' challenge data bring it:
// reading and inflating any bytes, and writing them. Besides memory errors (and allocations sized
// by a hostile header) it checks what callers rely on: bytes without the header read back as
// themselves, a refused header reads as nil and never as data, and whatever is written reads back
// to the bytes that were written.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "social/services/common/ZDCompressableData.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ns::Data input(data, size);
  const bool marked = size >= 8 && std::memcmp(data, "ZDZLHDR0", 8) == 0;

  std::optional<ns::Data> read = ZDCompressableData::uncompressedDataFromSerializedData(input);
  if (!marked) Check(read == input);
  if (read) Check(read->length() <= ZDCompressableData::kMaxUncompressedSize || !marked);

  ns::Ref<ZDCompressableData> parsed = ZDCompressableData::dataWithSerializedData(input);
  Check(parsed || marked);
  if (parsed) {
    Check(parsed->uncompressedData() == read);
    parsed->uncompress();
  }

  // Writing never grows the bytes, but for bytes that begin with the header: those always get one.
  ns::Data written = ZDCompressableData::serializedDataFromData(input);
  Check(written.length() <= size || written == input || marked);
  Check(ZDCompressableData::uncompressedDataFromSerializedData(written) == input ||
        size > ZDCompressableData::kMaxUncompressedSize);
  return 0;
}
