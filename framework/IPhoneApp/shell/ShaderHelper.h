// ShaderHelper: compiles GLSL ES shaders and links programs in the current GL ES 2.0 context.
// A shader that fails to compile, or a program that fails to link, is logged with the driver's
// info log, deleted, and answered as 0, so a caller never draws with a broken program.
#pragma once

class ShaderHelper {
 public:
  // A compiled shader of `type` (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER), or 0.
  static unsigned BuildShader(const char* source, unsigned type);
  // A linked program of the two sources, or 0. The shader objects go with the program.
  static unsigned BuildProgram(const char* vertexSource, const char* fragmentSource);
};
