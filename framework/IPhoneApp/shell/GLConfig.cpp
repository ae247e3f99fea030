// Reading and splitting the GL extension string.
#include "framework/IPhoneApp/shell/GLConfig.h"

#include <GLES/gl.h>

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

// Turns the GL extension string into a word list, derives the feature flags from it once, and then
// publishes the object both as the process's instance and as the engine's capability answer. Both
// constructors go through Build, so a given string and the context's own are treated alike. The
// newest object built takes over the registration.
GLConfig* GLConfig::instance_ = nullptr;

GLConfig::GLConfig() { Build(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))); }

GLConfig::GLConfig(const char* extensions) { Build(extensions); }

GLConfig::~GLConfig() {
  // Only the registered object clears the registrations; an older one destroyed after a newer was
  // built leaves the newer in place.
  if (instance_ == this) {
    instance_ = nullptr;
    VyrGfxCapabilities::Install(nullptr);
  }
}

int GLConfig::GetGLESVersion() const { return IPhoneApplication::GetOpenGLVersion(); }

void GLConfig::Build(const char* extensions) {
  // glGetString gives null when it fails, for instance without a current context; that becomes an
  // empty list and every flag stays false.
  const VyrString text = extensions != nullptr ? extensions : "";
  if (!text.empty()) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_INFO, "GL Extensions:");
    const int last = static_cast<int>(text.size()) - 1;
    int position = 0;
    while (position < last) {
      int end = 0;
      VyrString word = VyrStringHelper::GetNextWord(text, position, &end);
      if (!word.empty()) {
        VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_INFO, "\t%s", word.c_str());
        extensions_.push_back(std::move(word));
      }
      position = end + 1;
    }
  }
  discard_framebuffer_ = HasExtension("GL_EXT_discard_framebuffer");
  vertex_array_object_ = HasExtension("GL_OES_vertex_array_object");
  framebuffer_object_ = HasExtension("GL_OES_framebuffer_object");
  framebuffer_multisample_ = HasExtension("GL_APPLE_framebuffer_multisample");
  pvrtc_ = HasExtension("GL_IMG_texture_compression_pvrtc");
  atc_ = HasExtension("GL_AMD_compressed_ATC_texture");
  // Registered last, so whoever reaches the object through either registration finds the list and
  // flags complete.
  instance_ = this;
  VyrGfxCapabilities::Install(this);
}

bool GLConfig::HasExtension(const VyrString& name) const {
  return std::find(extensions_.begin(), extensions_.end(), name) != extensions_.end();
}
