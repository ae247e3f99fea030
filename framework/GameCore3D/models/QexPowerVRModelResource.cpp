// QexPowerVRModelResource: loading, freeing and cameras (drawing is in
// QexPowerVRModelResource_render.cpp).
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"

#include <GLES/gl.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"
#include "framework/GameCore3D/models/QexPowerVRMeshData.h"
#include "framework/GameCore3D/models/QexPowerVRMeshNodes.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

namespace {

// Loads a POD file into GL buffers, textures and per-mesh boxes, frees them again, and answers
// queries about frames, mesh names, textures and cameras. Allocate runs the steps in a fixed
// order: read the scene, resolve the GL extensions, upload the meshes, then find the textures and
// mark the nodes with their blend modes. The non-null scene pointer is what marks the resource as
// loaded, and FreeAllocated undoes a partial load as well as a full one. Per-mesh and per-material
// arrays run parallel to the scene's own, so an index into one is valid in the other while loaded.
void ClearGLErrors() {
  // glGetError hands back one recorded error at a time, so it is called until none is left; errors
  // from earlier GL work are then not pending when the uploads start.
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Row vector (x, y, z, w) times m.
VyrVector3 Transform(const PVRTMat4& m, const VyrVector3& v, float w) {
  // Elements 12 to 14 hold the translation, and w decides whether it counts. With an identity
  // matrix moved 5 along x, (1, 0, 0) becomes (6, 0, 0) for w 1 and stays (1, 0, 0) for w 0.
  return VyrVector3(v.x * m.f[0] + v.y * m.f[4] + v.z * m.f[8] + w * m.f[12],
                    v.x * m.f[1] + v.y * m.f[5] + v.z * m.f[9] + w * m.f[13],
                    v.x * m.f[2] + v.y * m.f[6] + v.z * m.f[10] + w * m.f[14]);
}

}  // namespace

QexPowerVRModelResource::QexPowerVRModelResource(int heap, const char* name, const VyrString& file_name)
    : VyrResourceBase(heap, name, false),
      file_name_(file_name),
      buffers_(heap),
      boxes_(heap),
      material_textures_(heap),
      material_animation_nodes_(heap),
      textures_(heap) {}

// During destruction the virtual call resolves to this class's own version, so the content has to
// be freed here and not in the base destructor.
QexPowerVRModelResource::~QexPowerVRModelResource() { FreeAllocated(); }

bool QexPowerVRModelResource::Allocate(int heap, bool /*flag*/) {
  if (IsLoaded()) return true;
  ClearGLErrors();
  auto scene = std::make_unique<CPVRTModelPOD>();
  // The file is read into a local object, so after a failed read scene_ is still null and IsLoaded
  // stays false.
  if (scene->ReadFromFile(heap, file_name_.c_str()) != 0) return false;
  scene_ = std::move(scene);
  if (!interleave_) {
    for (SPODMesh& mesh : scene_->pMesh) {
      // Splitting must precede LoadVBOs, which uploads whatever layout the mesh has at that point.
      if (!mesh.pInterleaved.empty()) PVRTModelPODToggleInterleaved(heap, mesh);
    }
  }
  // Resolved before LoadVBOs, because making vertex arrays and the palette warning both depend on
  // it.
  extensions_ = QexPowerVRGLExtensions::Resolve();
  // Either step can fail with some meshes already uploaded; FreeAllocated releases those and
  // clears scene_, so a later Allocate starts afresh.
  if (!LoadVBOs(heap) || !LoadTextures(heap)) {
    FreeAllocated();
    return false;
  }
  drawn_mesh_nodes_ = QexPowerVRMeshNodes::DrawnMeshNodeCount(*scene_);
  scene_->SetFrame(0.0f);
  const unsigned char white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  GLuint tint = 0;
  // Created after the last step that can fail. A texture name of 0 in tint_texture_ means there is
  // none to delete.
  glGenTextures(1, &tint);
  glBindTexture(GL_TEXTURE_2D, tint);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
  tint_texture_ = tint;
  return true;
}

void QexPowerVRModelResource::FreeAllocated() {
  // Runs while extensions_ still holds what was resolved at load, so the reset of extensions_ must
  // stay behind this loop.
  for (QexPowerVRMeshBuffers& buffers : buffers_) buffers.Delete(extensions_);
  buffers_.clear();
  boxes_.clear();
  for (VyrTextureResource* texture : material_textures_) {
    // Each material slot holds its own reference, so a texture shared by two materials is released
    // twice. The pointers in textures_ carry no reference and are simply dropped.
    if (texture != nullptr) texture->RemoveRef();
  }
  material_textures_.clear();
  material_animation_nodes_.clear();
  textures_.clear();
  if (tint_texture_ != 0) {
    const GLuint tint = tint_texture_;
    glDeleteTextures(1, &tint);
    tint_texture_ = 0;
  }
  drawn_mesh_nodes_ = 0;
  scene_.reset();
  extensions_ = QexPowerVRGLExtensions();
}

void QexPowerVRModelResource::Dealloc() { FreeAllocated(); }

bool QexPowerVRModelResource::Realloc() {
  FreeAllocated();
  return Allocate(GetHeap(), false);
}

bool QexPowerVRModelResource::LoadVBOs(int /*heap*/) {
  if (scene_ == nullptr) return false;
  // A scene without meshes, for instance one with cameras alone, loads successfully with no
  // buffers.
  if (scene_->pMesh.empty()) return true;
  if (interleave_ && !QexPowerVRMeshData::CheckInterleaved(*scene_, file_name_.c_str())) return false;
  // Sized up front so that mesh i has its buffers at index i, with default entries for meshes not
  // reached when an upload fails.
  buffers_.assign(scene_->pMesh.size(), QexPowerVRMeshBuffers());
  boxes_.clear();
  bool plain_buffers = false;
  bool skinned = false;
  for (std::size_t i = 0; i < scene_->pMesh.size(); ++i) {
    const SPODMesh& mesh = scene_->pMesh[i];
    if (!buffers_[i].Upload(mesh)) {
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "Unable to upload mesh %d of '%s'", static_cast<int>(i),
                  file_name_.c_str());
      return false;
    }
    buffers_[i].MakeVertexArray(mesh, extensions_);
    skinned = skinned || mesh.sBoneIdx.n > 0;
    // Skinned meshes are left out of this test, so one without a vertex array does not cause the
    // message below.
    plain_buffers = plain_buffers || (mesh.sBoneIdx.n == 0 && buffers_[i].GetVertexArray() == 0);
    // One box is appended per mesh, in mesh order, which is what lets GetBox take a mesh index.
    boxes_.push_back(QexPowerVRMeshData::Box(mesh));
  }
  // Logged when the device offers vertex array objects but some mesh got none; without the
  // extension, drawing from buffers is expected and passes silently.
  if (plain_buffers && extensions_.HasVertexArrayObjects()) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_INFO,
                "'%s': vertex array objects could not be made; drawing from buffers", file_name_.c_str());
  }
  if (skinned && !extensions_.HasMatrixPalette()) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_WARN,
                "'%s': no matrix palette on this device; skinned meshes draw in their bind pose",
                file_name_.c_str());
  }
  return true;
}

