// A 256 KiB compressible blob through the "ZDZLHDR0" container and back, against zlib's compress and
// uncompress of the same bytes in the same run: the container's own cost (header, copies, checks)
// is the ratio above 1.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "social/services/common/ZDCompressableData.h"

namespace {

// Game-like data: short runs of a few symbols with some noise, compressing to about a quarter.
const ns::Data& blob() {
  static const ns::Data data = [] {
    std::mt19937 random(2024);
    std::vector<std::uint8_t> bytes(256 * 1024);
    for (size_t at = 0; at < bytes.size(); ++at)
      bytes[at] = static_cast<std::uint8_t>("KICKgoal"[random() % 8] + (at % 64 == 0));
    return ns::Data(std::move(bytes));
  }();
  return data;
}

void BM_ContainerRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    ns::Data serialized = ZDCompressableData::serializedDataFromData(blob());
    std::optional<ns::Data> plain = ZDCompressableData::uncompressedDataFromSerializedData(serialized);
    if (!plain || plain->length() != blob().length()) state.SkipWithError("round trip failed");
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blob().length()));
}

void BM_ZlibCompressUncompress(benchmark::State& state) {
  std::vector<Bytef> compressed(compressBound(blob().length()));
  std::vector<Bytef> plain(blob().length());
  for (auto _ : state) {
    uLongf compressedLength = compressed.size();
    uLongf plainLength = plain.size();
    if (compress(compressed.data(), &compressedLength, blob().bytes(), blob().length()) != Z_OK ||
        uncompress(plain.data(), &plainLength, compressed.data(), compressedLength) != Z_OK) {
      state.SkipWithError("zlib failed");
    }
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blob().length()));
}

BENCHMARK(BM_ContainerRoundTrip);
BENCHMARK(BM_ZlibCompressUncompress);

}  // namespace
