// QexPowerVRModelResource: drawing mesh nodes with fixed-function GL ES 1.1 (tint, material
// textures and colours, blend modes, texture animation, skinning, strips and triangle lists).
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>

#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"
#include "framework/GameCore3D/models/QexPowerVRMeshNodes.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

namespace {

// Draws the selected mesh nodes of a loaded scene. Both Render overloads set the scene's frame and
// pass to RenderMeshes, which multiplies in the model's world matrix and calls RenderMesh for each
// node of the draw list. RenderMesh sets up tint, blending, texture and buffers, draws either
// through the matrix palette or with the node's own matrix, and then undoes most of what it set.
// Tint and blending are scoped objects whose destructors restore state. Between these steps the
// code relies on texture unit 0 being active and GL_MODELVIEW being the matrix mode.
bool IsWhite(const VyrColour& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f; }

// Texture unit 1 multiplies what unit 0 produced by the constant tint colour and alpha.
class TintStage {
 public:
  // A tint of exactly white would multiply by one, so unit 1 is left alone then and the destructor
  // has nothing to undo.
  TintStage(unsigned texture, const VyrColour& tint) : active_(!IsWhite(tint)) {
    if (!active_) return;
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    // The combiner below takes no input from this texture, but GL ES 1.1 treats a unit without a
    // complete texture as disabled, and the tint would be lost.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    // Argument 0 is the tint and argument 1 the result of unit 0. A tint red of 0.5 over a red of
    // 0.8 gives 0.4; alpha is multiplied the same way.
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    const GLfloat colour[4] = {tint.r, tint.g, tint.b, tint.a};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    // Back to unit 0, since the material texture and the texture matrix are set afterwards without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0);
  }
  ~TintStage() {
    if (!active_) return;
    glActiveTexture(GL_TEXTURE1);
    // GL_MODULATE is GL's default environment mode, so unit 1 is left in its initial mode and not
    // in the one the caller may have had.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
  }
  TintStage(const TintStage&) = delete;
  TintStage& operator=(const TintStage&) = delete;

 private:
  bool active_;
};

// The blend function of a node's blend mode while it draws; blended nodes leave the depth buffer
// as it was. Opaque nodes keep the caller's state.
class BlendStage {
 public:
  explicit BlendStage(int mode) : mode_(mode) {
    if (mode_ == QexPowerVRMaterialTexture::kOpaque) return;
    // The caller's blending and depth-write state is recorded before anything changes, for the
    // destructor to put back.
    was_enabled_ = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &source_);
    glGetIntegerv(GL_BLEND_DST, &destination_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes_);
    glEnable(GL_BLEND);
    switch (mode_) {
      case QexPowerVRMaterialTexture::kTransparent:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case QexPowerVRMaterialTexture::kAdditive:
        // Adds light without dimming what is behind: a source of 0.8 at alpha 0.5 over 0.3 gives
        // 0.7.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      default:
        // The remaining mode takes the source colour as it is, which suits colours already
        // multiplied by their alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    // Only depth writes are turned off; the depth test stays as the caller set it, so nearer
    // opaque geometry can still hide a blended node.
    glDepthMask(GL_FALSE);
  }
  ~BlendStage() {
    if (mode_ == QexPowerVRMaterialTexture::kOpaque) return;
    glBlendFunc(static_cast<GLenum>(source_), static_cast<GLenum>(destination_));
    // Blending is switched off only if the caller had it off; otherwise the restored function goes
    // on applying.
    if (!was_enabled_) glDisable(GL_BLEND);
    glDepthMask(depth_writes_);
  }
  BlendStage(const BlendStage&) = delete;
  BlendStage& operator=(const BlendStage&) = delete;

 private:
  int mode_;
  GLboolean was_enabled_ = GL_FALSE;
  GLint source_ = GL_ONE;
  GLint destination_ = GL_ZERO;
  GLboolean depth_writes_ = GL_TRUE;
};

}  // namespace

void QexPowerVRModelResource::Render(int mesh_node, const PVRTMat4& world, float frame, const VyrColour& tint,
                                     const TextureMap* textures, int pass_mask, const uint8_t* visibility) {
  if (scene_ == nullptr) return;
  // The frame must be set before drawing, because the node, bone and texture matrices are computed
  // from the scene's current frame.
  scene_->SetFrame(frame);
  RenderMeshes(mesh_node, world, tint, textures, pass_mask, visibility);
}

void QexPowerVRModelResource::Render(int mesh_node, const PVRTMat4& world,
                                     const QexPowerVRAnimation* animations, int count, const VyrColour& tint,
                                     const TextureMap* textures, int pass_mask, const uint8_t* visibility) {
  if (scene_ == nullptr) return;
  QexPowerVRAnimation::SetSceneFrames(*scene_, animations, count);
  RenderMeshes(mesh_node, world, tint, textures, pass_mask, visibility);
}

