// Reads a generated POD scene of about 10 MB (grid meshes with 16-bit indices, animated nodes;
// written by podwrite's library at start-up) through CPVRTModelPOD::ReadFromFile, against reading
// the same file's bytes whole through the engine file system. Both go through the native driver
// "fs"; the reader's figure includes its checks and the animation cache. Compare as a ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodGeometry.h"
#include "bench/BenchFile.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

namespace {

constexpr std::size_t kTargetBytes = 10u << 20;

// The generated scene, grown mesh by mesh until it passes kTargetBytes.
const BenchFile& Scene() {
  static const BenchFile file("podbench", ".pod", [] {
    PodScene scene;
    scene.frames = 60;
    std::string bytes;
    std::string error;
    while (bytes.size() < kTargetBytes) {
      scene.meshes.push_back(PodGeometry::NetGrid(2.0f, 2.0f, 100, 100));
      PodNode node;
      node.name = "grid" + std::to_string(scene.nodes.size());
      node.object = static_cast<int32_t>(scene.meshes.size() - 1);
      for (uint32_t frame = 0; frame < scene.frames; ++frame) {
        node.positions.insert(node.positions.end(), {static_cast<float>(frame), 0.0f, 0.0f});
      }
      scene.nodes.insert(scene.nodes.begin() + scene.mesh_nodes, node);
      ++scene.mesh_nodes;
      if (!PodFileWriter::Write(scene, bytes, error)) std::abort();
    }
    return bytes;
  }());
  return file;
}

void BM_PodReadFromFile(benchmark::State& state) {
  const std::string name = Scene().Name();
  for (auto _ : state) {
    CPVRTModelPOD pod;
    if (pod.ReadFromFile(-1, name.c_str()) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(pod.pNode.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Scene().Size()));
}

void BM_WholeFileThroughFileSystem(benchmark::State& state) { ReadWholeFileThroughFileSystem(state, Scene()); }

BENCHMARK(BM_PodReadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFileThroughFileSystem)->Unit(benchmark::kMillisecond);

}  // namespace
