// A float attribute of an object list's definition, by name; the default when the definition has
// none.
#pragma once

#include "framework/GameCore3D/math/MathFuncs.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectList.h"

inline float ObjectFloatAttribute(const ObjectDef* definition, const char* name, float default_value) {
  float value = default_value;
  ObjectList::getFloatAttribute(definition, MathFuncs::stringHash(name), &value, default_value);
  return value;
}
