// CPVRTModelPOD: frames, node evaluation and the world-matrix cache (the file grammar is in
// CPVRTModelPOD_read.cpp). World matrices are always built from the root down, so the cached and
// the uncached paths multiply in the same order and agree to the bit.
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

#include <algorithm>
#include <cmath>

CPVRTModelPOD::~CPVRTModelPOD() { Destroy(); }

// Gives each node one entry in every cache, so pNode must be filled before this runs. FlushCache
// then computes the matrices.
bool CPVRTModelPOD::InitImpl() {
  const std::size_t nodes = pNode.size();
  cache_frame_.assign(nodes, 0.0f);
  cache_valid_.assign(nodes, 0);
  world_cache_.assign(nodes, PVRTMATRIXf{});
  world_zero_cache_.assign(nodes, PVRTMATRIXf{});
  FlushCache();
  return true;
}

void CPVRTModelPOD::DestroyImpl() {
  cache_frame_.clear();
  cache_valid_.clear();
  world_cache_.clear();
  world_zero_cache_.clear();
}

// Recomputes all world matrices from the present node data and keeps a copy for frame 0. It leaves
// the model at frame 0 with blending off, so a caller must set its frame again.
void CPVRTModelPOD::FlushCache() {
  SetFrame(0.0f);
  std::fill(cache_valid_.begin(), cache_valid_.end(), 0);
  for (std::size_t node = 0; node < world_cache_.size(); ++node) CachedWorld(node);
  world_zero_cache_ = world_cache_;
  std::fill(cache_frame_.begin(), cache_frame_.end(), 0.0f);
}

void CPVRTModelPOD::Destroy() {
  DestroyImpl();
  // Assigning an empty scene to the base part drops the nodes, tracks and counts in one step.
  static_cast<SPODScene&>(*this) = SPODScene();
  frame_ = 0.0f;
  position_ = FramePosition();
  blend_set_ = false;
  blend_weight_ = 0.0f;
}

CPVRTModelPOD::FramePosition CPVRTModelPOD::PositionOf(float frame) const {
  FramePosition position;
  // Written as a negated test so that NaN also gets the default position.
  if (nNumFrame == 0 || !(frame > 0.0f)) return position;
  // In double: the last frame of a long timeline does not fit a float's integers exactly.
  const double last = static_cast<double>(nNumFrame) - 1.0;
  // With 10 frames, 3.25 gives key 3, fraction 0.25 and next key 4. A frame of 20 is held at 9,
  // where the next key is 9 too, so sampling never reads past the track.
  const double clamped = std::min(static_cast<double>(frame), last);
  position.key = static_cast<uint32_t>(clamped);
  position.fraction = static_cast<float>(clamped - position.key);
  position.next_key = position.key + 1 < nNumFrame ? position.key + 1 : position.key;
  return position;
}

void CPVRTModelPOD::SetFrame(float frame) {
  position_ = PositionOf(frame);
  // Rebuilt from the clamped position because the cache compares this number: with 10 frames,
  // requests for 9 and 20 both become 9 and share their matrices.
  frame_ = static_cast<float>(position_.key) + position_.fraction;
  blend_set_ = false;
  blend_weight_ = 0.0f;
}

void CPVRTModelPOD::SetBlendFrame(float frame, float weight) {
  // The first blend after a SetFrame holds; further calls are ignored until SetFrame clears it.
  // SetFrame must therefore come before SetBlendFrame.
  if (blend_set_) return;
  blend_set_ = true;
  blend_position_ = PositionOf(frame);
  blend_frame_ = static_cast<float>(blend_position_.key) + blend_position_.fraction;
  blend_weight_ = weight;
}

// A track stores width floats per frame, one frame after another; a track that is not animated is
// read only at its first entry. Animated values are interpolated between two keys, then moved
// towards the blend frame's value: keys 2 and 6 at fraction 0.25 give 3, and a blend value of 7 at
// weight 0.5 makes it 5.
void CPVRTModelPOD::Sample(float* out, const std::vector<float>& track, uint32_t width, bool animated) const {
  if (!animated) {
    for (uint32_t i = 0; i < width; ++i) out[i] = track[i];
    return;
  }
  const auto at = [&](const FramePosition& position, uint32_t i) {
    const float a = track[position.key * width + i];
    const float b = track[position.next_key * width + i];
    return a + position.fraction * (b - a);
  };
  for (uint32_t i = 0; i < width; ++i) {
    out[i] = at(position_, i);
    if (blend_weight_ != 0.0f) out[i] += blend_weight_ * (at(blend_position_, i) - out[i]);
  }
}

