// Fuzzes the POD scene reader: the input is a whole POD file, served from memory by the one-file
// driver "mem", read with CPVRTModelPOD::ReadFromFile. A scene that reads is then used the way the
// model resource uses it (every node's world matrix at a few frames, blended, cameras, bone
// matrices, de-interleaving and back), so a check the reader misses shows up as a memory error.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"
#include "fuzz/FuzzInputDriver.h"

namespace {

FuzzInputDriver& Input() {
  static FuzzInputDriver* const driver = [] {
    VyrFileSystem::Initialise();
    auto owned = std::make_unique<FuzzInputDriver>("scene.pod");
    FuzzInputDriver* raw = owned.get();
    if (!VyrFileSystem::AddDriver("mem", std::move(owned))) std::abort();
    return raw;
  }();
  return *driver;
}

void Evaluate(CPVRTModelPOD& scene) {
  PVRTMATRIXf matrix;
  PVRTVECTOR3f from, to, up;
  const float frames[] = {0.0f, 0.5f, static_cast<float>(scene.nNumFrame), -3.0f, 1e9f};
  for (float frame : frames) {
    scene.SetFrame(frame);
    scene.SetBlendFrame(frame + 1.5f, 0.5f);
    for (const SPODNode& node : scene.pNode) scene.GetWorldMatrix(matrix, node);
    scene.SetFrame(frame);
    for (const SPODNode& node : scene.pNode) scene.GetWorldMatrix(matrix, node);
    for (unsigned camera = 0; camera <= scene.nNumCamera; ++camera) {
      scene.GetCamera(from, to, up, camera);
      scene.GetCameraPos(from, to, camera);
    }
  }
  for (uint32_t i = 0; i < scene.nNumMeshNode; ++i) {
    const SPODMesh& mesh = scene.pMesh[static_cast<std::size_t>(scene.pNode[i].nIdx)];
    const CPVRTBoneBatches& batches = mesh.sBoneBatches;
    for (uint32_t batch = 0; batch < batches.nBatchCnt; ++batch) {
      for (int32_t bone = 0; bone < batches.pnBatchBoneCnt[batch]; ++bone) {
        const int32_t node = batches.pnBatches[batch * batches.nBatchBoneMax + static_cast<uint32_t>(bone)];
        scene.GetBoneWorldMatrix(matrix, scene.pNode[i], scene.pNode[static_cast<std::size_t>(node)]);
      }
    }
  }
  for (SPODMesh& mesh : scene.pMesh) {
    PVRTModelPODToggleInterleaved(-1, mesh);
    PVRTModelPODToggleInterleaved(-1, mesh);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input().SetBytes(data, size);
  CPVRTModelPOD scene;
  if (scene.ReadFromFile(-1, "mem:scene.pod") == 0) {
    Evaluate(scene);
  } else if (scene.nNumNode != 0 || !scene.pNode.empty() || !scene.pMesh.empty()) {
    std::abort();  // a failed read keeps nothing
  }
  return 0;
}
