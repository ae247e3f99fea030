// Loads a generated object list of 10,000 definitions (the demonstration level's kinds of objects
// along a long pitch, most with attributes; written by the objlist tool's library at start-up)
// through ObjectList::load with all its checks, against reading the same file's bytes whole through
// the engine file system. Both go through the native driver "fs". Compare as a ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListWriter.h"
#include "bench/BenchFile.h"
#include "framework/GameCore3D/objects/ObjectList.h"

namespace {

constexpr int kDefinitions = 10000;

ObjectListAttribute Attribute(const std::string& name, int32_t value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.int_value = value;
  return attribute;
}

// The generated list.
const BenchFile& List() {
  static const BenchFile file("objlistbench", ".bin", [] {
    const char* const models[] = {"blocker.pod", "target.pod", "marker.png", "NoModel"};
    std::vector<ObjectListEntry> entries;
    for (int i = 0; i < kDefinitions; ++i) {
      ObjectListEntry entry;
      entry.type = static_cast<int16_t>(i % 7);
      entry.position = {static_cast<float>(i % 5) - 2.0f, 0.0f, -0.5f * static_cast<float>(i)};
      entry.model = models[i % 4];
      entry.name = "o" + std::to_string(i);
      if (i % 4 != 3) entry.attributes = {Attribute("team", i % 3), Attribute("points", 50 * (i % 5))};
      entries.push_back(entry);
    }
    std::string bytes;
    std::string error;
    if (!ObjectListWriter::Write(entries, bytes, error)) std::abort();
    return bytes;
  }());
  return file;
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

void BM_WholeFileThroughFileSystem(benchmark::State& state) { ReadWholeFileThroughFileSystem(state, List()); }

BENCHMARK(BM_ObjectListLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFileThroughFileSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
