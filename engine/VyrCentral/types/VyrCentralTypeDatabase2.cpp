// VyrCentralTypeDatabase2: serialisers by key, definitions by hash or key.
#include "engine/VyrCentral/types/VyrCentralTypeDatabase2.h"

#include "engine/VyrCentral/serialisation/VyrSerialiserTextTypeConverter.h"
#include "engine/VyrCore/common/VyrCrypt.h"

namespace {

// Stores serialisers under a form and a numeric key, and definitions under a name hash and a type
// key, all searched linearly with the first match winning. The typed helper here derives the key
// from T, so a converter is registered under the same key that a typed lookup for T computes.
// Unlike the name-keyed database, the state belongs to each object, not to a static instance.
template <typename T>
void RegisterTextConverter(VyrCentralTypeDatabase2& database) {
  database.RegisterSerialiser<T>(VYR_SERIALISATION_TEXT,
                                 std::make_unique<VyrSerialiserTextTypeConverter<T>>());
}

}  // namespace

// `heap_` has a default value and is declared before the containers, so it is already set when
// they receive it.
VyrCentralTypeDatabase2::VyrCentralTypeDatabase2(bool register_default_serialisers)
    : serialisers_(heap_), definitions_(heap_), factories_(heap_) {
  if (!register_default_serialisers) return;
  RegisterTextConverter<bool>(*this);
  RegisterTextConverter<char>(*this);
  RegisterTextConverter<int>(*this);
  RegisterTextConverter<unsigned int>(*this);
  RegisterTextConverter<float>(*this);
  RegisterTextConverter<char*>(*this);
  RegisterTextConverter<VyrString>(*this);
  RegisterTextConverter<VyrVector2>(*this);
  RegisterTextConverter<VyrVector3>(*this);
  RegisterTextConverter<VyrColour>(*this);
  RegisterTextConverter<VyrVariant>(*this);
  RegisterTextConverter<VyrQuaternion>(*this);
}

VyrCentralTypeDatabase2::~VyrCentralTypeDatabase2() = default;

void VyrCentralTypeDatabase2::RegisterSerialiser(VYR_SERIALISATION_TYPE type, uintptr_t key,
                                                 std::unique_ptr<VyrSerialiser> serialiser) {
  // Adding a second serialiser for a form and key does not replace the first. To use another one
  // for a default type, construct with false and register it yourself.
  serialisers_.push_back(SerialiserEntry{key, type, std::move(serialiser)});
}

VyrSerialiser* VyrCentralTypeDatabase2::GetSerialiser(VYR_SERIALISATION_TYPE type, uintptr_t key) const {
  for (const SerialiserEntry& entry : serialisers_) {
    if (entry.type == type && entry.key == key) return entry.serialiser.get();
  }
  return nullptr;
}

void VyrCentralTypeDatabase2::RegisterFactory(VyrObjectFactoryInterface* factory) {
  factories_.push_back(factory);
}

VyrTypeDefinition2* VyrCentralTypeDatabase2::GetTypeDefinition(uint32_t name_hash) const {
  for (const auto& definition : definitions_) {
    if (definition->GetNameHash() == name_hash) return definition.get();
  }
  return nullptr;
}

VyrTypeDefinition2* VyrCentralTypeDatabase2::GetTypeDefinition(const char* name) const {
  // Names are compared only by hash, so two names with equal hashes count as the same type.
  return name == nullptr ? nullptr : GetTypeDefinition(VyrCrypt::StringHash(name));
}

VyrTypeDefinition2* VyrCentralTypeDatabase2::GetTypeDefinitionByKey(uintptr_t key) const {
  for (const auto& definition : definitions_) {
    if (definition->GetTypeKey() == key) return definition.get();
  }
  return nullptr;
}

VyrTypeDefinition2* VyrCentralTypeDatabase2::AddDefinition(const char* name, uintptr_t type_key,
                                                           VyrTypeDefinition2* base) {
  // The vector holds owning pointers, so its growth does not move the definitions, and base
  // pointers and returned pointers stay valid while the database lives.
  definitions_.push_back(std::make_unique<VyrTypeDefinition2>(name, type_key, base));
  return definitions_.back().get();
}
