// JovRendererGL2: the shader interface renderer: one program whose "ModelViewProjection" uniform is
// model × view × projection and whose fragments are the texture (unit 0) times the vertex colour.
// Without a program (the build failed, logged) it draws nothing.
#pragma once

#include "framework/IPhoneApp/ui/JovRenderer.h"

class JovRendererGL2 : public JovRenderer {
 public:
  static const char* const kVertexShaderSource;
  static const char* const kFragmentShaderSource;

  // Builds the program; needs a current GL ES 2.0 context.
  JovRendererGL2();
  ~JovRendererGL2() override;
  JovRendererGL2(const JovRendererGL2&) = delete;
  JovRendererGL2& operator=(const JovRendererGL2&) = delete;

  void BeginRendering() override;
  void Render(JovRenderable& renderable, const MatrixState& matrices) override;
  // Sets "ModelViewProjection" to model × view × projection.
  void PreRender(const MatrixState& matrices);

  unsigned GetProgram() const { return program_; }

 private:
  unsigned program_ = 0;
};