void CPVRTModelPOD::SampleQuaternion(PVRTQUATERNIONf& out, const SPODNode& node) const {
  const std::vector<float>& track = node.pfAnimRotation;
  const auto key = [&](uint32_t frame) {
    const float* q = &track[frame * 4];
    return PVRTQUATERNIONf{q[0], q[1], q[2], q[3]};
  };
  if ((node.nAnimFlags & ePODHasRotationAni) == 0) {
    out = key(0);
    return;
  }
  // Each frame position is first interpolated between its own two keys; only the two resulting
  // rotations are blended with each other.
  PVRTMatrixQuaternionSlerpF(out, key(position_.key), key(position_.next_key), position_.fraction);
  if (blend_weight_ != 0.0f) {
    PVRTQUATERNIONf second;
    PVRTMatrixQuaternionSlerpF(second, key(blend_position_.key), key(blend_position_.next_key),
                               blend_position_.fraction);
    PVRTMatrixQuaternionSlerpF(out, out, second, blend_weight_);
  }
}

void CPVRTModelPOD::GetTranslation(PVRTVECTOR3f& out, const SPODNode& node) const {
  if (node.pfAnimPosition.empty()) {
    out = {0.0f, 0.0f, 0.0f};
    return;
  }
  float value[3];
  Sample(value, node.pfAnimPosition, 3, (node.nAnimFlags & ePODHasPositionAni) != 0);
  out = {value[0], value[1], value[2]};
}

void CPVRTModelPOD::GetRotationMatrix(PVRTMATRIXf& out, const SPODNode& node) const {
  if (node.pfAnimRotation.empty()) {
    PVRTMatrixIdentityF(out);
    return;
  }
  PVRTQUATERNIONf rotation;
  SampleQuaternion(rotation, node);
  PVRTMatrixRotationQuaternionF(out, rotation);
}

void CPVRTModelPOD::GetScalingMatrix(PVRTMATRIXf& out, const SPODNode& node) const {
  if (node.pfAnimScale.empty()) {
    PVRTMatrixIdentityF(out);
    return;
  }
  // A scale key is seven floats wide and Sample writes them all, though only the first three go
  // into the matrix.
  float scale[7];
  Sample(scale, node.pfAnimScale, 7, (node.nAnimFlags & ePODHasScaleAni) != 0);
  PVRTMatrixScalingF(out, scale[0], scale[1], scale[2]);
}

void CPVRTModelPOD::GetTranslationMatrix(PVRTMATRIXf& out, const SPODNode& node) const {
  PVRTVECTOR3f translation;
  GetTranslation(translation, node);
  PVRTMatrixTranslationF(out, translation.x, translation.y, translation.z);
}

void CPVRTModelPOD::GetTransformationMatrix(PVRTMATRIXf& out, const SPODNode& node) const {
  if ((node.nAnimFlags & ePODHasMatrixAni) == 0) {
    PVRTMatrixIdentityF(out);
    return;
  }
  Sample(out.f, node.pfAnimMatrix, 16, true);
}

void CPVRTModelPOD::LocalMatrix(PVRTMATRIXf& out, std::size_t index) const {
  const SPODNode& node = pNode[index];
  // A node with matrix animation takes its whole local transform from that track; its scale,
  // rotation and position tracks are not read.
  if ((node.nAnimFlags & ePODHasMatrixAni) != 0) {
    GetTransformationMatrix(out, node);
    return;
  }
  PVRTMATRIXf rotation;
  PVRTMATRIXf translation;
  GetScalingMatrix(out, node);
  GetRotationMatrix(rotation, node);
  GetTranslationMatrix(translation, node);
  // Scale applies first, then rotation, then translation, so neither of the first two moves the
  // node's origin.
  PVRTMatrixMultiplyF(out, out, rotation);
  PVRTMatrixMultiplyF(out, out, translation);
}

std::size_t CPVRTModelPOD::IndexOf(const SPODNode& node) const {
  // Works only for a reference to an element of pNode itself; a copied node would give a
  // meaningless index.
  return static_cast<std::size_t>(&node - pNode.data());
}

void CPVRTModelPOD::GetWorldMatrixNoCache(PVRTMATRIXf& out, const SPODNode& node) const {
  // The chain from the node to its root; the reader made sure it ends within the node count.
  std::vector<std::size_t> chain;
  for (auto index = static_cast<int32_t>(IndexOf(node)); index != -1; index = pNode[index].nIdxParent) {
    chain.push_back(static_cast<std::size_t>(index));
  }
  PVRTMatrixIdentityF(out);
  PVRTMATRIXf local;
  // The chain was gathered from node to root, so it is walked backwards. Each local matrix goes on
  // the left of its parent's world matrix.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    LocalMatrix(local, *it);
    PVRTMatrixMultiplyF(out, local, out);
  }
}

// Climbs from the node until it meets an ancestor already computed for frame_, then works back
// down and stores each result. If A is the parent of B, B the parent of C, and A is current,
// asking for C computes B and C only, and B's other children can then reuse B. Blending must be
// off, as the cache is marked with the frame alone.
const PVRTMATRIXf& CPVRTModelPOD::CachedWorld(std::size_t node) {
  const auto current = [&](std::size_t index) {
    return cache_valid_[index] != 0 && cache_frame_[index] == frame_;
  };
  std::vector<std::size_t> chain;
  int32_t index = static_cast<int32_t>(node);
  while (index != -1 && !current(static_cast<std::size_t>(index))) {
    chain.push_back(static_cast<std::size_t>(index));
    index = pNode[static_cast<std::size_t>(index)].nIdxParent;
  }
  PVRTMATRIXf world;
  if (index == -1) {
    PVRTMatrixIdentityF(world);
  } else {
    world = world_cache_[static_cast<std::size_t>(index)];
  }
  PVRTMATRIXf local;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    LocalMatrix(local, *it);
    PVRTMatrixMultiplyF(world, local, world);
    world_cache_[*it] = world;
    cache_frame_[*it] = frame_;
    cache_valid_[*it] = 1;
  }
  return world_cache_[node];
}

