// JovRenderer: draws interface triangle lists with the current GL context: JovRendererGL1 through
// the fixed-function pipeline (GL ES 1.1), JovRendererGL2 through a shader program (GL ES 2.0).
// GetJovRendererGL1 / GetJovRendererGL2 create one; the caller owns it.
//
// Threads: the GL context's thread only.
#pragma once

#include <memory>

#include "framework/IPhoneApp/ui/JovRenderable.h"
#include "framework/IPhoneApp/ui/MatrixState.h"

class JovRenderer {
 public:
  virtual ~JovRenderer() = default;
  // Once before a batch of Render calls.
  virtual void BeginRendering() = 0;
  // All vertices as one GL_TRIANGLES draw, starting at vertex 0.
  virtual void Render(JovRenderable& renderable, const MatrixState& matrices) = 0;
};

std::unique_ptr<JovRenderer> GetJovRendererGL1();
// Builds its program at once; needs a current GL ES 2.0 context.
std::unique_ptr<JovRenderer> GetJovRendererGL2();
