// QexPowerVRGLExtensions: the GL ES 1 extension entry points a model resource draws with, looked up
// through eglGetProcAddress for the features GLConfig reports: vertex array objects and the matrix
// palette. A feature counts as present only when the extension string names it and every one of its
// entry points resolves; otherwise its pointers are null and callers take the plain path.
//
// Threads: main thread, with the GL context current.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

struct QexPowerVRGLExtensions {
  PFNGLGENVERTEXARRAYSOESPROC gen_vertex_arrays = nullptr;
  PFNGLBINDVERTEXARRAYOESPROC bind_vertex_array = nullptr;
  PFNGLDELETEVERTEXARRAYSOESPROC delete_vertex_arrays = nullptr;

  PFNGLCURRENTPALETTEMATRIXOESPROC current_palette_matrix = nullptr;
  PFNGLLOADPALETTEFROMMODELVIEWMATRIXOESPROC load_palette_from_model_view = nullptr;
  PFNGLMATRIXINDEXPOINTEROESPROC matrix_index_pointer = nullptr;
  PFNGLWEIGHTPOINTEROESPROC weight_pointer = nullptr;

  // The entry points of the features the live GLConfig reports (none without a GLConfig).
  static QexPowerVRGLExtensions Resolve();

  bool HasVertexArrayObjects() const { return gen_vertex_arrays != nullptr; }
  bool HasMatrixPalette() const { return current_palette_matrix != nullptr; }
};
