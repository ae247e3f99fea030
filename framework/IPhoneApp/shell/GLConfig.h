// GLConfig: the GL extension list and the six optional features the framework asks about, read once
// after the GL context is current (the GL view builds it). The live object is the process's
// configuration until it is destroyed; texture loaders and models read it through GetInstance().
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrGfx/VyrGfxCapabilities.h"

// The live configuration is also the engine's answer about the GL device (VyrGfxCapabilities), so
// the texture loaders see PVRTC and framebuffer objects as the extension string reports them.
class GLConfig : public VyrGfxCapabilities {
 public:
  // Reads the current context's extension string (glGetString(GL_EXTENSIONS)), logs it and
  // registers this object as the instance.
  GLConfig();
  // The same from a given extension string (null or empty: no extensions).
  explicit GLConfig(const char* extensions);
  ~GLConfig() override;
  GLConfig(const GLConfig&) = delete;
  GLConfig& operator=(const GLConfig&) = delete;

  // The registered configuration, or null before one is built and after it is destroyed.
  static GLConfig* GetInstance() { return instance_; }

  // True when `name` is one of the words of the extension string (exact, case-sensitive).
  bool HasExtension(const VyrString& name) const;
  const VyrVector<VyrString>& GetExtensions() const { return extensions_; }

  bool HasDiscardFramebuffer() const { return discard_framebuffer_; }
  bool HasVertexArrayObject() const { return vertex_array_object_; }
  bool HasPVRTC() const { return pvrtc_; }
  bool HasATC() const { return atc_; }
  bool HasFramebufferMultisample() const { return framebuffer_multisample_; }

  bool SupportsPVRTC() const override { return pvrtc_; }
  bool HasFramebufferObject() const override { return framebuffer_object_; }
  // The application's GL ES version.
  int GetGLESVersion() const override;

 private:
  void Build(const char* extensions);

  static GLConfig* instance_;

  VyrVector<VyrString> extensions_;
  bool discard_framebuffer_ = false;
  bool vertex_array_object_ = false;
  bool pvrtc_ = false;
  bool atc_ = false;
  bool framebuffer_object_ = false;
  bool framebuffer_multisample_ = false;
};
