// VyrResourceSetResource: a resource whose content is a resource set read from an XML resource-set
// file (VyrStreamerXML), so that one resource set can pull in another. Its first reference reads the
// set and takes one reference on it (which, with the set's add-reference, loads every member); its
// last reference gives that reference back and the set goes with it.
//
// Failure: a missing or malformed file (or one that does not hold a resource set) is logged as
// "Unable to process resource set %s" and leaves the resource allocated with no set.
// Ownership: the set read belongs to this resource until it is released. Threads: main thread only.
#pragma once

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/files/VyrFilePath.h"

class VyrResourceSet;

class VyrResourceSetResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(VyrResourceSetResource, VyrResourceBase)

 public:
  // Declares "VyrResourceSetResource" in the name-keyed type database, so that resource-set files
  // can name it.
  static void DefineVyrCentralInterfaces();

  // `read_heap` is the heap the file is read with; `set_heap` the heap of the set (-1: the heap
  // given to Allocate).
  VyrResourceSetResource(int heap, const char* name, int read_heap, int set_heap, const VyrFilePath& path,
                         bool auto_delete);

  // Opens the path ("r") and reads the set with a pretty-printing streamer, then references it.
  // True.
  bool Allocate(int heap, bool flag) override;
  // Gives the set's reference back; a set that would not go with it (not auto-delete) is
  // destroyed.
  void FreeAllocated() override;
  // The resource's values, then "path".
  void OnObjectSerialised(VyrNamedValueList& values) override;

  // The set read, or null.
  VyrResourceSet* GetResourceSet() const { return set_; }
  const VyrFilePath& GetPath() const { return path_; }

 private:
  VyrFilePath path_;
  int read_heap_;
  int set_heap_;
  VyrResourceSet* set_ = nullptr;  // owned through its reference, see FreeAllocated
};
