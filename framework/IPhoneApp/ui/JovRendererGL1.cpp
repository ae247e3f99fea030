// Fixed-function drawing of interface triangle lists.
#include "framework/IPhoneApp/ui/JovRendererGL1.h"

#include <GLES/gl.h>

#include <cstddef>

// Draws each triangle list in one pass: Render loads the matrices through PreRender, points GL at
// the vertex memory and draws, keeping no state between calls.
std::unique_ptr<JovRenderer> GetJovRendererGL1() { return std::make_unique<JovRendererGL1>(); }

void JovRendererGL1::PreRender(const MatrixState& matrices) {
  // Row vectors put the model first. GL_MODELVIEW is selected last because the glPopMatrix in
  // Render acts on whichever stack is current.
  const VyrMatrix modelView = matrices.model * matrices.view;
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(matrices.projection.m);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(modelView.m);
}

void JovRendererGL1::Render(JovRenderable& renderable, const MatrixState& matrices) {
  glPushMatrix();
  PreRender(matrices);
  if (!renderable.vertices.empty()) {
    // GL reads this memory during glDrawArrays, so no buffer may be bound to GL_ARRAY_BUFFER.
    const auto* base = reinterpret_cast<const unsigned char*>(renderable.vertices.data());
    glVertexPointer(3, GL_FLOAT, sizeof(JovVertex), base + offsetof(JovVertex, x));
    glColorPointer(4, GL_FLOAT, sizeof(JovVertex), base + offsetof(JovVertex, r));
    glTexCoordPointer(2, GL_FLOAT, sizeof(JovVertex), base + offsetof(JovVertex, u));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(renderable.vertices.size()));
  }
  glPopMatrix();
}
