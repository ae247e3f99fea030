// JovImage: texture reference, quad vertices, colour and drawing.
#include "framework/IPhoneApp/ui/JovImage.h"

#include <algorithm>
#include <utility>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

JovImage::JovImage(const VyrString& texture_name) {
  // The six vertices must exist before the calls below, because UpdateRenderableVertices writes to
  // indices 0 to 5 without checking the size.
  renderable_.vertices.resize(6);
  // The class is named outright because a constructor does not dispatch to a further derived
  // class.
  JovImage::SetColour(VyrColour(1.0f, 1.0f, 1.0f, 1.0f), false);
  SetTexture(texture_name, 1.0f, 1.0f);
}

JovImage::~JovImage() {
  if (texture_ != nullptr) texture_->RemoveRef();
}

void JovImage::SetTexture(const VyrString& name, float u_max, float v_max) {
  if (texture_ != nullptr) texture_->RemoveRef();
  texture_ = VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(name.c_str()));
  if (texture_ != nullptr) texture_->AddRef(false);
  reported_unloaded_ = false;
  // Corners 0 and 1 are the bottom edge and get `v_max`, while 2 and 3 are the top edge and get 0,
  // so v runs down the image although the interface's y runs up.
  corners_[0].u = 0.0f, corners_[0].v = v_max;
  corners_[1].u = u_max, corners_[1].v = v_max;
  corners_[2].u = 0.0f, corners_[2].v = 0.0f;
  corners_[3].u = u_max, corners_[3].v = 0.0f;
  VyrVector3 size;
  // A 128-pixel texture with a relative DPI of 2 becomes 64 points wide. A missing texture, or a
  // DPI of 0 that could not be divided by, leaves the size at zero.
  if (texture_ != nullptr && texture_->GetRelativeDPI() > 0.0f) {
    size = VyrVector3(static_cast<float>(texture_->GetWidth()) / texture_->GetRelativeDPI(),
                      static_cast<float>(texture_->GetHeight()) / texture_->GetRelativeDPI(), 0.0f);
  }
  SetDimensions(size);
  UpdateRenderableVertices();
}

void JovImage::SetColour(const VyrColour& colour, bool recursive) {
  // The base call comes first and hands children the colour as given; a child image then does its
  // own clamping.
  JovObject::SetColour(colour, recursive);
  const VyrColour clamped(std::min(colour.r, 1.0f), std::min(colour.g, 1.0f), std::min(colour.b, 1.0f),
                          std::min(colour.a, 1.0f));
  StoreColour(clamped);
  const float components[4] = {clamped.r, clamped.g, clamped.b, clamped.a};
  for (Corner& corner : corners_) {
    for (int c = 0; c < 4; ++c) {
      // The conversion truncates, so 0.5 gives 127 and 1.0 gives 255. Negative components become 0
      // here, whereas the float vertices below keep them.
      corner.colour[c] = static_cast<uint8_t>(std::max(0, static_cast<int>(components[c] * 255.0f)));
    }
  }
  for (JovVertex& vertex : renderable_.vertices) {
    vertex.r = clamped.r;
    vertex.g = clamped.g;
    vertex.b = clamped.b;
    vertex.a = clamped.a;
  }
}

// Runs through CalculateTransform after each change of position, scale, size, alignment or
// rotation, so the vertices follow the box.
void JovImage::CalculateArea() {
  JovObject::CalculateArea();
  UpdateRenderableVertices();
}

void JovImage::SetFlipHorizontal(bool flip) {
  flip_horizontal_ = flip;
  UpdateRenderableVertices();
}

void JovImage::SetFlipVertical(bool flip) {
  flip_vertical_ = flip;
  UpdateRenderableVertices();
}

// Rebuilds positions from the box and texture coordinates from the corners. Flips only change
// which corner's coordinates are read, so the geometry and the stored corners stay as they are.
// With both flips on, `source` becomes 3, 2, 1, 0, a half turn.
void JovImage::UpdateRenderableVertices() {
  // Which corner's texture coordinates each corner shows after the flips.
  int source[4] = {0, 1, 2, 3};
  if (flip_horizontal_) {
    std::swap(source[0], source[1]);
    std::swap(source[3], source[2]);
  }
  if (flip_vertical_) {
    std::swap(source[0], source[2]);
    std::swap(source[3], source[1]);
  }
  // Two triangles share the diagonal from corner 1 to corner 2, and both wind anticlockwise with y
  // up.
  const int order[6] = {0, 1, 2, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    JovVertex& vertex = renderable_.vertices[static_cast<std::size_t>(i)];
    const VyrVector3& position = GetBox().corners[order[i]];
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    vertex.u = corners_[source[order[i]]].u;
    vertex.v = corners_[source[order[i]]].v;
  }
}

void JovImage::DrawSpecific(JovDrawTraversalState& state) {
  JovRenderer* renderer = GetCurrentRenderer();
  if (texture_ == nullptr || texture_->GetTextureName() == 0 || renderer == nullptr) {
    // The flag limits the log to one line instead of one per frame; SetTexture clears it, so a new
    // texture can report again.
    if (!reported_unloaded_) {
      VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "JovImage '%s': texture not loaded, nothing drawn",
                  texture_ != nullptr ? texture_->GetObjectName() : "(none)");
      reported_unloaded_ = true;
    }
    return;
  }
  texture_->Bind();
  renderer->Render(renderable_, MatrixStateFor(state));
}
