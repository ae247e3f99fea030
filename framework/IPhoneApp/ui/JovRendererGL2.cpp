// Shader drawing of interface triangle lists.
#include "framework/IPhoneApp/ui/JovRendererGL2.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "framework/IPhoneApp/shell/ShaderHelper.h"

// Draws triangle lists with one program, built in the constructor and deleted in the destructor.
// BeginRendering makes that program current, and each Render then sets its uniforms, points the
// attributes at the vertex memory and draws. The names in the shader sources must match the
// strings that PreRender and Render look up.
const char* const JovRendererGL2::kVertexShaderSource =
    "uniform mat4 ModelViewProjection; attribute vec3 Position; attribute vec4 Color; attribute vec2 "
    "TextureCoord; varying vec4 ColorOut; varying vec2 TextureCoordOut; void main(void) { gl_Position = "
    "ModelViewProjection * vec4(Position, 1); TextureCoordOut = TextureCoord; ColorOut = Color; }";
// Fragment shaders in GLSL ES have no default float precision, so each varying states its own.
const char* const JovRendererGL2::kFragmentShaderSource =
    "uniform sampler2D Sampler; varying highp vec4 ColorOut; varying mediump vec2 TextureCoordOut; void "
    "main(void) { gl_FragColor = texture2D(Sampler, TextureCoordOut) * ColorOut; }";

std::unique_ptr<JovRenderer> GetJovRendererGL2() { return std::make_unique<JovRendererGL2>(); }

JovRendererGL2::JovRendererGL2()
    : program_(ShaderHelper::BuildProgram(kVertexShaderSource, kFragmentShaderSource)) {}

JovRendererGL2::~JovRendererGL2() {
  if (program_ != 0) glDeleteProgram(program_);
}

void JovRendererGL2::BeginRendering() {
  // Render does not select the program itself; without this call its glUniform calls would go to
  // whatever program is current.
  if (program_ != 0) glUseProgram(program_);
}

void JovRendererGL2::PreRender(const MatrixState& matrices) {
  const VyrMatrix modelViewProjection = matrices.model * matrices.view * matrices.projection;
  // GL ES 2.0 accepts only GL_FALSE for the transpose argument, so the matrix goes up in its
  // stored order.
  glUniformMatrix4fv(glGetUniformLocation(program_, "ModelViewProjection"), 1, GL_FALSE, modelViewProjection.m);
}

void JovRendererGL2::Render(JovRenderable& renderable, const MatrixState& matrices) {
  if (program_ == 0 || renderable.vertices.empty()) return;
  PreRender(matrices);
  // All three attributes feed the shader's outputs and so stay active. An edit that leaves one
  // unused would make its location -1, which the casts below turn into an invalid index.
  const GLint position = glGetAttribLocation(program_, "Position");
  const GLint colour = glGetAttribLocation(program_, "Color");
  const GLint textureCoord = glGetAttribLocation(program_, "TextureCoord");
  glUniform1i(glGetUniformLocation(program_, "Sampler"), 0);
  const GLint attributes[] = {position, colour, textureCoord};
  for (GLint attribute : attributes) glEnableVertexAttribArray(static_cast<GLuint>(attribute));
  const auto* base = reinterpret_cast<const unsigned char*>(renderable.vertices.data());
  glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, sizeof(JovVertex),
                        base + offsetof(JovVertex, x));
  glVertexAttribPointer(static_cast<GLuint>(colour), 4, GL_FLOAT, GL_FALSE, sizeof(JovVertex),
                        base + offsetof(JovVertex, r));
  glVertexAttribPointer(static_cast<GLuint>(textureCoord), 2, GL_FLOAT, GL_FALSE, sizeof(JovVertex),
                        base + offsetof(JovVertex, u));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(renderable.vertices.size()));
  // The arrays point into this renderable's memory, so they are switched off before a later draw
  // with another program could read them.
  for (GLint attribute : attributes) glDisableVertexAttribArray(static_cast<GLuint>(attribute));
}