void QexPowerVRModelResource::RenderMeshes(int mesh_node, const PVRTMat4& world, const VyrColour& tint,
                                           const TextureMap* textures, int pass_mask,
                                           const uint8_t* visibility) {
  if (scene_ == nullptr) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Multiplied onto the caller's view matrix, so the view must already be in GL_MODELVIEW, for
  // instance from BindCamera.
  glMultMatrixf(world.f);
  for (int node :
       QexPowerVRMeshNodes::NodesToDraw(*scene_, drawn_mesh_nodes_, mesh_node, pass_mask, visibility))
    RenderMesh(node, tint, textures);
  // Pops the right stack because RenderMesh returns with GL_MODELVIEW as the matrix mode.
  glPopMatrix();
}

VyrTextureResource* QexPowerVRModelResource::TextureOf(const SPODNode& node,
                                                       const TextureMap* textures) const {
  if (node.nIdxMaterial < 0) return nullptr;
  const SPODMaterial& material = scene_->pMaterial[static_cast<std::size_t>(node.nIdxMaterial)];
  VyrTextureResource* texture = material_textures_[static_cast<std::size_t>(node.nIdxMaterial)];
  // A material without a texture cannot be given one by an override. The early return also keeps
  // its negative texture index away from the lookup below.
  if (texture == nullptr || textures == nullptr) return texture;
  const auto found =
      textures->find(scene_->pTexture[static_cast<std::size_t>(material.nIdxTexDiffuse)].pszName.c_str());
  // An entry with a null pointer counts as no override.
  return found != textures->end() && found->second != nullptr ? found->second : texture;
}

void QexPowerVRModelResource::LoadTextureMatrix(const SPODNode& animation_node) const {
  PVRTMATRIXf scaling, rotation, translation, matrix;
  scene_->GetScalingMatrix(scaling, animation_node);
  scene_->GetRotationMatrix(rotation, animation_node);
  scene_->GetTranslationMatrix(translation, animation_node);
  // Factors within 0.0005 of 1 count as no scaling.
  const bool scaled = scaling.f[0] < 0.9995f || scaling.f[5] < 0.9995f || scaling.f[10] < 0.9995f;
  if (scaled) {
    PVRTMatrixMultiplyF(matrix, scaling, rotation);
  } else {
    matrix = rotation;
  }
  // Translation comes last, so the offset is neither scaled nor rotated.
  PVRTMatrixMultiplyF(matrix, matrix, translation);
  // The texture matrix belongs to the active unit, which is unit 0 here, so the tint unit is
  // unaffected.
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(matrix.f);
  glMatrixMode(GL_MODELVIEW);
}

void QexPowerVRModelResource::RenderMesh(int node_index, const VyrColour& tint, const TextureMap* textures) {
  const SPODNode& node = scene_->pNode[static_cast<std::size_t>(node_index)];
  const SPODMesh& mesh = scene_->pMesh[static_cast<std::size_t>(node.nIdx)];
  const QexPowerVRMeshBuffers& buffers = buffers_[static_cast<std::size_t>(node.nIdx)];
  const TintStage tint_stage(tint_texture_, tint);
  // The two stages last until the method returns and are undone in reverse order, blending first
  // and then the tint.
  const BlendStage blend_stage(QexPowerVRMeshNodes::BlendMode(node));

  VyrTextureResource* texture = TextureOf(node, textures);
  bool texture_animated = false;
  if (texture != nullptr) {
    texture->Bind();
    // TextureOf returns null for a node without a material, so the material index is valid here.
    const int animation = material_animation_nodes_[static_cast<std::size_t>(node.nIdxMaterial)];
    if (animation >= 0) {
      LoadTextureMatrix(scene_->pNode[static_cast<std::size_t>(animation)]);
      texture_animated = true;
    }
  } else {
    // Without this the node would draw with the texture bound for an earlier one.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (node.nIdxMaterial >= 0) {
      const SPODMaterial& material = scene_->pMaterial[static_cast<std::size_t>(node.nIdxMaterial)];
      const GLfloat ambient[4] = {material.pfMatAmbient[0], material.pfMatAmbient[1],
                                  material.pfMatAmbient[2], 1.0f};
      const GLfloat diffuse[4] = {material.pfMatDiffuse[0], material.pfMatDiffuse[1],
                                  material.pfMatDiffuse[2], 1.0f};
      // Material colours take effect only while the caller has lighting enabled. They are not
      // reset afterwards, so an untextured node without a material draws with whichever were set
      // last.
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    }
  }

  buffers.Bind(mesh, extensions_);
  // Batches address triangle lists; a skinned mesh of strips draws as it stands.
  if (PVRTModelPODIsSkinned(mesh) && extensions_.HasMatrixPalette() && mesh.nNumStrips == 0) {
    DrawSkinned(node_index, mesh);
  } else {
    PVRTMATRIXf node_world;
    scene_->GetWorldMatrix(node_world, node);
    // Saved so that the next node starts again from view times model world, without this node's
    // matrix.
    glPushMatrix();
    glMultMatrixf(node_world.f);
    DrawMesh(mesh, 0, mesh.nNumFaces);
    glPopMatrix();
  }

  // When a colour array was enabled, GL leaves the current colour undefined after the draw, so
  // later drawing needs it set again.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  if (texture_animated) {
    glMatrixMode(GL_TEXTURE);
    // A leftover animation matrix would move the texture coordinates of the nodes drawn next.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  }
  buffers.Unbind(extensions_);
}

