// Reads a generated POD scene of about 10 MB (grid meshes with 16-bit indices, animated nodes;
// written by podwrite's library at start-up) through CPVRTModelPOD::ReadFromFile, against reading
// the same file's bytes whole through the engine file system. Both go through the native driver
// "fs"; the reader's figure includes its checks and the animation cache. Compare as a ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameCore3D/CPVRTModelPOD.h"
#include "VyrCore/VyrFileSystem.h"
#include "VyrCore/VyriPhoneFileSystemDriver.h"
#include "assettext/AssetSource.h"
#include "podwrite/PodFileWriter.h"
#include "podwrite/PodGeometry.h"

namespace {

constexpr std::size_t kTargetBytes = 10u << 20;

// The generated file, written once per run and removed at exit.
class BenchScene {
 public:
  BenchScene() {
    path_ =
        (std::filesystem::temp_directory_path() / ("podbench-" + std::to_string(getpid()) + ".pod")).string();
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
      if (!PodFileWriter::Write(scene, bytes, error) || !AssetSource::WriteFile(path_, bytes, error))
        std::abort();
    }
    size_ = bytes.size();
    VyrFileSystem::Initialise();
    if (!VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>())) std::abort();
  }
  ~BenchScene() {
    VyrFileSystem::Cleanup();
    std::filesystem::remove(path_);
  }
  std::string Name() const { return "fs:" + path_; }
  std::size_t Size() const { return size_; }

 private:
  std::string path_;
  std::size_t size_ = 0;
};

BenchScene& Scene() {
  static BenchScene scene;
  return scene;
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

void BM_WholeFileThroughFileSystem(benchmark::State& state) {
  const std::string name = Scene().Name();
  for (auto _ : state) {
    VyrFile* file = VyrFileSystem::OpenFile(name.c_str(), "rb");
    const uint32_t size = VyrFileSystem::GetFileSize(file);
    std::vector<char> bytes(size + 1u);
    if (VyrFileSystem::Read(bytes.data(), size, 1, file) != 1) state.SkipWithError("read failed");
    VyrFileSystem::CloseFile(file);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Scene().Size()));
}

BENCHMARK(BM_PodReadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFileThroughFileSystem)->Unit(benchmark::kMillisecond);

}  // namespace
