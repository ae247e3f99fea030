// plat::LoadedLibrary: dlopen and dlsym with a log line for each failure.
#include "platform/plat/system/LoadedLibrary.h"

#include <dlfcn.h>

#include "platform/plat/system/Log.h"

namespace plat {

LoadedLibrary::LoadedLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) Log("cannot load %s: %s", name_, dlerror());
}

void* LoadedLibrary::address(const char* symbol) const {
  if (handle_ == nullptr) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (found == nullptr) Log("%s has no %s", name_, symbol);
  return found;
}

}  // namespace plat
