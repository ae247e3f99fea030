// VyrCentralTypeDatabase: registries, type definitions and the resolution of declared variables.
#include "engine/VyrCentral/types/VyrCentralTypeDatabase.h"

#include <climits>
#include <cstring>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/objects/VyrObjectFactoryInterface.h"
#include "engine/VyrCore/common/VyrLog.h"

// Keeps a run-time catalogue of object types and turns the type text of each declared variable
// into pointers to serialisers or other definitions. That resolution happens once and sees only
// what is registered at that moment, so serialisers and nested types must come before the
// variables that use them. The static operations share their state through `instance`, which the
// constructor sets and the destructor clears. Creating objects does not consult the definitions:
// it asks the factories in turn.
VyrCentralTypeDatabase* VyrCentralTypeDatabase::instance = nullptr;

namespace {

// Holds the database that Initialise made. The function-local static is built on first use and
// destroys its database at program exit, which also clears `instance`.
std::unique_ptr<VyrCentralTypeDatabase>& Owned() {
  static std::unique_ptr<VyrCentralTypeDatabase> owned;
  return owned;
}

// The empty test must come first, because back() on an empty string is undefined.
bool EndsWith(const VyrString& text, char last) { return !text.empty() && text.back() == last; }

// The element count of an array text "T[n]" (n cut at INT_MAX), with the text cut at the "[".
// Texts that are not arrays are left alone and give 1.
int TakeArrayCount(VyrString& text) {
  if (!EndsWith(text, ']')) return 1;
  // The last "[" is used, so "T[2][3]" gives 3 and leaves "T[2]".
  const std::size_t open = text.rfind('[');
  if (open == VyrString::npos) return 1;
  long long count = 0;
  // Stops at the "]" or at the first character that is not a digit, so "T[N]" reads as 0 and ends
  // up as 1.
  for (std::size_t i = open + 1; i + 1 < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    count = count * 10 + (text[i] - '0');
    // Capping inside the loop keeps the next multiplication by ten within long long, however many
    // digits follow.
    if (count > INT_MAX) count = INT_MAX;
  }
  text.resize(open);
  return count == 0 ? 1 : static_cast<int>(count);
}

}  // namespace

VyrCentralTypeDatabase::VyrCentralTypeDatabase(int heap, unsigned long pool_size)
    : heap_(heap),
      serialisers_(heap),
      sub_object_serialisers_(heap),
      definitions_(heap),
      factories_(heap),
      pool_(pool_size, heap, "VyrCentralTypeDatabase") {
  instance = this;
}

VyrCentralTypeDatabase::~VyrCentralTypeDatabase() {
  // A newer database may have taken over `instance` by now; the test keeps this destructor from
  // clearing that one's pointer.
  if (instance == this) instance = nullptr;
}

bool VyrCentralTypeDatabase::Initialise(int heap, unsigned long pool_size) {
  // The old database goes first, so two never exist at once; `instance` is null until the
  // constructor below sets it. Pointers obtained from the old database's definitions or
  // serialisers dangle from here on.
  Owned().reset();
  Owned() = std::make_unique<VyrCentralTypeDatabase>(heap, pool_size);
  return true;
}

void VyrCentralTypeDatabase::RegisterSerialiser(VYR_SERIALISATION_TYPE type, const char* name,
                                                std::unique_ptr<VyrSerialiser> serialiser) {
  if (instance == nullptr || name == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Serialiser '%s' registered without a type database.",
                name == nullptr ? "" : name);
    // Returning here destroys the serialiser, since the by-value unique_ptr still owns it.
    return;
  }
  instance->serialisers_.push_back(SerialiserType{instance->Intern(name), type, std::move(serialiser)});
}

void VyrCentralTypeDatabase::RegisterSubObjectSerialiser(const char* name,
                                                         std::unique_ptr<VyrSubObjectSerialiser> serialiser) {
  if (instance == nullptr || name == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "Sub-object serialiser '%s' registered without a type database.",
                name == nullptr ? "" : name);
    return;
  }
  instance->sub_object_serialisers_.push_back(
      SubObjectSerialiserType{instance->Intern(name), std::move(serialiser)});
}

void VyrCentralTypeDatabase::RegisterFactory(VyrObjectFactoryInterface* factory) {
  if (instance == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Factory registered without a type database.");
    return;
  }
  // Only the pointer is kept, and lookups call through it without a null test, so it must not be
  // null.
  instance->factories_.push_back(factory);
}

VyrSerialiser* VyrCentralTypeDatabase::GetSerialiser(VYR_SERIALISATION_TYPE type, const char* name) {
  if (instance == nullptr || name == nullptr) return nullptr;
  for (const SerialiserType& entry : instance->serialisers_) {
    // Form and name must both match, which lets one type name carry a binary and a text serialiser
    // side by side.
    if (entry.type == type && entry.name != nullptr && std::strcmp(entry.name, name) == 0) {
      return entry.serialiser.get();
    }
  }
  return nullptr;
}

VyrSubObjectSerialiser* VyrCentralTypeDatabase::GetSubObjectSerialiser(const char* name) {
  if (instance == nullptr || name == nullptr) return nullptr;
  for (const SubObjectSerialiserType& entry : instance->sub_object_serialisers_) {
    if (entry.name != nullptr && std::strcmp(entry.name, name) == 0) return entry.serialiser.get();
  }
  return nullptr;
}

int VyrCentralTypeDatabase::GetObjectType(const char* name) {
  if (instance == nullptr || name == nullptr) return 0;
  for (const auto& definition : instance->definitions_) {
    if (std::strcmp(definition->GetName(), name) == 0) return definition->GetTypeID();
  }
  return 0;
}