bool QexPowerVRModelResource::LoadTextures(int heap) {
  SPODScene& scene = *scene_;
  material_textures_.assign(scene.pMaterial.size(), nullptr);
  // Null and −1 are the values a material keeps when it has no diffuse texture or no animation
  // node.
  material_animation_nodes_.assign(scene.pMaterial.size(), -1);
  std::vector<int> blend_modes(scene.pMaterial.size(), QexPowerVRMaterialTexture::kOpaque);
  for (std::size_t m = 0; m < scene.pMaterial.size(); ++m) {
    const SPODMaterial& material = scene.pMaterial[m];
    // A material without a diffuse texture stays opaque, since its name is not examined for a
    // blend mode.
    if (material.nIdxTexDiffuse >= 0) {
      const QexPowerVRMaterialTexture::Setup setup =
          QexPowerVRMaterialTexture::FromMaterialName(material.pszName.c_str());
      blend_modes[m] = setup.blend_mode;
      const VyrString texture_name(
          scene.pTexture[static_cast<std::size_t>(material.nIdxTexDiffuse)].pszName.c_str());
      VyrTextureResource* texture =
          VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(texture_name.c_str()));
      // A resource of that name that is not a texture also ends up here, because the cast yields
      // null for it.
      if (texture == nullptr) {
        const VyrString path = QexPowerVRMaterialTexture::PathBesideModel(file_name_, texture_name);
        texture = new VyrTextureResourceFile(heap, texture_name.c_str(), VyrFilePath(path.c_str()),
                                             setup.mipmaps, true, false);
      }
      // This is the reference that FreeAllocated gives back for slot m.
      texture->AddRef(false);
      material_textures_[m] = texture;
      textures_[texture_name] = texture;
    }
    if (!material.pszName.empty())
      material_animation_nodes_[m] =
          QexPowerVRMeshNodes::TextureAnimationNode(scene, material.pszName.c_str());
  }
  // Has to follow the loop, as it needs the finished mode of each material; from here on drawing
  // reads the mode from the node flags.
  QexPowerVRMeshNodes::ApplyBlendModes(scene, blend_modes);
  return true;
}

int QexPowerVRModelResource::GetNumFrames() const {
  return scene_ != nullptr ? static_cast<int>(scene_->nNumFrame) : 0;
}

int QexPowerVRModelResource::GetMeshIndex(const VyrString& name) const {
  return scene_ != nullptr ? QexPowerVRMeshNodes::GetMeshIndex(*scene_, drawn_mesh_nodes_, name) : -1;
}

VyrTextureResource* QexPowerVRModelResource::GetTexture(const VyrString& name) const {
  const auto found = textures_.find(name);
  return found != textures_.end() ? found->second : nullptr;
}

bool QexPowerVRModelResource::GetCameraInfo(const PVRTMat4& world, float frame, unsigned camera,
                                            CameraInfo& info) {
  CameraInfo scene_info;
  // The result goes into a local first, so the caller's info is untouched on failure.
  if (scene_ == nullptr || !QexPowerVRCamera::GetCameraInfo(*scene_, frame, camera, scene_info)) return false;
  scene_info.position = Transform(world, scene_info.position, 1.0f);
  scene_info.target = Transform(world, scene_info.target, 1.0f);
  // Up is a direction, so w is 0 and the model's translation does not shift it. Any scale in the
  // world matrix does change its length.
  scene_info.up = Transform(world, scene_info.up, 0.0f);
  info = scene_info;
  return true;
}

bool QexPowerVRModelResource::BindCamera(const PVRTMat4& world, float frame, unsigned camera) {
  CameraInfo info;
  if (!GetCameraInfo(world, frame, camera, info)) return false;
  QexPowerVRCamera::Bind(info);
  return true;
}

bool QexPowerVRModelResource::BindCamera(const PVRTMat4& world, float frame, const VyrString& name) {
  unsigned camera = 0;
  // The order matters: camera holds a usable index only after FindCamera has succeeded.
  return scene_ != nullptr && QexPowerVRCamera::FindCamera(*scene_, name, camera) &&
         BindCamera(world, frame, camera);
}
