// Shader compilation and program linking with their failures logged.
#include "framework/IPhoneApp/shell/ShaderHelper.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/VyrCore/common/VyrLog.h"

namespace {

// The info log of a shader or program, read with the matching query functions.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
  GLint length = 0;
  getIv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length, so 1 stands for an empty log just as 0 stands
  // for none.
  if (length <= 1) return "(no info log)";
  std::string log(static_cast<std::size_t>(length), '\0');
  getLog(object, length, nullptr, log.data());
  // The driver wrote its null into the last byte; a length of 12 leaves 11 characters of text.
  log.resize(static_cast<std::size_t>(length - 1));
  return log;
}

}  // namespace

unsigned ShaderHelper::BuildShader(const char* source, unsigned type) {
  if (source == nullptr) return 0;
  const GLuint shader = glCreateShader(type);
  if (shader == 0) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "Shader: cannot create a shader of type 0x%x", type);
    return 0;
  }
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  // Starting from GL_FALSE makes a status query that writes nothing count as a failure.
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    // The log belongs to the shader object, so it has to be read before the delete below.
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "Shader compile failed: %s",
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned ShaderHelper::BuildProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertexShader = BuildShader(vertexSource, GL_VERTEX_SHADER);
  const GLuint fragmentShader = BuildShader(fragmentSource, GL_FRAGMENT_SHADER);
  GLuint program = 0;
  // Both sources have been compiled before either result is tested, so one run logs the errors of
  // both.
  if (vertexShader != 0 && fragmentShader != 0) {
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // No attribute locations are bound before the link, so the linker assigns them.
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "Shader program link failed: %s",
                  InfoLog(program, glGetProgramiv, glGetProgramInfoLog).c_str());
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Flagged for deletion: they go when the program does.
  if (vertexShader != 0) glDeleteShader(vertexShader);
  // When no program was made, or it was deleted above, nothing holds the shaders and they are
  // freed at once.
  if (fragmentShader != 0) glDeleteShader(fragmentShader);
  return program;
}