VyrTypeDefinition* VyrCentralTypeDatabase::GetTypeDefinition(const char* name) {
  if (name == nullptr) return nullptr;
  // An unknown name becomes id 0, which the overload below rejects as out of range.
  return GetTypeDefinition(GetObjectType(name));
}

VyrTypeDefinition* VyrCentralTypeDatabase::GetTypeDefinition(int type_id) {
  if (instance == nullptr || type_id < 1 || type_id > static_cast<int>(instance->definitions_.size())) {
    return nullptr;
  }
  return instance->definitions_[static_cast<std::size_t>(type_id - 1)].get();
}

int VyrCentralTypeDatabase::DefineType(const char* name, const char* description, const char* base_name,
                                       const char* second_text) {
  if (instance == nullptr || name == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Type '%s' defined without a type database.",
                name == nullptr ? "" : name);
    return 0;
  }
  // "VyrObject" is exempt because it is the root. It has to be defined before the other types, or
  // their default base is not found and they get none.
  if ((base_name == nullptr || base_name[0] == '\0') && std::strcmp(name, "VyrObject") != 0)
    base_name = "VyrObject";
  // Ids are positions plus one: the third definition gets id 3 and sits at index 2.
  // GetTypeDefinition relies on this, so definitions must not be removed or reordered.
  const int type_id = static_cast<int>(instance->definitions_.size()) + 1;
  // The new definition copies its base's variable count now, so a base needs all its variables
  // declared before a type is derived from it.
  instance->definitions_.push_back(std::make_unique<VyrTypeDefinition>(
      name, type_id, instance->Intern(description), instance->Intern(second_text),
      GetTypeDefinition(base_name), instance->heap_));
  return type_id;
}

void VyrCentralTypeDatabase::DefineTypeRawAttribute(unsigned int type_id, const char* name,
                                                    const char* type_text, unsigned long offset,
                                                    unsigned long extra, const char* description) {
  // An id above INT_MAX turns negative in the cast and is refused. A missing database also gives
  // null here, so the code past the check can use `instance`.
  VyrTypeDefinition* definition = GetTypeDefinition(static_cast<int>(type_id));
  if (definition == nullptr || name == nullptr || type_text == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "Variable '%s' declared for unknown type %u.",
                name == nullptr ? "" : name, type_id);
    return;
  }
  VyrTypeDefinition::Variable variable;
  // The buffer is zero-filled and one longer than the limit, so a name cut at 47 characters still
  // ends in a null.
  std::strncpy(variable.name, name, VyrTypeDefinition::kMaxNameLength);
  variable.offset = offset;
  variable.extra = extra;
  variable.description = instance->Intern(description);

  VyrString type(type_text);
  // "VyrObjectProperties*" loses its star and becomes a pointer unless a text serialiser has that
  // full name. "float[3]" skips this step and becomes "float" with count 3.
  if (EndsWith(type, '*') && GetSerialiser(VYR_SERIALISATION_TEXT, type.c_str()) == nullptr) {
    type.pop_back();
    variable.is_pointer = true;
  }
  variable.count = TakeArrayCount(type);
  variable.type_name = instance->Intern(type.c_str());

  // Defined types are tried first, so a type name that also has serialisers is still treated as a
  // nested object.
  if (VyrTypeDefinition* nested = GetTypeDefinition(type.c_str()); nested != nullptr) {
    variable.kind = VyrTypeDefinition::KIND_OBJECT;
    variable.nested_definition = nested;
  } else if (VyrSubObjectSerialiser* sub_objects = GetSubObjectSerialiser(type.c_str());
             sub_objects != nullptr) {
    variable.kind = VyrTypeDefinition::KIND_SUB_OBJECTS;
    variable.sub_object_serialiser = sub_objects;
    // Replaces any count taken from an array text.
    variable.count = -1;
  } else {
    // Also the fallback for a name nothing knows: the variable is still added, with both
    // serialisers null and no log line.
    variable.kind = VyrTypeDefinition::KIND_VALUE;
    variable.binary_serialiser = GetSerialiser(VYR_SERIALISATION_BINARY, type.c_str());
    variable.text_serialiser = GetSerialiser(VYR_SERIALISATION_TEXT, type.c_str());
  }
  definition->AddVariable(variable);
}

VyrInstancerInterface* VyrCentralTypeDatabase::GetInstancerInterface(const VyrString& name) {
  if (instance == nullptr) return nullptr;
  for (VyrObjectFactoryInterface* factory : instance->factories_) {
    if (VyrInstancerInterface* found = factory->GetInstancerInterface(name); found != nullptr) return found;
  }
  return nullptr;
}

VyrObject* VyrCentralTypeDatabase::Instance(int heap, const char* type_name, const char* parameters) {
  if (instance == nullptr || type_name == nullptr) return nullptr;
  const VyrString type(type_name);
  const VyrString text(parameters == nullptr ? "" : parameters);
  // The order of registration decides when several factories can make the type; a null result
  // passes the request on to the next.
  for (VyrObjectFactoryInterface* factory : instance->factories_) {
    if (VyrObject* object = factory->InstanceVyrObject(heap, type, text); object != nullptr) {
      object->SetObjectID(0);
      return object;
    }
  }
  return nullptr;
}

// Valid ids run from 1 to this number, so a caller can visit the definitions by id.
int VyrCentralTypeDatabase::GetTypeCount() {
  return instance == nullptr ? 0 : static_cast<int>(instance->definitions_.size());
}
