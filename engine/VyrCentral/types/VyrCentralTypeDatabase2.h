// VyrCentralTypeDatabase2: the key-based type database. Like the name-keyed database it describes
// object types and their member variables, but it knows a type by the StringHash of its name and by
// its type key (VyrCentralTypeKey: class_RTTID for classes, small numbers for built-in values), and
// types are declared through a typed binder (VyrCentralTypeBinder, returned by DefineType: include
// "engine/VyrCentral/types/VyrCentralTypeBinder.h" to define types).
//
// The application creates one with the default text serialisers, hands it to
// VyrCentralLib::DefineVyrCentralInterfaces (every core type declares itself in it) and deletes it
// when it shuts down.
//
// Ownership: the database owns its serialisers and definitions (and through them every accessor and
// sub-object serialiser made for a variable); factories are borrowed and must outlive it.
// Threads: main thread only; filled during start-up and only read afterwards.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCentral/types/VyrCentralTypeKey.h"
#include "engine/VyrCentral/types/VyrTypeDefinition2.h"
#include "engine/VyrCore/containers/VyrContainers.h"

class VyrObject;
class VyrObjectFactoryInterface;
template <typename T>
class VyrCentralTypeBinder;

class VyrCentralTypeDatabase2 {
 public:
  // With `register_default_serialisers`, the text serialisers of bool, char, int, unsigned int,
  // float, char*, VyrString, VyrVector2, VyrVector3, VyrColour, VyrVariant and VyrQuaternion are
  // registered, in that order.
  explicit VyrCentralTypeDatabase2(bool register_default_serialisers);
  VyrCentralTypeDatabase2(const VyrCentralTypeDatabase2&) = delete;
  VyrCentralTypeDatabase2& operator=(const VyrCentralTypeDatabase2&) = delete;
  ~VyrCentralTypeDatabase2();

  // Appends {key, form, serialiser}; the database takes the serialiser.
  void RegisterSerialiser(VYR_SERIALISATION_TYPE type, uintptr_t key,
                          std::unique_ptr<VyrSerialiser> serialiser);
  template <typename T>
  void RegisterSerialiser(VYR_SERIALISATION_TYPE type, std::unique_ptr<VyrSerialiser> serialiser) {
    RegisterSerialiser(type, VyrCentralTypeKey<T>::Key(), std::move(serialiser));
  }
  // The first serialiser of that form and key, or null.
  VyrSerialiser* GetSerialiser(VYR_SERIALISATION_TYPE type, uintptr_t key) const;
  template <typename T>
  VyrSerialiser* GetSerialiser(VYR_SERIALISATION_TYPE type) const {
    return GetSerialiser(type, VyrCentralTypeKey<T>::Key());
  }

  // Appends a factory.
  void RegisterFactory(VyrObjectFactoryInterface* factory);
  const VyrVector<VyrObjectFactoryInterface*>& GetFactories() const { return factories_; }

  // The first definition with that name hash, or null.
  VyrTypeDefinition2* GetTypeDefinition(uint32_t name_hash) const;
  // The first definition whose name hashes as `name`; null for a null name.
  VyrTypeDefinition2* GetTypeDefinition(const char* name) const;
  // The first definition with that type key, or null.
  VyrTypeDefinition2* GetTypeDefinitionByKey(uintptr_t key) const;
  template <typename T>
  VyrTypeDefinition2* GetTypeDefinition() const {
    return GetTypeDefinitionByKey(VyrCentralTypeKey<T>::Key());
  }
  const VyrVector<std::unique_ptr<VyrTypeDefinition2>>& GetDefinitions() const { return definitions_; }

  // Defines the runtime-typed class T over its base B (found by B's class name; none when B is not
  // defined) and returns the binder that declares T's variables. Defined in VyrCentralTypeBinder.h.
  template <typename T, typename B = VyrObject>
  VyrCentralTypeBinder<T> DefineType();

  // Appends a definition (DefineType's step); returns it.
  VyrTypeDefinition2* AddDefinition(const char* name, uintptr_t type_key, VyrTypeDefinition2* base);

 private:
  struct SerialiserEntry {
    uintptr_t key;
    VYR_SERIALISATION_TYPE type;
    std::unique_ptr<VyrSerialiser> serialiser;
  };

  int heap_ = 0;
  VyrVector<SerialiserEntry> serialisers_;
  VyrVector<std::unique_ptr<VyrTypeDefinition2>> definitions_;
  VyrVector<VyrObjectFactoryInterface*> factories_;
};
