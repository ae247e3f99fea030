// VyrObjectResource: a resource whose content is one runtime-typed object read from an XML object
// file (VyrStreamerXML) on its first reference and deleted on its last. It is reached through its
// type name in resource-set files ("VyrObjectResource").
//
// A missing or malformed file leaves the resource allocated with no object.
// Ownership: the resource owns the loaded object. Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/files/VyrFilePath.h"

class VyrCentralTypeDatabase2;

class VyrObjectResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(VyrObjectResource, VyrResourceBase)

 public:
  // Declares "VyrObjectResource" ("VyrObject Resource", over "VyrObject") in the name-keyed type
  // database, and the class in `database`.
  static void DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database);

  // `read_heap` is the heap the file is read with.
  VyrObjectResource(int heap, const char* name, int read_heap, const VyrFilePath& path, bool auto_delete);
  ~VyrObjectResource() override;

  // Opens the path ("rb") and reads the object with a pretty-printing streamer; the object is
  // created with `heap`. On failure there is no object. True.
  bool Allocate(int heap, bool flag) override;
  // Deletes the object.
  void FreeAllocated() override;
  // The resource's values, then "path" (so a written file names the file to load again).
  void OnObjectSerialised(VyrNamedValueList& values) override;

  // The loaded object, or null.
  VyrObject* GetObject() const { return object_.get(); }
  const VyrFilePath& GetPath() const { return path_; }
  int GetReadHeap() const { return read_heap_; }

 private:
  VyrFilePath path_;
  int read_heap_;
  std::unique_ptr<VyrObject> object_;
};
