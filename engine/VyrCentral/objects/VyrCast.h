// VyrCast: the safe down-cast of the engine's runtime typing. VyrCast<T>(object) is the object
// viewed as a T, or null when the pointer is null or the object is neither a T nor derived from
// one. T must declare its runtime type (a static class_RTTID).
#pragma once

#include "engine/VyrCentral/objects/VyrRuntimeType.h"

template <typename T>
T* VyrCast(VyrRuntimeType* object) {
  return object == nullptr ? nullptr : static_cast<T*>(object->RTTGetAs(T::class_RTTID));
}

template <typename T>
const T* VyrCast(const VyrRuntimeType* object) {
  return object == nullptr ? nullptr : static_cast<const T*>(object->RTTGetAs(T::class_RTTID));
}
