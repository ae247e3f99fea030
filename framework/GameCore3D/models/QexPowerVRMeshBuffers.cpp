// QexPowerVRMeshBuffers: see QexPowerVRMeshBuffers.h.
#include "framework/GameCore3D/models/QexPowerVRMeshBuffers.h"

#include <cstdint>

#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

namespace {

// Moves one mesh's vertices and indices into static GL buffers and points the fixed-function
// client arrays at them. Upload comes first and settles the layout, which Locate later recognises
// by whether interleaved_ is nonzero. MakeVertexArray can then record what SetRenderState sets,
// and Bind either replays that recording or sets the state afresh. Failures are detected through
// glGetError, so errors from earlier calls are drained before each such check.
void ClearErrors() {
  // GL may hold several error flags and returns one per call, so a single read might leave others
  // behind.
  while (glGetError() != GL_NO_ERROR) {
  }
}

GLuint UploadBuffer(GLenum target, const std::vector<uint8_t>& bytes) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  // A buffer left bound would make later pointer calls treat client memory addresses as offsets
  // into it.
  glBindBuffer(target, 0);
  return buffer;
}

// Used for positions and texture coordinates; a type other than short is submitted as float.
GLenum CoordinateType(const CPODData& data) { return data.eType == EPODDataShort ? GL_SHORT : GL_FLOAT; }

}  // namespace

bool QexPowerVRMeshBuffers::Upload(const SPODMesh& mesh) {
  ClearErrors();
  // An interleaved block already contains the attributes, so the separate ids stay 0 in this case.
  if (!mesh.pInterleaved.empty()) {
    interleaved_ = UploadBuffer(GL_ARRAY_BUFFER, mesh.pInterleaved);
  } else {
    positions_ = UploadBuffer(GL_ARRAY_BUFFER, mesh.sVertex.pData);
    // A component count of 0 marks an absent attribute; its id stays 0 and SetRenderState skips it
    // by the same test.
    if (!mesh.psUVW.empty() && mesh.psUVW[0].n > 0) uvs_ = UploadBuffer(GL_ARRAY_BUFFER, mesh.psUVW[0].pData);
    if (mesh.sNormals.n > 0) normals_ = UploadBuffer(GL_ARRAY_BUFFER, mesh.sNormals.pData);
    if (mesh.sVtxColours.n > 0) colours_ = UploadBuffer(GL_ARRAY_BUFFER, mesh.sVtxColours.pData);
  }
  if (mesh.nNumFaces > 0 && !mesh.sFaces.pData.empty())
    indices_ = UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.sFaces.pData);
  // One check covers the uploads above. On failure the ids made so far remain in the fields, where
  // Delete can find them.
  return glGetError() == GL_NO_ERROR;
}

void QexPowerVRMeshBuffers::MakeVertexArray(const SPODMesh& mesh, const QexPowerVRGLExtensions& extensions) {
  if (!extensions.HasVertexArrayObjects() || PVRTModelPODIsSkinned(mesh)) return;
  ClearErrors();
  GLuint array = 0;
  extensions.gen_vertex_arrays(1, &array);
  bool made = array != 0 && glGetError() == GL_NO_ERROR;
  if (made) {
    extensions.bind_vertex_array(array);
    made = glGetError() == GL_NO_ERROR;
    if (made) {
      // While the array object is bound, it captures the enabled arrays, their pointers with the
      // buffers behind them, and the index buffer binding. That is why SetRenderState has to leave
      // the index buffer bound.
      SetRenderState(mesh, extensions);
      extensions.bind_vertex_array(0);
      made = glGetError() == GL_NO_ERROR;
    }
  }
  if (!made) {
    // Deleting a bound array object returns GL to the default one, so the Unbind that follows
    // clears the state there. vertex_array_ has not been assigned yet, so Unbind does not try to
    // unbind the failed array.
    if (array != 0) extensions.delete_vertex_arrays(1, &array);
    array = 0;
    Unbind(extensions);
    ClearErrors();
  }
  vertex_array_ = array;
}

void QexPowerVRMeshBuffers::Delete(const QexPowerVRGLExtensions& extensions) {
  // Iterating over pointers to the fields lets each id be zeroed after deletion, so a second
  // Delete does nothing.
  for (GLuint* buffer : {&interleaved_, &positions_, &uvs_, &normals_, &colours_, &indices_}) {
    if (*buffer != 0) glDeleteBuffers(1, buffer);
    *buffer = 0;
  }
  if (vertex_array_ != 0 && extensions.delete_vertex_arrays != nullptr)
    extensions.delete_vertex_arrays(1, &vertex_array_);
  vertex_array_ = 0;
}

