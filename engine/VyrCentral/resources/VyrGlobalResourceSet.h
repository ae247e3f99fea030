// VyrGlobalResourceSet: the process-wide resource set "global". Every resource constructed while it
// exists joins it, and the game finds fonts, textures, models, sounds and string tables by name
// through FetchResource.
//
// Ownership: the set lives from Initialise to Cleanup (or until it is destroyed as a resource);
// destroying it destroys every member that is not auto-delete.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/resources/VyrResourceSet.h"

class VyrGlobalResourceSet {
 public:
  VyrGlobalResourceSet() = delete;

  // Creates the set "global" with `max_size` slots (no add-reference, auto-delete) and returns
  // true. The set is created before it becomes the global set, so it is not a member of itself.
  // Once a global set exists, later calls keep it (its members are in use).
  static bool Initialise(int heap, int max_size);
  // Destroys the global set (its members that are not auto-delete with it); afterwards there is
  // none until the next Initialise.
  static void Cleanup();

  // The global set, or null.
  static VyrResourceSet* GetInstance();

  // Adds the resource to the global set. When there is no global set, or it is full or locked, the
  // resource's name is logged and the result is false: the resource is then not found by name.
  static bool AddResource(VyrResourceBase* resource);
  // Takes this very resource out of the global set and, unless its destruction has already begun,
  // deletes it; true when the set held it, else false (nothing is deleted).
  static bool RemoveResource(VyrResourceBase* resource);
  // The member of that name, or null (also when there is no global set).
  static VyrResourceBase* FetchResource(const char* name);

  // Called by every set's destructor: the global set forgets itself when it is the one going.
  static void OnSetDestroyed(const VyrResourceSet* set);
};
