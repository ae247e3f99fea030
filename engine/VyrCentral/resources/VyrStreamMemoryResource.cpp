// VyrStreamMemoryResource: loading the file through a file stream in 1,024-byte chunks.
#include "engine/VyrCentral/resources/VyrStreamMemoryResource.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrStreamFile.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

VyrStreamMemoryResource::VyrStreamMemoryResource(int heap, const VyrString& name, const VyrFilePath& path,
                                                 bool auto_delete)
    : VyrResourceBase(heap, name.c_str(), auto_delete), path_(path), stream_(heap) {}

bool VyrStreamMemoryResource::Allocate(int /*heap*/, bool /*flag*/) {
  VyrStreamFile file;
  if (!file.Open(path_, "rb")) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                " VyrStreamMemoryResource::Allocate - Unable to open file %s", path_.GetPath().c_str());
    return false;
  }
  // A reload starts from an empty stream: bytes of an earlier load (and where its reader left the
  // cursor) must not mix with the file's.
  stream_.Resize(0);
  stream_.Reset();
  bool held = stream_.Reserve(file.Size());
  char chunk[kChunkSize];
  unsigned long read = kChunkSize;
  while (held && read == kChunkSize) {
    read = file.Read(chunk, kChunkSize);
    held = stream_.Write(chunk, read) == read;
  }
  stream_.Reset();
  if (!held) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                " VyrStreamMemoryResource::Allocate - Unable to hold file %s in memory",
                path_.GetPath().c_str());
  }
  return held;
}

void VyrStreamMemoryResource::OnObjectSerialised(VyrNamedValueList& values) {
  VyrResourceBase::OnObjectSerialised(values);
  values.SetValue("path", path_.GetPath());
  values.SetValue("heap", GetHeap());
}