void QexPowerVRMeshBuffers::GetBuffers(GLuint (&out)[6]) const {
  const GLuint buffers[6] = {interleaved_, positions_, uvs_, normals_, colours_, indices_};
  for (int i = 0; i < 6; ++i) out[i] = buffers[i];
}

void QexPowerVRMeshBuffers::Bind(const SPODMesh& mesh, const QexPowerVRGLExtensions& extensions) const {
  // A nonzero id means the entry points resolved when it was made. The same set must be passed
  // here, because bind_vertex_array is called without a null check.
  if (vertex_array_ != 0) {
    extensions.bind_vertex_array(vertex_array_);
  } else {
    SetRenderState(mesh, extensions);
  }
}

void QexPowerVRMeshBuffers::Unbind(const QexPowerVRGLExtensions& extensions) const {
  // The array object has to go first: the unbinding and disabling below would otherwise be
  // recorded in it and spoil its next use.
  if (vertex_array_ != 0) extensions.bind_vertex_array(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  // Without the extension these names are invalid to GL and would raise an error.
  if (extensions.HasMatrixPalette()) {
    glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES);
    glDisableClientState(GL_WEIGHT_ARRAY_OES);
  }
}

// Leaves the chosen buffer bound, because a gl*Pointer call captures the current GL_ARRAY_BUFFER.
// The pointer call must therefore come before the next Locate.
const void* QexPowerVRMeshBuffers::Locate(const CPODData& data, GLuint separate_buffer) const {
  if (interleaved_ != 0) {
    glBindBuffer(GL_ARRAY_BUFFER, interleaved_);
    // With a buffer bound, GL takes the pointer argument as a byte offset: nOffset 12 addresses
    // the attribute 12 bytes into the block.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(data.nOffset));
  }
  glBindBuffer(GL_ARRAY_BUFFER, separate_buffer);
  // Skinning arrays have no buffer of their own when the mesh is not interleaved.
  return separate_buffer != 0 ? nullptr : data.pData.data();
}

void QexPowerVRMeshBuffers::SetRenderState(const SPODMesh& mesh,
                                           const QexPowerVRGLExtensions& extensions) const {
  // For a mesh without an index buffer this binds 0, which also drops one left by an earlier mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  const CPODData& positions = mesh.sVertex;
  const void* at = Locate(positions, positions_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(static_cast<GLint>(positions.n), CoordinateType(positions),
                  static_cast<GLsizei>(positions.nStride), at);
  if (!mesh.psUVW.empty() && mesh.psUVW[0].n > 0) {
    const CPODData& uv = mesh.psUVW[0];
    at = Locate(uv, uvs_);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(static_cast<GLint>(uv.n), CoordinateType(uv), static_cast<GLsizei>(uv.nStride), at);
  }
  if (mesh.sNormals.n > 0) {
    at = Locate(mesh.sNormals, normals_);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, static_cast<GLsizei>(mesh.sNormals.nStride), at);
  }
  if (mesh.sVtxColours.n > 0) {
    const CPODData& colours = mesh.sVtxColours;
    at = Locate(colours, colours_);
    glEnableClientState(GL_COLOR_ARRAY);
    // GL wants the number of bytes per colour, while n counts elements that may be packed: n = 1
    // of a type with 4 components gives 4.
    glColorPointer(static_cast<GLint>(colours.n * PVRTModelPODDataTypeComponentCount(colours.eType)),
                   GL_UNSIGNED_BYTE, static_cast<GLsizei>(colours.nStride), at);
  }
  if (PVRTModelPODIsSkinned(mesh) && extensions.HasMatrixPalette()) {
    // Passing 0 says there is no separate buffer: unless the mesh is interleaved, Locate binds 0
    // and returns the address of the mesh's own data.
    at = Locate(mesh.sBoneIdx, 0);
    glEnableClientState(GL_MATRIX_INDEX_ARRAY_OES);
    extensions.matrix_index_pointer(static_cast<GLint>(mesh.sBoneIdx.n), GL_UNSIGNED_BYTE,
                                    static_cast<GLsizei>(mesh.sBoneIdx.nStride), at);
    at = Locate(mesh.sBoneWeight, 0);
    glEnableClientState(GL_WEIGHT_ARRAY_OES);
    extensions.weight_pointer(static_cast<GLint>(mesh.sBoneWeight.n), GL_FLOAT,
                              static_cast<GLsizei>(mesh.sBoneWeight.nStride), at);
  }
  // The pointers set above keep the buffers they captured, so unbinding here does not disturb
  // them.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}