void CPVRTModelPOD::GetWorldMatrix(PVRTMATRIXf& out, const SPODNode& node) {
  const std::size_t index = IndexOf(node);
  // A blended matrix depends on more than frame_, so it may neither come from the cache nor enter
  // it. The index test covers a model whose caches have not been built.
  if (blend_weight_ != 0.0f || index >= world_cache_.size()) {
    GetWorldMatrixNoCache(out, node);
  } else if (frame_ == 0.0f) {
    // Frame 0 has its own table, so the detour to frame 0 in GetBoneWorldMatrix leaves the entries
    // of the current frame in place.
    out = world_zero_cache_[index];
  } else {
    out = CachedWorld(index);
  }
}

// Builds the mesh's world matrix at frame 0, times the inverse of the bone's at frame 0, times the
// bone's at the current frame. The result carries mesh vertices to where the bone has taken them
// in the world.
void CPVRTModelPOD::GetBoneWorldMatrix(PVRTMATRIXf& out, const SPODNode& mesh_node,
                                       const SPODNode& bone_node) {
  // Saved because SetFrame below overwrites the frame and clears the blend.
  const float frame = frame_;
  const bool blend_set = blend_set_;
  const float blend_frame = blend_frame_;
  const float blend_weight = blend_weight_;
  SetFrame(0.0f);
  PVRTMATRIXf mesh_world;
  PVRTMATRIXf bone_inverse;
  GetWorldMatrix(mesh_world, mesh_node);
  GetWorldMatrix(bone_inverse, bone_node);
  PVRTMatrixInverseF(bone_inverse, bone_inverse);
  PVRTMatrixMultiplyF(out, mesh_world, bone_inverse);
  SetFrame(frame);
  // Must follow SetFrame, which would clear it, and runs only if a blend was set, since the call
  // would otherwise block a later one.
  if (blend_set) SetBlendFrame(blend_frame, blend_weight);
  PVRTMATRIXf bone_world;
  GetWorldMatrix(bone_world, bone_node);
  PVRTMatrixMultiplyF(out, out, bone_world);
}

int CPVRTModelPOD::CameraNodeIndex(unsigned camera) const {
  if (camera >= nNumCamera) return -1;
  // Nodes are ordered meshes, lights, cameras: with 5 meshes and 2 lights, camera 1 is node 8.
  return static_cast<int>(nNumMeshNode + nNumLight + camera);
}

float CPVRTModelPOD::GetCamera(PVRTVECTOR3f& from, PVRTVECTOR3f& to, PVRTVECTOR3f& up, unsigned camera) {
  const int node = CameraNodeIndex(camera);
  if (node < 0) {
    from = to = up = {0.0f, 0.0f, 0.0f};
    return 0.0f;
  }
  PVRTMATRIXf world;
  GetWorldMatrix(world, pNode[static_cast<std::size_t>(node)]);
  // Elements 12 to 14 hold the position. The camera looks along its negative Y axis (4 to 6), and
  // its up direction is the negative Z axis (8 to 10).
  from = {world.f[12], world.f[13], world.f[14]};
  to = {from.x - world.f[4], from.y - world.f[5], from.z - world.f[6]};
  up = {-world.f[8], -world.f[9], -world.f[10]};
  return GetCameraFOV(camera);
}

void CPVRTModelPOD::GetCameraPos(PVRTVECTOR3f& from, PVRTVECTOR3f& to, unsigned camera) {
  const int node = CameraNodeIndex(camera);
  // The node test comes first so that pCamera is not indexed with a camera out of range; GetCamera
  // then returns zero vectors for it.
  const int32_t target = node < 0 ? -1 : pCamera[camera].nIdxTarget;
  if (target < 0) {
    PVRTVECTOR3f up;
    GetCamera(from, to, up, camera);
    return;
  }
  PVRTMATRIXf world;
  GetWorldMatrix(world, pNode[static_cast<std::size_t>(node)]);
  from = {world.f[12], world.f[13], world.f[14]};
  GetWorldMatrix(world, pNode[static_cast<std::size_t>(target)]);
  to = {world.f[12], world.f[13], world.f[14]};
}

float CPVRTModelPOD::GetCameraFOV(unsigned camera) const {
  if (camera >= nNumCamera) return 0.0f;
  const SPODCamera& record = pCamera[camera];
  if (record.pfAnimFOV.empty()) return record.fFOV;
  float fov = 0.0f;
  // One float per frame, so the angle follows both the current frame and the blend.
  Sample(&fov, record.pfAnimFOV, 1, true);
  return fov;
}
