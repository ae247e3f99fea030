// The surfaceless display's holds, counted under one lock, and the driver kept loaded.
#include "platform/gfx/SurfacelessDisplay.h"

#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <set>
#include <string>

namespace plat {

namespace {

// Holds of the initialised display.
struct Holds {
  std::mutex lock;
  int count = 0;
};

Holds& holds() {
  static Holds process;
  return process;
}

EGLDisplay surfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

std::set<std::string> loadedObjects() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* object, size_t, void* found) {
        if (object->dlpi_name != nullptr && object->dlpi_name[0] != '\0') {
          static_cast<std::set<std::string>*>(found)->insert(object->dlpi_name);
        }
        return 0;
      },
      &names);
  return names;
}

// Marks every object loaded since `before` never to be unloaded.
void keepLoadedSince(const std::set<std::string>& before) {
  for (const std::string& name : loadedObjects()) {
    if (before.count(name) != 0) continue;
    if (void* object = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(object);
  }
}

}  // namespace

SurfacelessDisplay::SurfacelessDisplay() {
  std::lock_guard lock(holds().lock);
  EGLDisplay display = surfacelessDisplay();
  if (display == EGL_NO_DISPLAY) return;
  if (holds().count == 0) {
    // The driver keeps what it made for drawing in its own globals and does not free it when it is
    // unloaded: what initialising loads stays loaded, so that ending the display loses nothing.
    const std::set<std::string> before = loadedObjects();
    if (eglInitialize(display, nullptr, nullptr) == EGL_FALSE) return;
    keepLoadedSince(before);
  }
  ++holds().count;
  display_ = display;
}

SurfacelessDisplay::~SurfacelessDisplay() {
  if (display_ == EGL_NO_DISPLAY) return;
  std::lock_guard lock(holds().lock);
  if (--holds().count == 0) eglTerminate(display_);
}

}  // namespace plat
