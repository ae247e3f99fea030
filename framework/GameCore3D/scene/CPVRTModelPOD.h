// CPVRTModelPOD: a POD scene read from a file, with node animation evaluated at a frame and an
// optional second, blended frame.
//
// Life cycle: CPVRTModelPOD() (empty) -> ReadFromFile (scene read, checked, converted to floats,
// animation cache made, frame 0) -> SetFrame / SetBlendFrame / Get... -> Destroy (empty again).
// ReadFromFile on a failure leaves the scene empty. Main thread only.
//
// The reader trusts nothing in the file: every count, index, offset, length and string is checked
// (see CPVRTModelPODCheck.h) before the scene is kept, and frames are clamped to the tracks, so a
// read scene can be evaluated and drawn without further checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/GameCore3D/scene/SPODScene.h"

class CPVRTModelPOD : public SPODScene {
 public:
  CPVRTModelPOD() = default;
  ~CPVRTModelPOD();
  CPVRTModelPOD(const CPVRTModelPOD&) = delete;
  CPVRTModelPOD& operator=(const CPVRTModelPOD&) = delete;

  // Reads the file `name` through the engine file system. Export options (block 1002) and history
  // (1003) are copied into the buffers when given, cut to their sizes. 0 on success, 1 on failure
  // (the scene is then empty).
  int ReadFromFile(int heap, const char* name, char* export_options = nullptr,
                   std::size_t export_options_size = 0, char* history = nullptr,
                   std::size_t history_size = 0);

  // The animation cache; ReadFromFile makes it.
  bool InitImpl();
  void DestroyImpl();
  // Frame 0, every node's world matrix computed into the frame-0 and the current cache.
  void FlushCache();
  // Frees every array of the scene and the cache.
  void Destroy();

  // Frame f clamped to [0, frames − 1] (0 in a scene without frames); clears the blend.
  void SetFrame(float frame);
  // A second frame mixed in by `weight`; only the first call after SetFrame counts.
  void SetBlendFrame(float frame, float weight);
  float GetFrame() const { return frame_; }

  // Values of a node of this scene at the current frame (and blend).
  void GetTranslation(PVRTVECTOR3f& out, const SPODNode& node) const;
  void GetRotationMatrix(PVRTMATRIXf& out, const SPODNode& node) const;
  void GetScalingMatrix(PVRTMATRIXf& out, const SPODNode& node) const;
  void GetTranslationMatrix(PVRTMATRIXf& out, const SPODNode& node) const;
  // The node's matrix track at the frame, or the identity without one.
  void GetTransformationMatrix(PVRTMATRIXf& out, const SPODNode& node) const;
  // The node's transformation times its parents' up to the root.
  void GetWorldMatrixNoCache(PVRTMATRIXf& out, const SPODNode& node) const;
  // The same through the per-node cache (bypassed while a blend weight is set).
  void GetWorldMatrix(PVRTMATRIXf& out, const SPODNode& node);
  // The transform that moves the mesh node's vertices with the bone from its frame-0 pose.
  void GetBoneWorldMatrix(PVRTMATRIXf& out, const SPODNode& mesh_node, const SPODNode& bone_node);

  // Position, look-at point and up vector of camera `camera` from its node; returns its field of
  // view. An unknown camera gives zeros.
  float GetCamera(PVRTVECTOR3f& from, PVRTVECTOR3f& to, PVRTVECTOR3f& up, unsigned camera);
  // Position of camera `camera` and of its target node (without a target, as GetCamera).
  void GetCameraPos(PVRTVECTOR3f& from, PVRTVECTOR3f& to, unsigned camera);
  float GetCameraFOV(unsigned camera) const;
  // The node of camera `camera`, or −1.
  int CameraNodeIndex(unsigned camera) const;

 private:
  struct FramePosition {
    uint32_t key = 0;       // integer frame
    uint32_t next_key = 0;  // key + 1, or key at the last frame
    float fraction = 0.0f;
  };
  FramePosition PositionOf(float frame) const;
  // `width` floats of track at the frame and blend: interpolated, then mixed with the blend frame.
  void Sample(float* out, const std::vector<float>& track, uint32_t width, bool animated) const;
  void SampleQuaternion(PVRTQUATERNIONf& out, const SPODNode& node) const;
  // Transformation of one node (matrix track, or scaling × rotation × translation).
  void LocalMatrix(PVRTMATRIXf& out, std::size_t node) const;
  const PVRTMATRIXf& CachedWorld(std::size_t node);
  std::size_t IndexOf(const SPODNode& node) const;

  float frame_ = 0.0f;
  FramePosition position_;
  bool blend_set_ = false;
  float blend_frame_ = 0.0f;
  FramePosition blend_position_;
  float blend_weight_ = 0.0f;

  std::vector<float> cache_frame_;
  std::vector<uint8_t> cache_valid_;
  std::vector<PVRTMATRIXf> world_cache_;
  std::vector<PVRTMATRIXf> world_zero_cache_;
};