void QexPowerVRModelResource::DrawSkinned(int node_index, const SPODMesh& mesh) {
  const SPODNode& node = scene_->pNode[static_cast<std::size_t>(node_index)];
  const CPVRTBoneBatches& batches = mesh.sBoneBatches;
  glEnable(GL_MATRIX_PALETTE_OES);
  // In this mode glMultMatrixf acts on the palette matrix selected last, not on the model view.
  glMatrixMode(GL_MATRIX_PALETTE_OES);
  // The palette has a limited number of slots, so the mesh is split into batches and the slots are
  // filled anew for each one.
  for (uint32_t batch = 0; batch < batches.nBatchCnt; ++batch) {
    const int32_t bones = batches.pnBatchBoneCnt[batch];
    for (int32_t k = 0; k < bones; ++k) {
      // Each batch has a row of nBatchBoneMax entries even if it uses fewer. With rows of 9, slot
      // 3 of batch 2 is entry 2 × 9 + 3 = 21.
      const int32_t bone = batches.pnBatches[batch * batches.nBatchBoneMax + static_cast<uint32_t>(k)];
      PVRTMATRIXf bone_world;
      scene_->GetBoneWorldMatrix(bone_world, node, scene_->pNode[static_cast<std::size_t>(bone)]);
      extensions_.current_palette_matrix(static_cast<GLuint>(k));
      // Starts the slot from the current model view, view times model world, so the bone matrix
      // multiplied in next is the only part that differs between slots.
      extensions_.load_palette_from_model_view();
      glMultMatrixf(bone_world.f);
    }
    const uint32_t first = static_cast<uint32_t>(batches.pnBatchOffset[batch]);
    // A batch ends where the next begins, and the last ends with the mesh. Offsets 0 and 40 in a
    // mesh of 100 triangles give draws of 40 and 60.
    const uint32_t end = batch + 1 < batches.nBatchCnt
                             ? static_cast<uint32_t>(batches.pnBatchOffset[batch + 1])
                             : mesh.nNumFaces;
    // Skips an empty batch, and keeps the unsigned subtraction from wrapping.
    if (end > first) DrawMesh(mesh, first, end - first);
  }
  // RenderMesh and the glPopMatrix in RenderMeshes expect the model view mode again.
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_MATRIX_PALETTE_OES);
}

void QexPowerVRModelResource::DrawMesh(const SPODMesh& mesh, uint32_t first_triangle,
                                       uint32_t triangles) const {
  // A mesh without index data draws its vertices in stored order.
  const bool indexed = mesh.nNumFaces > 0 && !mesh.sFaces.pData.empty();
  const auto draw = [&](GLenum mode, uint32_t first_index, uint32_t count) {
    if (indexed) {
      // With an index buffer bound, the pointer argument is a byte offset, and each index takes
      // two bytes: triangle 40 starts at index 120, byte 240.
      glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(first_index) * 2u));
    } else {
      glDrawArrays(mode, static_cast<GLint>(first_index), static_cast<GLsizei>(count));
    }
  };
  // Strips are drawn whole and the triangle range is ignored, which is why RenderMesh sends meshes
  // with strips past the bone batches.
  if (mesh.nNumStrips > 0) {
    uint32_t offset = 0;
    for (uint32_t strip = 0; strip < mesh.nNumStrips; ++strip) {
      // A strip of n triangles has n + 2 vertices, and strips lie end to end. Lengths 4 and 2 give
      // 6 vertices from offset 0 and 4 from offset 6.
      const uint32_t count = mesh.pnStripLength[strip] + 2;
      draw(GL_TRIANGLE_STRIP, offset, count);
      offset += count;
    }
  } else {
    draw(GL_TRIANGLES, first_triangle * 3, triangles * 3);
  }
}
