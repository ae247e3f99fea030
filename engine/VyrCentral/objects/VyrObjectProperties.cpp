// VyrObjectProperties: the hash-keyed value list.
#include "engine/VyrCentral/objects/VyrObjectProperties.h"

#include "engine/VyrCore/common/VyrCrypt.h"

VyrObjectProperties::VyrObjectProperties() : entries_(-1) {}

VyrObjectProperties::~VyrObjectProperties() = default;

unsigned int VyrObjectProperties::GetPropertyHash(unsigned long index) const {
  return index < entries_.size() ? entries_[index].hash : 0;
}

const boost::any* VyrObjectProperties::GetProperty(unsigned long index) const {
  return index < entries_.size() ? &entries_[index].value : nullptr;
}

const boost::any* VyrObjectProperties::LookupProperty(unsigned int hash, unsigned int& index) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].hash == hash) {
      index = static_cast<unsigned int>(i);
      return &entries_[i].value;
    }
  }
  index = 0xFFFFFFFFu;
  return nullptr;
}

void VyrObjectProperties::SetProperty(unsigned int hash, const boost::any& value) {
  SetupPropertyValues(hash, value);
}

void VyrObjectProperties::SetProperty(const char* name, const boost::any& value) {
  SetupPropertyValues(VyrCrypt::StringHash(name), value);
}

void VyrObjectProperties::SetupPropertyValues(unsigned int hash, const boost::any& value) {
  unsigned int index = 0;
  if (LookupProperty(hash, index) != nullptr) {
    entries_[index].value = value;  // clones before the old holder goes, so `value` may be that entry
    return;
  }
  Property entry{hash, value};  // cloned before the vector may move: `value` may live in it
  entries_.push_back(std::move(entry));
}
