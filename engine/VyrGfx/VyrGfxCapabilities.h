// VyrGfxCapabilities: what the texture loaders need to know about the GL device: PVRTC compression,
// the framebuffer-object extension (PNG mipmaps) and the GL ES version. The engine declares the
// query; the framework installs its answer when it has read the GL configuration. Until then the
// answer is "nothing supported, version 1".
//
// Ownership: Install keeps a pointer; the installer keeps the object alive until it installs null.
// Threads: main thread only.
#pragma once

class VyrGfxCapabilities {
 public:
  virtual ~VyrGfxCapabilities() = default;

  // True when the device has "GL_IMG_texture_compression_pvrtc".
  virtual bool SupportsPVRTC() const = 0;
  // True when the device has "GL_OES_framebuffer_object".
  virtual bool HasFramebufferObject() const = 0;
  // 1 or 2.
  virtual int GetGLESVersion() const = 0;

  // Makes `capabilities` the process's answer; null restores the default.
  static void Install(const VyrGfxCapabilities* capabilities);
  // The installed answer, or the default one.
  static const VyrGfxCapabilities& Get();
};
