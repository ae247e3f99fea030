// VyrObject: the root of every engine object that the type databases describe, the object factory
// creates and the streamers read and write. It carries an object id (all bits set until one is
// given), an optional property bag that it owns, and an optional handle in a handle manager that is
// released when the object goes. Copies take the id and a deep copy of the bag, never the handle.
//
// VYR_RUNTIME_TYPE declares the runtime type of a class below VyrObject (see VyrRuntimeType.h).
//
// The type databases read and write `object_id_` and `properties_` at their offsets (the streamers
// put a bag they create into the `properties_` slot), so the bag is held by a plain owning pointer.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/VyrCentral/objects/VyrRuntimeType.h"
#include "engine/VyrCore/containers/VyrHandle.h"
#include "engine/VyrCore/events/VyrEvent.h"

class VyrCentralTypeDatabase2;
class VyrHandleManager;
class VyrNamedValueList;
class VyrObjectProperties;

// Declares the runtime type of ClassName, whose direct base BaseName is VyrObject or a class
// declared with this macro: its id, the five type questions (own id or name first, then the base's
// answer) and its class name, the text of ClassName (also the static class_RTTName). Put it first in
// the class body; it leaves the access public.
#define VYR_RUNTIME_TYPE(ClassName, BaseName)                                                             \
 public:                                                                                                  \
  static constexpr char rtti_token = 0;                                                                   \
  static constexpr VyrRuntimeTypeId class_RTTID = &rtti_token;                                            \
  [[maybe_unused]] static constexpr const char* class_RTTName = #ClassName;                               \
  VyrRuntimeTypeId RTTGetType() const override { return class_RTTID; }                                    \
  bool RTTSubClassOf(VyrRuntimeTypeId id) const override {                                                \
    return id == class_RTTID || BaseName::RTTSubClassOf(id);                                              \
  }                                                                                                       \
  bool RTTImmediateSubClassOf(VyrRuntimeTypeId id) const override { return id == BaseName::class_RTTID; } \
  void* RTTGetAs(const char* class_name) const override {                                                 \
    if (class_name != nullptr && std::strcmp(class_name, #ClassName) == 0) {                              \
      return const_cast<ClassName*>(this);                                                                \
    }                                                                                                     \
    return BaseName::RTTGetAs(class_name);                                                                \
  }                                                                                                       \
  void* RTTGetAs(VyrRuntimeTypeId id) const override {                                                    \
    return id == class_RTTID ? const_cast<ClassName*>(this) : BaseName::RTTGetAs(id);                     \
  }                                                                                                       \
  const char* RTTGetClassName() const override { return #ClassName; }

class VyrObject : public VyrRuntimeType {
 public:
  enum ObjectNotification { OBJECT_DESERIALISED = 1 };
  using ObjectNotificationEvent = event_detail::EventType<2>::Create<ObjectNotification, VyrObject*>;

  // Raised with OBJECT_DESERIALISED and the object by OnObjectDeserialised. Lives from static
  // initialisation to process exit.
  static ObjectNotificationEvent object_notification;

  static constexpr char rtti_token = 0;
  static constexpr VyrRuntimeTypeId class_RTTID = &rtti_token;
  static constexpr const char* class_RTTName = "VyrObject";

  // Declares VyrObject in the name-keyed type database ("object_id" and "properties") and in
  // `database` ("object_id" and the owned "properties").
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // Object id all bits set, no property bag, no handle.
  VyrObject();
  // The fresh state, then Copy(other).
  VyrObject(const VyrObject& other);
  // Copy(other); this object keeps its own handle and handle manager.
  VyrObject& operator=(const VyrObject& other);
  // Deletes the property bag, then releases a non-zero handle from its manager.
  ~VyrObject() override;

  // VyrObject answers for its own id and the name "VyrObject" only; its direct base is the root.
  VyrRuntimeTypeId RTTGetType() const override { return class_RTTID; }
  bool RTTSubClassOf(VyrRuntimeTypeId id) const override { return id == class_RTTID; }
  bool RTTImmediateSubClassOf(VyrRuntimeTypeId id) const override { return id == VyrRuntimeTypeRTTID; }
  void* RTTGetAs(const char* class_name) const override;
  void* RTTGetAs(VyrRuntimeTypeId id) const override;
  virtual const char* RTTGetClassName() const { return "VyrObject"; }

  // The object's name, or null: objects have none unless a derived class gives one.
  virtual const char* GetObjectName() const { return nullptr; }
  // Called by the object writer with an empty list for the object's own extra values; the root
  // adds nothing.
  virtual void OnObjectSerialised(VyrNamedValueList& values);
  // Called after the object was read; raises object_notification.
  virtual void OnObjectDeserialised();

  // Takes other's object id and replaces this object's property bag with a deep copy of other's
  // (or none): the two objects never share a value afterwards. The handle is not copied.
  void Copy(const VyrObject& other);

  void SetObjectID(unsigned int id) { object_id_ = id; }
  unsigned int GetObjectID() const { return object_id_; }

  // The property bag, or null.
  VyrObjectProperties* GetProperties() { return properties_; }
  const VyrObjectProperties* GetProperties() const { return properties_; }
  // Replaces (and deletes) the bag; null leaves the object without one.
  void SetProperties(std::unique_ptr<VyrObjectProperties> properties);

  // The handle this object holds in `manager`; the destructor removes a non-zero handle from it.
  // The manager must outlive the object.
  void SetHandle(VyrHandle handle, VyrHandleManager* manager);
  VyrHandle GetHandle() const { return handle_; }
  VyrHandleManager* GetHandleManager() const { return handle_manager_; }

 private:
  uint32_t object_id_ = 0xFFFFFFFFu;
  VyrObjectProperties* properties_ = nullptr;  // owned
  VyrHandle handle_;
  VyrHandleManager* handle_manager_ = nullptr;
};
