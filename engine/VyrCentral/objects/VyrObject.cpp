// VyrObject: copying, the property bag, handle release and the deserialisation notification.
#include "engine/VyrCentral/objects/VyrObject.h"

#include "engine/VyrCentral/objects/VyrObjectProperties.h"
#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"
#include "engine/VyrCore/containers/VyrHandleManager.h"

// Carries out the ownership rules of the root object. The copy constructor and the assignment both
// run Copy, which clones the other object's bag and hands the clone to SetProperties, where the
// old bag is deleted. A bag is itself a VyrObject, so copying or destroying one runs this same
// code again for any bag it holds.
VyrObject::ObjectNotificationEvent VyrObject::object_notification(-1);

// Both databases are told of the same two members by offset, so a member added, renamed or retyped
// here has to change in both halves.
void VyrObject::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  constexpr unsigned long kNoExtra = ~0ul;
  const int type = VyrCentralTypeDatabase::DefineType("VyrObject", "Base Vyr Object", nullptr, nullptr);
  VyrCentralTypeDatabase::DefineTypeRawAttribute(
      type, "object_id", "int", VYR_MEMBER_OFFSET(VyrObject, object_id_), kNoExtra, "ID of this object");
  VyrCentralTypeDatabase::DefineTypeRawAttribute(type, "properties", "VyrObjectProperties*",
                                                 VYR_MEMBER_OFFSET(VyrObject, properties_), kNoExtra,
                                                 "Additional properties on this object");

  auto binder = database->DefineType<VyrObject>();
  binder.DefineAttribute("object_id", VYR_MEMBER(VyrObject, object_id_));
  binder.DefineAttribute("properties", VYR_MEMBER(VyrObject, properties_), true);
}

VyrObject::VyrObject() = default;

// The member initialisers have already made properties_ null, so the SetProperties call inside
// Copy has no old bag to delete.
VyrObject::VyrObject(const VyrObject& other) : VyrRuntimeType() { Copy(other); }

VyrObject& VyrObject::operator=(const VyrObject& other) {
  Copy(other);
  return *this;
}

VyrObject::~VyrObject() {
  delete properties_;
  properties_ = nullptr;
  // A zero handle value means no handle is held, so the manager is left alone even if one was set.
  if (handle_manager_ != nullptr && handle_.Value() != 0) handle_manager_->Remove(handle_);
}

// Overrides made by VYR_RUNTIME_TYPE pass unmatched names down the base chain, which ends here
// with null. The result points at the VyrObject part, so it must be cast back to VyrObject*.
void* VyrObject::RTTGetAs(const char* class_name) const {
  if (class_name != nullptr && std::strcmp(class_name, "VyrObject") == 0) return const_cast<VyrObject*>(this);
  return nullptr;
}

void* VyrObject::RTTGetAs(VyrRuntimeTypeId id) const {
  return id == class_RTTID ? const_cast<VyrObject*>(this) : nullptr;
}

void VyrObject::OnObjectSerialised(VyrNamedValueList&) {}

void VyrObject::OnObjectDeserialised() { object_notification(OBJECT_DESERIALISED, this); }

void VyrObject::Copy(const VyrObject& other) {
  // Without this, a self-copy would replace the bag with its clone and invalidate pointers into
  // it.
  if (&other == this) return;
  object_id_ = other.object_id_;
  // The copy is made before the old bag goes: `other` may be that bag or live inside it.
  std::unique_ptr<VyrObjectProperties> copied;
  if (other.properties_ != nullptr) copied = std::make_unique<VyrObjectProperties>(*other.properties_);
  SetProperties(std::move(copied));
}

void VyrObject::SetProperties(std::unique_ptr<VyrObjectProperties> properties) {
  // Being handed the bag already held would otherwise delete it below and keep a dangling pointer.
  if (properties.get() == properties_) {
    properties.release();  // already held
    return;
  }
  delete properties_;
  properties_ = properties.release();
}

// Only records the pair; the destructor removes whichever handle was stored last.
void VyrObject::SetHandle(VyrHandle handle, VyrHandleManager* manager) {
  handle_ = handle;
  handle_manager_ = manager;
}
