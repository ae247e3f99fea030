// VyrResourceBase: names, the reference protocol and leaving the resource sets on destruction.
#include "engine/VyrCentral/resources/VyrResourceBase.h"

#include <cstring>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrStringHelper.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Runs the life of a resource: the constructor stores the name and joins the global set, AddRef
// and RemoveRef load and free the content as the count leaves and reaches 0, and Destroy or the
// destructor takes it out of its sets. destroying_ is shared by these paths and keeps a resource
// from being deleted twice.
VyrResourceBase::VyrResourceBase(int heap, const char* name, bool auto_delete)
    : heap_(heap), auto_delete_(auto_delete), containing_sets_(heap) {
  if (name == nullptr) name = "";
  // With a limit of 11, an 11-character name and its terminator fill the 12-byte buffer; 12
  // characters go to the heap.
  if (std::strlen(name) <= static_cast<std::size_t>(kInlineNameLength)) {
    std::strcpy(inline_name_, name);
  } else {
    heap_name_.reset(VyrStringHelper::Duplicate(name, heap));
    name_ = heap_name_.get();
  }
  // Must follow the name setup, because the set indexes the resource through name_.
  if (VyrGlobalResourceSet::GetInstance() != nullptr) VyrGlobalResourceSet::AddResource(this);
}

VyrResourceBase::~VyrResourceBase() { BeginDestruction(); }

void VyrResourceBase::BeginDestruction() {
  destroying_ = true;
  while (!containing_sets_.empty()) {
    // Each detached slot drops one record; a record without a slot is dropped here.
    if (containing_sets_.back()->DetachResource(this) == 0) containing_sets_.pop_back();
  }
}

void VyrResourceBase::AddRef(bool flag) {
  if (reference_count_ == 0) {
    Allocate(heap_, flag);
    if (!flag) allocated_ = true;
  }
  ++reference_count_;
}

void VyrResourceBase::RemoveRef() {
  if (reference_count_ == 0) {
    // Going below zero would make the next AddRef skip Allocate.
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "Trying to remove a nonexistant reference to %s!", name_);
    return;
  }
  --reference_count_;
  if (reference_count_ == 0 && allocated_) {
    FreeAllocated();
    allocated_ = false;
    // Comes last, since the object may no longer exist afterwards.
    if (auto_delete_) Destroy();
  }
}

void VyrResourceBase::Destroy() {
  // On true the resource may already be deleted, so no member is touched after it.
  if (VyrGlobalResourceSet::RemoveResource(this)) return;
  if (!destroying_) {
    destroying_ = true;
    delete this;
  }
}

void VyrResourceBase::OnObjectSerialised(VyrNamedValueList& values) {
  VyrObject::OnObjectSerialised(values);
  values.SetValue("name", name_);
}
