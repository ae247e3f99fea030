// VyrCentralLib: the start-up of the engine's object layer. Initialise sets the layer's heaps,
// creates the name-keyed type database with the serialisers of every plain value type and its
// generic sub-object serialisers, and creates the object factory. DefineVyrCentralInterfaces then
// registers the resource instancers and the object instancers, hands both factories to both type
// databases and lets every core type describe itself. The application object calls the two, in
// that order, while it starts (after the resource factory exists), before it registers its own
// resource kinds.
//
// Ownership: nothing is torn down; the type database, its serialisers and the object factory live
// until the process ends (a second Initialise replaces them).
// Threads: main thread, during start-up only.
#pragma once

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCentral/objects/VyrObjectFactory.h"

class VyrCentralTypeDatabase2;

class VyrCentralLib {
 public:
  // The object factory: room for 9 instancers, all of which the library registers.
  using ObjectFactory = VyrObjectFactory<VyrObject, 10>;
  // Size of the character buffers behind "char*" variables (255 characters and the terminator).
  static constexpr unsigned long kCStringBufferSize = 256;

  VyrCentralLib() = delete;

  // In order: stores the three heaps; creates the name-keyed type database on the central heap with
  // a pool of `type_pool_size` entries; registers the text serialisers "bool", "int", "char",
  // "float", "string", "VyrVector2", "VyrVector3", "VyrVector4", "VyrQuaternion", "VyrColour",
  // "VyrVariant" and "char*", then the binary ones of the same names but "VyrVariant"; registers
  // the sub-object serialisers "VyrNamedValueList", "VyrObjectProperties" and
  // "VyrResourceSetAccessor"; creates the object factory on the central heap. True.
  static bool Initialise(int central_heap, int working_heap, int object_heap, unsigned long type_pool_size);

  // In order: registers "VyrResourceSet", "VyrResourceSetResource" and "VyrObjectResource" in the
  // resource factory (instancers on the working heap); registers the nine default object
  // instancers (the five event data types, the NURBS spline, the property record, VyrObject and
  // VyrObjectProperties); registers the object factory and the resource factory in the name-keyed
  // database; lets VyrObject, VyrResourceSet, VyrObjectResource, VyrResourceSetResource and the
  // property record describe themselves; registers both factories in `database`; lets the NURBS
  // spline and the event data types (container, path, graph, zone, event) describe themselves in
  // `database`. Needs Initialise, the resource factory and `database`; without them it logs an
  // error and stops.
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // The object factory, or null before Initialise.
  static ObjectFactory* GetObjectFactory();
  static int GetCentralHeap();
  static int GetWorkingHeap();
  // Stored by Initialise; nothing else reads it.
  static int GetObjectHeap();
};
