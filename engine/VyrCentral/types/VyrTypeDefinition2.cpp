// VyrTypeDefinition2: names, hashes and the variable list.
#include "engine/VyrCentral/types/VyrTypeDefinition2.h"

#include <cstring>

#include "engine/VyrCore/common/VyrCrypt.h"

// Builds one type's record at construction and then grows its own variable list. The inherited
// count is a snapshot, so a base needs its variables added before a derived type is constructed: a
// base inheriting 3 and owning 2 gives 5. Lookups search the own list and never climb to the base.
VyrTypeDefinition2::VyrTypeDefinition2(const char* name, uintptr_t type_key, VyrTypeDefinition2* base)
    : name_hash_(VyrCrypt::StringHash(name == nullptr ? "" : name)),
      type_key_(type_key),
      inherited_count_(base == nullptr ? 0
                                       : base->inherited_count_ + static_cast<int>(base->variables_.size())),
      base_(base) {
  // name_ starts zeroed and is one byte longer than the copy limit, so a cut name still ends in
  // NUL.
  if (name != nullptr) std::strncpy(name_, name, kMaxNameLength);
}

VyrTypeDefinition2::Variable& VyrTypeDefinition2::AddVariable(const char* name, const char* type_name) {
  Variable variable;
  variable.name = name;
  variable.type_name = type_name;
  // Moved because the unique_ptr members make Variable non-copyable.
  variables_.push_back(std::move(variable));
  return variables_.back();
}

const VyrTypeDefinition2::Variable* VyrTypeDefinition2::FindVariable(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const Variable& variable : variables_) {
    if (variable.name != nullptr && std::strcmp(variable.name, name) == 0) return &variable;
  }
  return nullptr;
}
