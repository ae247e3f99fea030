// Loads a generated object list of 10,000 definitions (the demonstration level's kinds of objects
// along a long pitch, most with attributes; written by the objlist tool's library at start-up)
// through ObjectList::load with all its checks, against reading the same file's bytes whole through
// the engine file system. Both go through the native driver "fs". Compare as a ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameCore3D/ObjectList.h"
#include "VyrCore/VyrFileSystem.h"
#include "VyrCore/VyriPhoneFileSystemDriver.h"
#include "assettext/AssetSource.h"
#include "objlist/ObjectListWriter.h"

namespace {

constexpr int kDefinitions = 10000;

ObjectListAttribute Attribute(const std::string& name, int32_t value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.int_value = value;
  return attribute;
}

// The generated file, written once per run and removed at exit.
class BenchList {
 public:
  BenchList() {
    path_ = (std::filesystem::temp_directory_path() / ("objlistbench-" + std::to_string(getpid()) + ".bin")).string();
    const char* const models[] = {"blocker.pod", "target.pod", "marker.png", "NoModel"};
    std::vector<ObjectListEntry> entries;
    for (int i = 0; i < kDefinitions; ++i) {
      ObjectListEntry entry;
      entry.type = static_cast<int16_t>(i % 7);
      entry.position = {static_cast<float>(i % 5) - 2.0f, 0.0f, -0.5f * static_cast<float>(i)};
      entry.model = models[i % 4];
      entry.name = "o" + std::to_string(i % 100000);
      if (i % 4 != 3) entry.attributes = {Attribute("team", i % 3), Attribute("points", 50 * (i % 5))};
      entries.push_back(entry);
    }
    std::string bytes;
    std::string error;
    if (!ObjectListWriter::Write(entries, bytes, error) || !AssetSource::WriteFile(path_, bytes, error)) std::abort();
    size_ = bytes.size();
    VyrFileSystem::Initialise();
    if (!VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>())) std::abort();
  }
  ~BenchList() {
    VyrFileSystem::Cleanup();
    std::filesystem::remove(path_);
  }
  std::string Name() const { return "fs:" + path_; }
  std::size_t Size() const { return size_; }

 private:
  std::string path_;
  std::size_t size_ = 0;
};

BenchList& List() {
  static BenchList list;
  return list;
}

void BM_ObjectListLoad(benchmark::State& state) {
  const std::string name = List().Name();
  for (auto _ : state) {
    std::unique_ptr<ObjectList> list = ObjectList::load(name.c_str());
    if (list == nullptr || list->GetNumDefinitions() != kDefinitions) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * List().Size()));
}

void BM_WholeFileThroughFileSystem(benchmark::State& state) {
  const std::string name = List().Name();
  for (auto _ : state) {
    VyrFile* file = VyrFileSystem::OpenFile(name.c_str(), "rb");
    const uint32_t size = VyrFileSystem::GetFileSize(file);
    std::vector<uint8_t> bytes(size);
    if (VyrFileSystem::Read(bytes.data(), 1, size, file) != size) state.SkipWithError("read failed");
    VyrFileSystem::CloseFile(file);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * List().Size()));
}

BENCHMARK(BM_ObjectListLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFileThroughFileSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
