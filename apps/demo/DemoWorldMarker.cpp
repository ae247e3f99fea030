// DemoWorldMarker: a textured square on the ground, drawn with GL ES 1.1 client arrays.
#include "apps/demo/DemoWorldMarker.h"

#include <GLES/gl.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"

namespace {

// Draws a textured square, 1.8 units a side before scaling, flat at the object's position. The
// constructor finds the texture under the definition's model name and takes a reference that the
// destructor gives back; without a texture, Draw does nothing.
constexpr float kHalfSize = 0.9f;
// Triangle strip order; the texture coordinates below pair with these corners one by one, so
// change both together.
constexpr GLfloat kCorners[] = {-kHalfSize, 0.0f, -kHalfSize, -kHalfSize, 0.0f, kHalfSize,
                                kHalfSize,  0.0f, -kHalfSize, kHalfSize,  0.0f, kHalfSize};
constexpr GLfloat kTextureCoordinates[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

DemoWorldMarker::DemoWorldMarker(const GameObjectDef& definition) : GameObject(definition) {
  if (definition.definition == nullptr) return;
  texture_ = VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(definition.definition->model_name));
  if (texture_ != nullptr) texture_->AddRef(false);
}

DemoWorldMarker::~DemoWorldMarker() {
  if (texture_ != nullptr) texture_->RemoveRef();
}

void DemoWorldMarker::Draw() {
  if (texture_ == nullptr) return;
  texture_->Bind();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  // Both arrays stay enabled after the draw; DemoWorldPhase::PostTransparentObjectDraw turns them
  // off.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, kCorners);
  glTexCoordPointer(2, GL_FLOAT, 0, kTextureCoordinates);
  glPushMatrix();
  glTranslatef(position.x, position.y, position.z);
  // Issued after the translation, so it scales the square and not its position.
  glScalef(scale, scale, scale);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glPopMatrix();
}
