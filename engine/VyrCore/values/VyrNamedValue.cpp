// VyrNamedValue: pooled names.
#include "engine/VyrCore/values/VyrNamedValue.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"

// Pairs a variant's value with a name owned through the global string pool. Construction by copy,
// assignment, SetName and destruction all pass through Rename, which takes the new pool entry and
// gives back the old one, so an object holds one pool reference per name it carries. The value
// part is left to the base class.
VyrNamedValue::VyrNamedValue(int heap) : VyrVariant(AppropriateHeap(heap)) {}

// name_ is still null here, so Rename releases nothing and takes this copy's own reference,
// independent of the lifetime of the other value.
VyrNamedValue::VyrNamedValue(const VyrNamedValue& other) : VyrVariant(other) { Rename(other.name_); }

VyrNamedValue& VyrNamedValue::operator=(const VyrNamedValue& other) {
  VyrVariant::operator=(other);
  Rename(other.name_);
  return *this;
}

VyrNamedValue::~VyrNamedValue() { Rename(nullptr); }

void VyrNamedValue::SetName(const VyrString& name) { Rename(name.c_str()); }

void VyrNamedValue::SetName(const char* name) { Rename(name); }

const char* VyrNamedValue::GetName() const { return name_; }

void VyrNamedValue::Rename(const char* name) {
  VyrStringPool* pool = VyrGlobalStringPool::GetInstance();
  // Interned before the old name is released: both may be the same pooled text.
  const char* pooled = nullptr;
  if (name != nullptr) {
    if (pool != nullptr) {
      pooled = pool->AddString(name);
    } else {
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                  "VyrNamedValue: no global string pool for the name \"%s\"", name);
    }
  }
  if (name_ != nullptr && pool != nullptr) pool->RemoveString(name_);
  name_ = pooled;
}
