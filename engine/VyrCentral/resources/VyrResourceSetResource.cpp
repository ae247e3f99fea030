// VyrResourceSetResource: reading a resource-set file on the first reference.
#include "engine/VyrCentral/resources/VyrResourceSetResource.h"

#include <memory>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/serialisation/VyrStreamerXML.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrStreamFile.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Ties the lifetime of a resource set read from a file to the references held on this resource.
// Allocate reads the file, checks that the object found is a resource set and takes one reference
// on it; FreeAllocated undoes exactly that. Between the two, set_ is the link they share, and null
// there means that there is nothing to give back.
void VyrResourceSetResource::DefineVyrCentralInterfaces() {
  VyrCentralTypeDatabase::DefineType("VyrResourceSetResource", "Resource set Resource", "VyrResourceBase",
                                     nullptr);
}

VyrResourceSetResource::VyrResourceSetResource(int heap, const char* name, int read_heap, int set_heap,
                                               const VyrFilePath& path, bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete), path_(path), read_heap_(read_heap), set_heap_(set_heap) {}

bool VyrResourceSetResource::Allocate(int heap, bool /*flag*/) {
  VyrStreamFile file(path_, "r");
  VyrStreamerXML streamer(read_heap_, true);
  // Owns whatever object the file held until the cast proves it to be a set. A file that did not
  // open gives null here and takes the same failure path as an object of another type.
  std::unique_ptr<VyrObject> read(
      file.IsReadReady() ? streamer.Read(&file, nullptr, set_heap_ == -1 ? heap : set_heap_) : nullptr);
  set_ = VyrCast<VyrResourceSet>(read.get());
  if (set_ == nullptr) {
    VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ERROR, "Unable to process resource set %s",
                path_.GetPath().c_str());
    return true;  // whatever else was read goes (a resource leaves its sets as it is deleted)
  }
  read.release();  // now held through its reference
  set_->AddRef(false);
  return true;
}

void VyrResourceSetResource::FreeAllocated() {
  if (set_ == nullptr) return;
  VyrResourceSet* set = set_;
  // Cleared before the reference goes, so a further call finds null and returns early.
  set_ = nullptr;
  // Asked before RemoveRef, since an auto-delete set may no longer exist after it.
  const bool goes_with_reference = set->IsAutoDelete();
  set->RemoveRef();
  if (!goes_with_reference) set->Destroy();
}

void VyrResourceSetResource::OnObjectSerialised(VyrNamedValueList& values) {
  VyrResourceBase::OnObjectSerialised(values);
  values.SetValue("path", path_.GetPath());
}
