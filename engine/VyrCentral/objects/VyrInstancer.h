// VyrInstancer<T>: an instancer of objects of the family T (resources, objects, locales), kept in
// a VyrFactory under a name. The caller owns what it returns.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancerInterface.h"
#include "engine/VyrCore/strings/VyrString.h"

template <typename T>
class VyrInstancer : public VyrInstancerInterface {
 public:
  using VyrInstancerInterface::VyrInstancerInterface;

  // Builds an object from "name=value|..." parameter text; `parent` is null for the factory's
  // calls. Null when the parameters do not describe an object.
  virtual T* Instantiate(int heap, T* parent, const VyrString& parameters) = 0;
  // Builds an object with default parameters: Instantiate with no parent and empty text.
  virtual T* CreateDefaultInstance(int heap) { return Instantiate(heap, nullptr, VyrString()); }
};
