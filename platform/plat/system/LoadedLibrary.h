// plat::LoadedLibrary: a shared library opened by its run-time name when first needed, rather than
// linked, so that runs that never use it never load it (with everything it depends on). It stays
// open for the rest of the process. resolve() looks up one entry point; each failure (no library,
// no entry point) logs one line naming the library and what was missing.
//
// Threads: any; a LoadedLibrary is not changed after construction.
#pragma once

namespace plat {

class LoadedLibrary {
 public:
  // Opens `name` (say "libcurl.so.4"), resolving its symbols now.
  explicit LoadedLibrary(const char* name);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }

  // Sets `entry` to the library's `symbol`; false (entry null) when the library is not open or
  // has no such symbol.
  template <typename Function>
  bool resolve(const char* symbol, Function& entry) const {
    entry = reinterpret_cast<Function>(address(symbol));
    return entry != nullptr;
  }

 private:
  void* address(const char* symbol) const;

  const char* name_;
  void* handle_;  // never closed: libraries keep global state until the process ends
};

}  // namespace plat
