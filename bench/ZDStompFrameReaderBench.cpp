// The STOMP frame reader on MESSAGE frames of 1 KiB and 1 MiB, against a plain memchr scan for the
// zero bytes of the same bytes. The reader takes the stream in 16 KiB pieces, as TLS records bring
// it, and hands every frame over with its headers and body; bodies either run to their zero byte or
// carry a content-length. 16 MiB of frames per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "social/core/presence/ZDStompFrameReader.h"

namespace {

constexpr size_t kStreamBytes = 16 * 1024 * 1024;
constexpr size_t kPiece = 16 * 1024;

// Frames of the given size each, as many as fit in kStreamBytes.
std::string stream(size_t frameSize, bool withLength) {
  std::string all;
  for (int index = 0; all.size() + frameSize <= kStreamBytes; ++index) {
    std::string head = "MESSAGE\ndestination:/queue/u42\nmessage-id:" + std::to_string(index) + "\nsubscription:0\n";
    size_t bodySize = frameSize - head.size() - 2;
    if (withLength) {
      bodySize -= std::string("content-length:\n").size() + std::to_string(bodySize).size();
      head += "content-length:" + std::to_string(bodySize) + "\n";
    }
    all += head + "\n" + std::string(bodySize, 'x') + '\0';
  }
  return all;
}

void BM_StompFrameReader(benchmark::State& state) {
  const std::string bytes = stream(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  size_t frames = 0;
  for (auto _ : state) {
    ZDStompFrameReader reader;
    reader.setVersion(ZDStompFraming::Version::V1_2);
    ZDStompFrame frame;
    for (size_t start = 0; start < bytes.size(); start += kPiece) {
      reader.append(reinterpret_cast<const uint8_t*>(bytes.data()) + start, std::min(kPiece, bytes.size() - start));
      while (reader.next(&frame) == ZDStompFrameReader::Result::Frame) {
        benchmark::DoNotOptimize(frame.body.data());
        ++frames;
      }
    }
  }
  benchmark::DoNotOptimize(frames);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_StompFrameReader)
    ->ArgNames({"frame", "length"})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({1024 * 1024, 0})
    ->Args({1024 * 1024, 1})
    ->Unit(benchmark::kMillisecond);

void BM_MemchrScan(benchmark::State& state) {
  const std::string bytes = stream(static_cast<size_t>(state.range(0)), false);
  for (auto _ : state) {
    size_t zeros = 0;
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (const void* found = std::memchr(at, '\0', static_cast<size_t>(end - at))) {
      ++zeros;
      at = static_cast<const char*>(found) + 1;
    }
    benchmark::DoNotOptimize(zeros);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemchrScan)->ArgNames({"frame"})->Arg(1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
