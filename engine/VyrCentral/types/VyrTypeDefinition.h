// VyrTypeDefinition: one object type of the name-keyed type database (VyrCentralTypeDatabase): its
// name, 1-based type id, description, base type and member variables. Each variable was resolved
// once, at declaration, to one of three kinds: a plain value with a binary and a text serialiser, a
// nested object of a defined type, or a container handled by a sub-object serialiser.
//
// Variables are numbered across the inheritance chain: the base's variables (its own inherited ones
// first) come before the type's own, so a variable's index is the inherited count plus its position
// in its own type's list.
//
// Offsets are byte offsets from the address of an object of the class that declared the variable
// (the address VyrObject::RTTGetAs gives for the declaring type's name).
//
// Ownership: definitions belong to the database; every text they point at is pooled in it.
// Threads: main thread only; filled during start-up and only read afterwards.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"

class VyrSerialiser;
class VyrSubObjectSerialiser;

class VyrTypeDefinition {
 public:
  // Names keep at most this many characters.
  static constexpr int kMaxNameLength = 47;

  enum Kind : int {
    KIND_VALUE = 1,        // serialised by the binary and text serialisers (either may be null)
    KIND_OBJECT = 2,       // a nested object of the type `nested_definition`
    KIND_SUB_OBJECTS = 3,  // a container served by `sub_object_serialiser`
  };

  struct Variable {
    char name[kMaxNameLength + 1] = {};
    const char* type_name = nullptr;  // pooled; after the pointer and array rules
    VyrSerialiser* binary_serialiser = nullptr;
    VyrSerialiser* text_serialiser = nullptr;
    unsigned long offset = 0;
    unsigned long extra = 0;  // passed through; every declaration gives all bits set
    int count = 1;            // 1 for a single value, the length of an array, -1 for sub-objects
    Kind kind = KIND_VALUE;
    bool is_pointer = false;                                  // the member points at a value of the type
    const char* description = nullptr;                        // pooled
    VyrTypeDefinition* nested_definition = nullptr;           // kind 2 only
    VyrSubObjectSerialiser* sub_object_serialiser = nullptr;  // kind 3 only
  };

  // `name` is cut to kMaxNameLength characters. `description` and `second_text` must be pooled.
  VyrTypeDefinition(const char* name, int type_id, const char* description, const char* second_text,
                    VyrTypeDefinition* base, int heap);
  VyrTypeDefinition(const VyrTypeDefinition&) = delete;
  VyrTypeDefinition& operator=(const VyrTypeDefinition&) = delete;

  const char* GetName() const { return name_; }
  int GetTypeID() const { return type_id_; }
  const char* GetDescription() const { return description_; }
  const char* GetSecondText() const { return second_text_; }
  // Null when the base is unknown or absent.
  VyrTypeDefinition* GetBase() const { return base_; }
  // The variables of the whole base chain (0 without a base).
  int GetInheritedVariableCount() const { return inherited_count_; }
  // The type's own variables, in declaration order.
  const VyrVector<Variable>& GetVariables() const { return variables_; }
  // Inherited plus own.
  int GetTotalVariableCount() const { return inherited_count_ + static_cast<int>(variables_.size()); }
  // The variable with that index across the inheritance chain, or null outside 0..total-1.
  const Variable* GetVariable(int index) const;
  // The definition that declares the variable with that index (this one or a base), or null.
  const VyrTypeDefinition* GetDeclaringDefinition(int index) const;

  void AddVariable(const Variable& variable) { variables_.push_back(variable); }

 private:
  char name_[kMaxNameLength + 1] = {};
  int type_id_;
  const char* description_;
  const char* second_text_;
  int inherited_count_;
  VyrTypeDefinition* base_;
  VyrVector<Variable> variables_;
};
