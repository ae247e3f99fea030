// QexPowerVRGLExtensions: see QexPowerVRGLExtensions.h.
#include "framework/GameCore3D/models/QexPowerVRGLExtensions.h"

#include <EGL/egl.h>

#include "framework/IPhoneApp/shell/GLConfig.h"

namespace {

// Looks up GL extension functions by name, one feature at a time and all or nothing. Each group is
// resolved into a scratch record and copied to the result only once its last lookup succeeds,
// which is why HasVertexArrayObjects and HasMatrixPalette can test a single pointer. GLConfig is
// asked first because eglGetProcAddress may return a non-null pointer for a function the context
// does not support.
template <typename Function>
bool Look(Function& out, const char* name) {
  out = reinterpret_cast<Function>(eglGetProcAddress(name));
  return out != nullptr;
}

}  // namespace

QexPowerVRGLExtensions QexPowerVRGLExtensions::Resolve() {
  QexPowerVRGLExtensions found;
  const GLConfig* config = GLConfig::GetInstance();
  if (config == nullptr) return found;
  if (config->HasVertexArrayObject()) {
    QexPowerVRGLExtensions vao;
    // The chain stops at the first failed lookup. If the generate function resolves and the bind
    // function does not, the half-filled record is dropped and found keeps its nulls.
    if (Look(vao.gen_vertex_arrays, "glGenVertexArraysOES") &&
        Look(vao.bind_vertex_array, "glBindVertexArrayOES") &&
        Look(vao.delete_vertex_arrays, "glDeleteVertexArraysOES")) {
      found.gen_vertex_arrays = vao.gen_vertex_arrays;
      found.bind_vertex_array = vao.bind_vertex_array;
      found.delete_vertex_arrays = vao.delete_vertex_arrays;
    }
  }
  if (config->HasExtension("GL_OES_matrix_palette")) {
    QexPowerVRGLExtensions palette;
    if (Look(palette.current_palette_matrix, "glCurrentPaletteMatrixOES") &&
        Look(palette.load_palette_from_model_view, "glLoadPaletteFromModelViewMatrixOES") &&
        Look(palette.matrix_index_pointer, "glMatrixIndexPointerOES") &&
        Look(palette.weight_pointer, "glWeightPointerOES")) {
      found.current_palette_matrix = palette.current_palette_matrix;
      found.load_palette_from_model_view = palette.load_palette_from_model_view;
      found.matrix_index_pointer = palette.matrix_index_pointer;
      found.weight_pointer = palette.weight_pointer;
    }
  }
  return found;
}
