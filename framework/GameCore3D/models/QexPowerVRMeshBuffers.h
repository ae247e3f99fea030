// QexPowerVRMeshBuffers: the GL objects of one mesh of a model resource: a static vertex buffer of
// its interleaved block (or one per separate attribute: positions, texture coordinates, normals,
// colours), a 16-bit index buffer when it has faces, and a vertex array object holding its client
// state when the device can make one. Creating an array object may fail even where the extension
// is advertised; the mesh then keeps its plain buffers and sets its state at each draw.
//
// Lifetime: Upload creates, Delete removes every object it made (ids read 0 afterwards). The mesh
// passed to the drawing calls must be the one uploaded, and outlive the buffers (skinning data of
// separate arrays is drawn from its memory).
//
// Threads: main thread, with the GL context current.
#pragma once

#include <GLES/gl.h>

#include "framework/GameCore3D/models/QexPowerVRGLExtensions.h"
#include "framework/GameCore3D/scene/SPODScene.h"

class QexPowerVRMeshBuffers {
 public:
  // Uploads the mesh's vertices and indices (GL_STATIC_DRAW): the interleaved block when it has
  // one, else its separate arrays. False when GL reports an error (the caller deletes).
  bool Upload(const SPODMesh& mesh);
  // Records the mesh's client state into a new vertex array object when `extensions` has them and
  // the mesh is not skinned; without one, or when making it fails, the id stays 0 and no GL error
  // is left behind.
  void MakeVertexArray(const SPODMesh& mesh, const QexPowerVRGLExtensions& extensions);
  void Delete(const QexPowerVRGLExtensions& extensions);

  // Binds the vertex array object, or the buffers with the client arrays of SetRenderState.
  void Bind(const SPODMesh& mesh, const QexPowerVRGLExtensions& extensions) const;
  // Unbinds what Bind bound and disables the optional client arrays (all but positions).
  void Unbind(const QexPowerVRGLExtensions& extensions) const;

  // Sets the client arrays from the buffers: positions (GL_SHORT for short data, else GL_FLOAT),
  // the first texture channel, normals, colours, and for skinned meshes the palette's matrix
  // indices and weights; leaves GL_ARRAY_BUFFER unbound and the index buffer bound.
  void SetRenderState(const SPODMesh& mesh, const QexPowerVRGLExtensions& extensions) const;

  GLuint GetIndexBuffer() const { return indices_; }
  GLuint GetVertexArray() const { return vertex_array_; }
  // Every buffer id, 0 where there is none: interleaved, positions, texture coordinates,
  // normals, colours, indices.
  void GetBuffers(GLuint (&out)[6]) const;

 private:
  // The buffer holding an attribute and the pointer argument that addresses it there.
  const void* Locate(const CPODData& data, GLuint separate_buffer) const;

  GLuint interleaved_ = 0;
  GLuint positions_ = 0;
  GLuint uvs_ = 0;
  GLuint normals_ = 0;
  GLuint colours_ = 0;
  GLuint indices_ = 0;
  GLuint vertex_array_ = 0;
};
