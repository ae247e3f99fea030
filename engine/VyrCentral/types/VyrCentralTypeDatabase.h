// VyrCentralTypeDatabase: the name-keyed type database. It describes engine object types at run
// time so that generic code (the XML object streamer) can create an object from its type name, walk
// its member variables and read or write each one through a serialiser. Types and variables are
// declared as text ("int", "VyrObjectProperties*", "float[3]"); each variable is resolved once, at
// declaration, to serialisers, a nested type or a sub-object serialiser (see DefineTypeRawAttribute).
//
// One instance, reached through the static operations, which act on `instance`; before Initialise
// they find nothing, and declarations and registrations are dropped with a log line. Lookups by
// name scan in registration order and are case-sensitive; the first entry of a name wins.
//
// Ownership: the database owns its definitions and the serialisers and sub-object serialisers
// registered in it; factories are borrowed and must outlive it. Every name, type text and
// description given to it is interned in its string pool "VyrCentralTypeDatabase".
// Threads: main thread only; filled during start-up, only read afterwards.
#pragma once

#include <memory>

#include "engine/VyrCentral/serialisation/VyrSerialiser.h"
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiser.h"
#include "engine/VyrCentral/types/VyrTypeDefinition.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/strings/VyrStringPool.h"

class VyrInstancerInterface;
class VyrObject;
class VyrObjectFactoryInterface;

class VyrCentralTypeDatabase {
 public:
  // The database, or null before Initialise.
  static VyrCentralTypeDatabase* instance;

  VyrCentralTypeDatabase(int heap, unsigned long pool_size);
  VyrCentralTypeDatabase(const VyrCentralTypeDatabase&) = delete;
  VyrCentralTypeDatabase& operator=(const VyrCentralTypeDatabase&) = delete;
  ~VyrCentralTypeDatabase();

  // Creates the database with a string pool of `pool_size` entries and makes it `instance`,
  // replacing (and deleting) one made before. True.
  static bool Initialise(int heap, unsigned long pool_size);

  // Appends; duplicates are not checked. The database takes the serialiser.
  static void RegisterSerialiser(VYR_SERIALISATION_TYPE type, const char* name,
                                 std::unique_ptr<VyrSerialiser> serialiser);
  static void RegisterSubObjectSerialiser(const char* name,
                                          std::unique_ptr<VyrSubObjectSerialiser> serialiser);
  // Appends a factory that Instance and GetInstancerInterface ask, in registration order.
  static void RegisterFactory(VyrObjectFactoryInterface* factory);

  // The first serialiser of that name and form, or null.
  static VyrSerialiser* GetSerialiser(VYR_SERIALISATION_TYPE type, const char* name);
  // The first sub-object serialiser of that name, or null.
  static VyrSubObjectSerialiser* GetSubObjectSerialiser(const char* name);

  // The type id of the first definition of that name, 0 when there is none.
  static int GetObjectType(const char* name);
  // The first definition of that name; null for a null or unknown name.
  static VyrTypeDefinition* GetTypeDefinition(const char* name);
  // The definition with that type id, or null.
  static VyrTypeDefinition* GetTypeDefinition(int type_id);

  // Defines a type and returns its id (the number of definitions so far + 1). Without a base name,
  // every type but "VyrObject" gets the base "VyrObject"; an unknown base leaves the type without
  // one. A name defined twice gets a second definition, which lookups by name never find.
  static int DefineType(const char* name, const char* description, const char* base_name,
                        const char* second_text);

  // Declares a variable of the type with that id, from its type text:
  //  1. a text ending in "*" with no text serialiser under the whole text loses the "*" and marks
  //     the variable a pointer ("char*" has serialisers and stays a value);
  //  2. a text then ending in "]" is an array T[n]: n is the element count (0 counts as 1);
  //  3. the kind: a defined type gives a nested object (kind 2); else a sub-object serialiser of
  //     that name gives a sub-object list (kind 3, count -1); else a value (kind 1) with the binary
  //     and text serialisers of that name, either of which may be null.
  // An unknown type id is logged and ignored.
  static void DefineTypeRawAttribute(unsigned int type_id, const char* name, const char* type_text,
                                     unsigned long offset, unsigned long extra, const char* description);

  // The first instancer any factory knows by that name, or null.
  static VyrInstancerInterface* GetInstancerInterface(const VyrString& name);
  // A new object from the first factory that can make `type_name` from `parameters`, with its
  // object id set to 0; null when none can (or for a null name). The caller owns the object.
  static VyrObject* Instance(int heap, const char* type_name, const char* parameters);

  // The number of definitions.
  static int GetTypeCount();

 private:
  struct SerialiserType {
    const char* name;
    VYR_SERIALISATION_TYPE type;
    std::unique_ptr<VyrSerialiser> serialiser;
  };
  struct SubObjectSerialiserType {
    const char* name;
    std::unique_ptr<VyrSubObjectSerialiser> serialiser;
  };

  const char* Intern(const char* text) { return text == nullptr ? nullptr : pool_.AddString(text); }

  int heap_;
  VyrVector<SerialiserType> serialisers_;
  VyrVector<SubObjectSerialiserType> sub_object_serialisers_;
  VyrVector<std::unique_ptr<VyrTypeDefinition>> definitions_;
  VyrVector<VyrObjectFactoryInterface*> factories_;
  VyrStringPool pool_;
};
