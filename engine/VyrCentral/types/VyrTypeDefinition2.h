// VyrTypeDefinition2: one object type of the key-based type database (VyrCentralTypeDatabase2): its
// name, the StringHash of the name, its type key (the class's class_RTTID), its base and its member
// variables. Each variable records the member's offset (from the address of an object of the
// declaring class), type key and type name, and what serves it: an accessor for a built-in value,
// a nested definition for an object, or a sub-object serialiser for a container.
//
// Ownership: a variable owns its accessor and sub-object serialiser; definitions belong to the
// database. Variable names and type names are not copied (callers pass literals).
// Threads: main thread only; filled during start-up and only read afterwards.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"
#include "engine/VyrCentral/types/VyrCentralAttributeAccessor.h"
#include "engine/VyrCore/containers/VyrContainers.h"

class VyrTypeDefinition2 {
 public:
  static constexpr int kMaxNameLength = 47;

  struct Variable {
    const char* name = nullptr;
    uintptr_t type_key = 0;
    const char* type_name = nullptr;
    unsigned long offset = 0;
    std::unique_ptr<VyrCentralAttributeAccessor> accessor;  // built-in values, else null
    bool is_pointer = false;                                // the member points at an object
    bool is_owned = false;                                  // the holder owns the pointee
    VyrTypeDefinition2* nested_definition = nullptr;
    std::unique_ptr<VyrSubObjectSerialiser> sub_object_serialiser;
  };

  // `name` is kept to kMaxNameLength characters; the hash is taken of the whole name.
  VyrTypeDefinition2(const char* name, uintptr_t type_key, VyrTypeDefinition2* base);
  VyrTypeDefinition2(const VyrTypeDefinition2&) = delete;
  VyrTypeDefinition2& operator=(const VyrTypeDefinition2&) = delete;

  const char* GetName() const { return name_; }
  uint32_t GetNameHash() const { return name_hash_; }
  uintptr_t GetTypeKey() const { return type_key_; }
  // The base's own variables plus its inherited count when this type was defined; 0 without one.
  int GetInheritedVariableCount() const { return inherited_count_; }
  VyrTypeDefinition2* GetBase() const { return base_; }
  const VyrVector<Variable>& GetVariables() const { return variables_; }

  // Appends a variable with that name and type name, everything else empty, and returns it. The
  // reference is valid until the next AddVariable.
  Variable& AddVariable(const char* name, const char* type_name);
  // The own variable of that name, or null.
  const Variable* FindVariable(const char* name) const;

 private:
  char name_[kMaxNameLength + 1] = {};
  uint32_t name_hash_;
  uintptr_t type_key_;
  int inherited_count_;
  VyrTypeDefinition2* base_;
  VyrVector<Variable> variables_;
};
