// VyrObjectProperties: an object's bag of extra values, each kept under the VyrCrypt::StringHash of
// its name (the names themselves are not kept) in insertion order; an entry's index is its
// position. Setting a hash that is present replaces that entry's value. Lookups are linear: bags
// are small. Copies clone every value.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "engine/VyrCentral/objects/BoostAny.h"
#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"

class VyrObjectProperties : public VyrObject {
  VYR_RUNTIME_TYPE(VyrObjectProperties, VyrObject)

 public:
  struct Property {
    uint32_t hash;
    boost::any value;
  };

  VyrObjectProperties();
  // The object part as VyrObject::Copy (id and, recursively, the bag's own bag), then every entry
  // with its value cloned.
  VyrObjectProperties(const VyrObjectProperties& other) = default;
  VyrObjectProperties& operator=(const VyrObjectProperties& other) = default;
  ~VyrObjectProperties() override;

  unsigned long GetNumProperties() const { return entries_.size(); }
  // The hash of the entry at `index`, 0 when out of range.
  unsigned int GetPropertyHash(unsigned long index) const;
  // The value of the entry at `index`, null when out of range. Valid until the bag next changes.
  const boost::any* GetProperty(unsigned long index) const;
  // The first entry with that hash and its index; null and index all bits set when there is none.
  const boost::any* LookupProperty(unsigned int hash, unsigned int& index) const;

  // Stores a copy of `value` under the hash, or under the StringHash of `name`.
  void SetProperty(unsigned int hash, const boost::any& value);
  void SetProperty(const char* name, const boost::any& value);

 private:
  void SetupPropertyValues(unsigned int hash, const boost::any& value);

  VyrVector<Property> entries_;
};
