// VyrResourceFactory: the process-wide factory of resources by type name, with room for 39
// resource instancers. The start-up creates it before the global resource set; the central
// library and the application register their resource kinds in it.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/objects/VyrObjectFactory.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrResourceFactory : public VyrObjectFactory<VyrResourceBase, 40> {
 public:
  explicit VyrResourceFactory(int heap) : VyrObjectFactory<VyrResourceBase, 40>(heap) {}

  // Creates the factory. Once one exists, later calls keep it (its instancers are registered).
  static void Initialise(int heap);
  // Deletes the factory and its instancers; afterwards there is none until the next Initialise.
  static void Cleanup();
  // The factory, or null before Initialise.
  static VyrResourceFactory* GetInstance();
};
