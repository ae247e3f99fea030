// GLVyrPNGPrefetch: PNG textures read and decoded on worker threads ahead of need, so the GL
// thread only uploads them. Each requested path is resolved at construction exactly as a texture
// resource resolves it (VyrTextureFileChoice, on the calling thread, with the search paths and GL
// capabilities of that moment); paths that resolve to nothing or to a PVR file are left out.
// Workers take the files in the order given. A texture that resolves to another file when it
// loads (search paths or capabilities changed since; before a GL context there is no PVRTC) loads
// as if never prefetched.
//
// Take hands a decoded image over once: it waits for a decode that is running, and gives nothing
// for a file that is not in the store, not started yet (the caller then decodes it itself and the
// workers skip it), already taken, or that failed. Workers log nothing: a file that fails or warns
// gives nothing, so the caller's own load reports it as before.
//
// Destruction drops what has not started, waits for the running decodes and frees every image
// that was never taken. Threads: construction, Take and destruction on one thread; the workers
// read through the engine file system, which allows opens from several threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/GLVyrGfx/GLVyrPNGImage.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/strings/VyrString.h"

class GLVyrPNGPrefetch {
 public:
  GLVyrPNGPrefetch(const std::vector<VyrFilePath>& requested, int workers);
  ~GLVyrPNGPrefetch();

  GLVyrPNGPrefetch(const GLVyrPNGPrefetch&) = delete;
  GLVyrPNGPrefetch& operator=(const GLVyrPNGPrefetch&) = delete;

  // The decoded image of `found` (a full name the file system resolved), or nothing.
  std::optional<GLVyrPNGImage> Take(const VyrFilePath& found);

 private:
  enum class State { kWaiting, kDecoding, kDone, kTaken };
  struct Slot {
    VyrString file;
    State state = State::kWaiting;
    std::optional<GLVyrPNGImage> image;
  };

  void Work();

  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<Slot> slots_;
  std::size_t next_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
