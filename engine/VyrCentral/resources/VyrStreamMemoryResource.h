// VyrStreamMemoryResource: a resource that loads a whole file into a memory stream on its first
// reference. The bytes stay after the last reference and go with the resource; each new first
// reference loads the file afresh, so the stream always holds exactly the file as last read.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrCore/strings/VyrString.h"

class VyrStreamMemoryResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(VyrStreamMemoryResource, VyrResourceBase)

 public:
  // Bytes moved from the file to the stream per read.
  static constexpr unsigned long kChunkSize = 1024;

  // The stream is made with the resource's heap id; nothing is read until the first reference.
  VyrStreamMemoryResource(int heap, const VyrString& name, const VyrFilePath& path, bool auto_delete);

  // Reads the whole file (mode "rb") into the emptied stream and moves its cursor to the start.
  // False, with a log line, when the file cannot be opened (the stream keeps what it held) or the
  // stream cannot grow to hold it (the stream holds the part read).
  bool Allocate(int heap, bool flag) override;
  // Keeps the bytes: they stay readable until the resource is destroyed.
  void FreeAllocated() override {}
  // The resource's values, then "path" and "heap".
  void OnObjectSerialised(VyrNamedValueList& values) override;

  // The loaded bytes. The stream belongs to the resource.
  VyrStreamMemory& GetStream() { return stream_; }
  const VyrFilePath& GetPath() const { return path_; }

 private:
  VyrFilePath path_;
  VyrStreamMemory stream_;
};
