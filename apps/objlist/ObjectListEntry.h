// ObjectListEntry: one object definition of a level's object list as the asset tools describe it
// before it is laid out in the file: the object's type, placement, model or texture, name and its
// named attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ObjectListAttribute {
  std::string name;  // stored as MathFuncs::stringHash(name)
  bool is_float = false;
  int32_t int_value = 0;
  float float_value = 0.0f;
};

struct ObjectListEntry {
  int16_t type = 0;  // index into the game's object type table
  float scale = 1.0f;
  std::array<float, 3> position{};
  std::array<float, 3> further{};  // three values the game reads per type
  std::string model;               // model or texture name; "NoModel" or empty for none
  std::string name;                // the object's name
  std::vector<ObjectListAttribute> attributes;
};
