// Reads every entry of a pack of about 50 MiB of mixed deflated data (text, float arrays, noise;
// written at start-up by tests/fixtures/make_test_packs.py) through VyrStreamingPackFileDriver,
// against inflating the same entries with zlib directly: each compressed entry read from the pack
// with pread, then one raw inflate into the destination. Both count wall time (the driver works on
// its own threads) and uncompressed bytes; compare the two rates as a ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "VyrCore/VyrFileSystem.h"
#include "VyrCore/VyrStreamingPackFileDriver.h"
#include "VyrCore/VyriPhoneFileSystemDriver.h"

namespace {

constexpr int kPackMebibytes = 50;

struct ManifestEntry {
  std::string name;
  off_t data_offset = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
};

// The generated pack and what its entries hold, made once per run; removed at exit.
class BenchPack {
 public:
  BenchPack() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyrpackbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    directory_ = pattern;
    const std::string command = "/usr/bin/python3 " BENCH_SOURCE_DIR
                                "/tests/fixtures/make_test_packs.py bench '" +
                                directory_.string() + "' " + std::to_string(kPackMebibytes);
    if (std::system(command.c_str()) != 0) std::abort();
    std::ifstream manifest(directory_ / "bench.manifest");
    ManifestEntry entry;
    long long offset = 0;
    while (manifest >> entry.name >> offset >> entry.compressed_size >> entry.uncompressed_size) {
      entry.data_offset = static_cast<off_t>(offset);
      largest_ = std::max(largest_, entry.uncompressed_size);
      total_bytes_ += entry.uncompressed_size;
      entries_.push_back(entry);
    }
  }
  ~BenchPack() { std::filesystem::remove_all(directory_); }

  std::string PackPath() const { return (directory_ / "bench.pak").string(); }
  const std::vector<ManifestEntry>& Entries() const { return entries_; }
  uint32_t Largest() const { return largest_; }
  int64_t TotalBytes() const { return total_bytes_; }

 private:
  std::filesystem::path directory_;
  std::vector<ManifestEntry> entries_;
  uint32_t largest_ = 0;
  int64_t total_bytes_ = 0;
};

const BenchPack& Pack() {
  static const BenchPack pack;
  return pack;
}

void BM_PackDriverReadAllEntries(benchmark::State& state) {
  const BenchPack& pack = Pack();
  VyrFileSystem::Initialise();
  VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>());
  {
    // Closes the pack through "fs" before the file system's clean-up deletes that driver.
    VyrStreamingPackFileDriver driver(("fs:" + pack.PackPath()).c_str(), -1, true);
    std::vector<char> destination(pack.Largest());
    for (auto _ : state) {
      for (const ManifestEntry& entry : pack.Entries()) {
        void* handle = driver.OpenFile(entry.name.c_str(), "rb");
        if (handle == nullptr ||
            driver.Read(destination.data(), 1, entry.uncompressed_size, handle) != entry.uncompressed_size) {
          state.SkipWithError("an entry did not read whole");
        }
        if (handle != nullptr) driver.CloseFile(handle);
        benchmark::DoNotOptimize(destination.data());
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * pack.TotalBytes());
  VyrFileSystem::Cleanup();
}
BENCHMARK(BM_PackDriverReadAllEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZlibInflateAllEntries(benchmark::State& state) {
  const BenchPack& pack = Pack();
  const int descriptor = open(pack.PackPath().c_str(), O_RDONLY);
  std::vector<unsigned char> compressed;
  std::vector<unsigned char> destination(pack.Largest());
  for (auto _ : state) {
    for (const ManifestEntry& entry : pack.Entries()) {
      compressed.resize(entry.compressed_size);
      z_stream stream{};
      if (pread(descriptor, compressed.data(), entry.compressed_size, entry.data_offset) !=
              static_cast<ssize_t>(entry.compressed_size) ||
          inflateInit2(&stream, -15) != Z_OK) {
        state.SkipWithError("an entry could not be read");
        break;
      }
      stream.next_in = compressed.data();
      stream.avail_in = entry.compressed_size;
      stream.next_out = destination.data();
      stream.avail_out = entry.uncompressed_size;
      if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("an entry did not inflate whole");
      inflateEnd(&stream);
      benchmark::DoNotOptimize(destination.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * pack.TotalBytes());
  close(descriptor);
}
BENCHMARK(BM_ZlibInflateAllEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
