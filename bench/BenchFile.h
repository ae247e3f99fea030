// BenchFile: a generated file written once per run to the temporary folder and reached through the
// engine file system's native driver "fs", removed at exit; and the reference the file benchmarks
// compare with: reading the same file's bytes whole through the engine file system.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/assettext/AssetSource.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"

class BenchFile {
 public:
  // Writes `bytes` as <temp>/<stem>-<pid><extension> and starts the file system with "fs".
  BenchFile(const std::string& stem, const std::string& extension, const std::string& bytes)
      : path_((std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + extension)).string()),
        size_(bytes.size()) {
    std::string error;
    if (!AssetSource::WriteFile(path_, bytes, error)) std::abort();
    VyrFileSystem::Initialise();
    if (!VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>())) std::abort();
  }
  ~BenchFile() {
    VyrFileSystem::Cleanup();
    std::filesystem::remove(path_);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  std::string Name() const { return "fs:" + path_; }
  std::size_t Size() const { return size_; }

 private:
  std::string path_;
  std::size_t size_;
};

// The reference: open, size, read whole, close, per iteration.
inline void ReadWholeFileThroughFileSystem(benchmark::State& state, const BenchFile& file) {
  const std::string name = file.Name();
  for (auto _ : state) {
    VyrFile* opened = VyrFileSystem::OpenFile(name.c_str(), "rb");
    const uint32_t size = VyrFileSystem::GetFileSize(opened);
    std::vector<uint8_t> bytes(size);
    if (VyrFileSystem::Read(bytes.data(), 1, size, opened) != size) state.SkipWithError("read failed");
    VyrFileSystem::CloseFile(opened);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
