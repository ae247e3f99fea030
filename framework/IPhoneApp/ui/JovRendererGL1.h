// JovRendererGL1: the fixed-function interface renderer: loads the projection and model × view
// matrices and draws from client arrays, which the caller has enabled (vertex, colour, texture
// coordinates).
#pragma once

#include "framework/IPhoneApp/ui/JovRenderer.h"

class JovRendererGL1 : public JovRenderer {
 public:
  void BeginRendering() override {}
  void Render(JovRenderable& renderable, const MatrixState& matrices) override;
  // Loads GL_PROJECTION with the projection and GL_MODELVIEW with model × view.
  void PreRender(const MatrixState& matrices);
};
