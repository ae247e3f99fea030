// VyrAsyncReadJob: one read for the file system's asynchronous read thread. The caller owns the
// record, fills the request, queues it with VyrFileSystem::QueueAsyncRead and keeps it alive until
// `done` reads true; from then on `count` holds the number of elements read.
#pragma once

#include <atomic>
#include <cstdint>

struct VyrFile;

struct VyrAsyncReadJob {
  VyrFile* file = nullptr;
  void* buffer = nullptr;
  uint32_t size = 0;
  // Elements asked for; replaced by the elements read before `done` is set.
  uint32_t count = 0;
  std::atomic<bool> done{false};
  // Queue link, owned by the read thread's queue while the job is queued.
  VyrAsyncReadJob* next = nullptr;
};
