// ObjectDef: one object definition of a level's object list, read field by field out of its
// 64-byte little-endian record into native values. The list that holds it (and whose attribute
// words it reads) is named by `list`; definitions live as long as their ObjectList.
//
// Flags: bit 0 active (an object exists for it), bit 1 consumed (its object died), bit 2 refused (its
// type lies outside the game's type table); a definition with bits 0 to 2 clear is free to activate.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/VyrCore/math/VyrVector3.h"

class ObjectList;

struct ObjectDef {
  static constexpr uint16_t kActive = 1;
  static constexpr uint16_t kConsumed = 2;
  static constexpr uint16_t kRefused = 4;
  static constexpr uint16_t kStateMask = kActive | kConsumed | kRefused;
  // Sizes of the zero-terminated text fields, terminator included.
  static constexpr int kModelNameSize = 20;
  static constexpr int kNameSize = 8;

  int16_t type = 0;             // index into the game's GameObjectSpec table
  uint16_t flags = 0;           // see above
  int16_t attribute_start = -1;  // first word in the list's attribute table; -1 none
  float scale = 0.0f;
  VyrVector3 position;
  VyrVector3 further;           // three values the game reads per type (rotation angles)
  char model_name[kModelNameSize] = {};  // model or texture; empty or "NoModel" for none
  char name[kNameSize] = {};
  const ObjectList* list = nullptr;

  bool IsFree() const { return (flags & kStateMask) == 0; }
  // True when the model field names a model or texture (neither empty nor "NoModel").
  bool HasModel() const { return model_name[0] != '\0' && std::strcmp(model_name, "NoModel") != 0; }
};
