// JovImage: a textured quad the size of its texture (in points: pixels / relative DPI), two
// triangles over the node's box, coloured by the node's colour (clamped at 1, not below) and
// optionally flipped. The texture is found by name in the global resource set and referenced while
// the image holds it. An image whose texture is missing or not loaded has size 0 and draws
// nothing, with one log line.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderable.h"

class VyrTextureResource;

class JovImage : public JovObject {
 public:
  struct Corner {
    uint8_t colour[4];
    float u;
    float v;
  };

  explicit JovImage(const VyrString& texture_name);
  ~JovImage() override;

  void SetColour(const VyrColour& colour, bool recursive) override;
  void DrawSpecific(JovDrawTraversalState& state) override;
  void CalculateArea() override;

  // Releases the held texture and takes `name` (texture coordinates up to uMax, vMax); the
  // dimensions become the texture's size in points.
  void SetTexture(const VyrString& name, float u_max, float v_max);
  void SetFlipHorizontal(bool flip);
  void SetFlipVertical(bool flip);
  void UpdateRenderableVertices();

  VyrTextureResource* GetTexture() const { return texture_; }
  const Corner& GetCorner(int index) const { return corners_[index]; }
  const JovRenderable& GetRenderable() const { return renderable_; }

 private:
  Corner corners_[4] = {};
  JovRenderable renderable_;
  VyrTextureResource* texture_ = nullptr;
  bool flip_horizontal_ = false;
  bool flip_vertical_ = false;
  bool reported_unloaded_ = false;
};
