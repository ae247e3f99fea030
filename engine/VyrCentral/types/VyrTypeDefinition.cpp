// VyrTypeDefinition: names, the base chain and variable lookup across it.
#include "engine/VyrCentral/types/VyrTypeDefinition.h"

#include <cstring>

VyrTypeDefinition::VyrTypeDefinition(const char* name, int type_id, const char* description,
                                     const char* second_text, VyrTypeDefinition* base, int heap)
    : type_id_(type_id),
      description_(description),
      second_text_(second_text),
      inherited_count_(base == nullptr ? 0 : base->GetTotalVariableCount()),
      base_(base),
      variables_(heap) {
  if (name != nullptr) std::strncpy(name_, name, kMaxNameLength);
}

const VyrTypeDefinition::Variable* VyrTypeDefinition::GetVariable(int index) const {
  const VyrTypeDefinition* declaring = GetDeclaringDefinition(index);
  if (declaring == nullptr) return nullptr;
  return &declaring->variables_[static_cast<std::size_t>(index - declaring->inherited_count_)];
}

const VyrTypeDefinition* VyrTypeDefinition::GetDeclaringDefinition(int index) const {
  if (index < 0 || index >= GetTotalVariableCount()) return nullptr;
  const VyrTypeDefinition* definition = this;
  // Each definition's inherited count was fixed when it was defined; variables a base declared
  // later are not part of this numbering.
  while (definition != nullptr && index < definition->inherited_count_) definition = definition->base_;
  if (definition == nullptr) return nullptr;
  const int own = index - definition->inherited_count_;
  return own < static_cast<int>(definition->variables_.size()) ? definition : nullptr;
}
