// Reads every entry of two packs written at start-up by tests/fixtures/make_test_packs.py through
// VyrStreamingPackFileDriver (open, read whole, close), against inflating the same entries with
// zlib directly: each compressed entry read from the pack with pread, then one raw inflate into
// the destination and its CRC-32 checked (the driver checks it too). "small" holds 300 entries of 100 bytes
// to 16 KiB (the start-up's many small files: compare the times), "large" about 50 MiB of entries of 128 KiB
// to 2 MiB (compare the rates). Both count wall time (the driver works on its own threads) and uncompressed
// bytes.
//
// Every iteration reads each entry into its own place in one buffer; with the timer paused, each
// entry's bytes are then checked against the CRC-32 that Python's zlib recorded in the manifest.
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

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"

namespace {

constexpr int kLargePackMebibytes = 50;

struct ManifestEntry {
  std::string name;
  off_t data_offset = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint32_t crc = 0;
  std::size_t destination_offset = 0;  // where its bytes go in the destination buffer
};

// One generated pack and what its entries hold.
struct BenchPack {
  std::string path;
  std::vector<ManifestEntry> entries;
  std::size_t total_bytes = 0;
  uint32_t largest_compressed = 0;
};

// The generated packs, made once per run; removed at exit.
class BenchPacks {
 public:
  BenchPacks() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyrpackbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    directory_ = pattern;
    const std::string command = "/usr/bin/python3 " BENCH_SOURCE_DIR
                                "/tests/fixtures/make_test_packs.py bench '" +
                                directory_.string() + "' " + std::to_string(kLargePackMebibytes);
    if (std::system(command.c_str()) != 0) std::abort();
    small_ = Load("small");
    large_ = Load("large");
  }
  ~BenchPacks() { std::filesystem::remove_all(directory_); }

  const BenchPack& Get(const std::string& name) const { return name == "small" ? small_ : large_; }

 private:
  BenchPack Load(const std::string& name) const {
    BenchPack pack;
    pack.path = (directory_ / (name + ".pak")).string();
    std::ifstream manifest(directory_ / (name + ".manifest"));
    ManifestEntry entry;
    long long offset = 0;
    while (manifest >> entry.name >> offset >> entry.compressed_size >> entry.uncompressed_size >>
           entry.crc) {
      entry.data_offset = static_cast<off_t>(offset);
      entry.destination_offset = pack.total_bytes;
      pack.total_bytes += entry.uncompressed_size;
      pack.largest_compressed = std::max(pack.largest_compressed, entry.compressed_size);
      pack.entries.push_back(entry);
    }
    if (pack.entries.empty()) std::abort();
    return pack;
  }

  std::filesystem::path directory_;
  BenchPack small_;
  BenchPack large_;
};

const BenchPack& Pack(const std::string& name) {
  static const BenchPacks packs;
  return packs.Get(name);
}

// Checks every entry's bytes in `destination` with the timer stopped; false when one differs.
bool CheckBytes(benchmark::State& state, const BenchPack& pack,
                const std::vector<unsigned char>& destination) {
  state.PauseTiming();
  bool all_match = true;
  for (const ManifestEntry& entry : pack.entries) {
    const uLong crc = crc32(0, destination.data() + entry.destination_offset, entry.uncompressed_size);
    if (crc != entry.crc) all_match = false;
  }
  state.ResumeTiming();
  if (!all_match) state.SkipWithError("an entry's bytes differ from the manifest's CRC-32");
  return all_match;
}

void BM_PackDriverReadAllEntries(benchmark::State& state, const std::string& pack_name) {
  const BenchPack& pack = Pack(pack_name);
  VyrFileSystem::Initialise();
  VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>());
  {
    // Closes the pack through "fs" before the file system's clean-up deletes that driver.
    VyrStreamingPackFileDriver driver(("fs:" + pack.path).c_str(), -1, true);
    std::vector<unsigned char> destination(pack.total_bytes);
    for (auto _ : state) {
      for (const ManifestEntry& entry : pack.entries) {
        void* handle = driver.OpenFile(entry.name.c_str(), "rb");
        if (handle == nullptr || driver.Read(destination.data() + entry.destination_offset, 1,
                                             entry.uncompressed_size, handle) != entry.uncompressed_size) {
          state.SkipWithError("an entry did not read whole");
        }
        if (handle != nullptr) driver.CloseFile(handle);
      }
      benchmark::DoNotOptimize(destination.data());
      if (!CheckBytes(state, pack, destination)) break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.total_bytes));
  VyrFileSystem::Cleanup();
}
BENCHMARK_CAPTURE(BM_PackDriverReadAllEntries, small, std::string("small"))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PackDriverReadAllEntries, large, std::string("large"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ZlibInflateAllEntries(benchmark::State& state, const std::string& pack_name) {
  const BenchPack& pack = Pack(pack_name);
  const int descriptor = open(pack.path.c_str(), O_RDONLY);
  std::vector<unsigned char> compressed(pack.largest_compressed);
  std::vector<unsigned char> destination(pack.total_bytes);
  for (auto _ : state) {
    for (const ManifestEntry& entry : pack.entries) {
      z_stream stream{};
      if (pread(descriptor, compressed.data(), entry.compressed_size, entry.data_offset) !=
              static_cast<ssize_t>(entry.compressed_size) ||
          inflateInit2(&stream, -15) != Z_OK) {
        state.SkipWithError("an entry could not be read");
        break;
      }
      stream.next_in = compressed.data();
      stream.avail_in = entry.compressed_size;
      stream.next_out = destination.data() + entry.destination_offset;
      stream.avail_out = entry.uncompressed_size;
      if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("an entry did not inflate whole");
      inflateEnd(&stream);
      // The driver checks each entry's CRC-32 as it reads: so does the reference.
      if (crc32(0, destination.data() + entry.destination_offset, entry.uncompressed_size) != entry.crc)
        state.SkipWithError("an entry's bytes differ from its CRC-32");
    }
    benchmark::DoNotOptimize(destination.data());
    if (!CheckBytes(state, pack, destination)) break;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack.total_bytes));
  close(descriptor);
}
BENCHMARK_CAPTURE(BM_ZlibInflateAllEntries, small, std::string("small"))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ZlibInflateAllEntries, large, std::string("large"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
