// VyrObjectResource: loading an object file on the first reference.
#include "engine/VyrCentral/resources/VyrObjectResource.h"

#include "engine/VyrCentral/serialisation/VyrStreamerXML.h"
#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCore/files/VyrStreamFile.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Ties the content of one object file to the reference count of a resource. The constructor only
// stores the path and the read heap; the file is first opened when AddRef calls Allocate, and
// object_ then holds the result until FreeAllocated or the destructor deletes it.
void VyrObjectResource::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  VyrCentralTypeDatabase::DefineType("VyrObjectResource", "VyrObject Resource", "VyrObject", nullptr);
  database->DefineType<VyrObjectResource>();
}

VyrObjectResource::VyrObjectResource(int heap, const char* name, int read_heap, const VyrFilePath& path,
                                     bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete), path_(path), read_heap_(read_heap) {}

VyrObjectResource::~VyrObjectResource() = default;

bool VyrObjectResource::Allocate(int heap, bool /*flag*/) {
  VyrStreamFile file(path_, "rb");
  VyrStreamerXML streamer(read_heap_, true);
  // Replacing also deletes an object left from an earlier AddRef(true), whose last RemoveRef does
  // not call FreeAllocated.
  object_.reset(file.IsReadReady() ? streamer.Read(&file, nullptr, heap) : nullptr);
  return true;
}

void VyrObjectResource::FreeAllocated() { object_.reset(); }

void VyrObjectResource::OnObjectSerialised(VyrNamedValueList& values) {
  VyrResourceBase::OnObjectSerialised(values);
  values.SetValue("path", path_.GetPath());
}
