// VyrResourceBase: the base of every engine resource (fonts, textures, models, sounds, string
// tables, resource sets). A resource is a named, reference-counted VyrObject that loads its content
// on its first reference and releases it on its last.
//
// States (count, allocated) and the call that enters each:
//
//   constructed (0, no) --AddRef(false)--> allocated (>=1, yes) --last RemoveRef--> released (0, no)
//   constructed (0, no) --AddRef(true)---> referenced, not tracked (>=1, no): the last RemoveRef
//                                          frees nothing
//   released: the next AddRef allocates again; with auto-delete the last RemoveRef of an allocated
//             resource destroys it instead (Destroy).
//
// Ownership: a resource created while the global resource set exists is a member of it, and the
// set deletes it when it is destroyed (unless the resource is auto-delete, which goes with its last
// reference). A resource may also be a member of further resource sets; whichever way it is
// destroyed, it first leaves every set that holds it, so no set keeps a pointer to a freed resource.
//
// Threads: main thread only; the count is a plain integer.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/containers/VyrContainers.h"

class VyrResourceSet;

class VyrResourceBase : public VyrObject {
  VYR_RUNTIME_TYPE(VyrResourceBase, VyrObject)

 public:
  // Names of at most this many characters are kept inside the resource; longer ones are copied to
  // the heap.
  static constexpr int kInlineNameLength = 11;

  // Copies `name` (null is taken as "") and joins the global resource set when it exists. The heap
  // id is a tag, handed to Allocate.
  VyrResourceBase(int heap, const char* name, bool auto_delete);
  VyrResourceBase(const VyrResourceBase&) = delete;
  VyrResourceBase& operator=(const VyrResourceBase&) = delete;
  // Leaves every set that holds the resource, then frees the name.
  ~VyrResourceBase() override;

  // Takes a reference. The first one (count 0) calls Allocate(heap, flag); with flag false the
  // content is tracked as allocated and freed again by the last RemoveRef.
  void AddRef(bool flag);
  // Drops a reference. The last one frees tracked content (FreeAllocated) and then destroys an
  // auto-delete resource: do not touch the resource after a call that may have been its last.
  // With no reference left, it logs an error and changes nothing.
  void RemoveRef();

  // Takes the resource out of the global resource set (and every other set) and deletes it. The
  // resource must have been created with new.
  virtual void Destroy();

  // The resource's name.
  const char* GetObjectName() const override { return name_; }
  // The object's values, then "name".
  void OnObjectSerialised(VyrNamedValueList& values) override;

  int GetReferenceCount() const { return reference_count_; }
  bool IsAllocated() const { return allocated_; }
  bool IsAutoDelete() const { return auto_delete_; }
  bool IsDestroying() const { return destroying_; }
  int GetHeap() const { return heap_; }
  // True when the name lives inside the resource rather than in a heap copy.
  bool HasInlineName() const { return name_ == inline_name_; }

  // Loads or creates the content; called by the first AddRef. The result is not used by the base.
  virtual bool Allocate(int heap, bool flag) = 0;
  // Releases the content; called by the last RemoveRef of an allocated resource.
  virtual void FreeAllocated() = 0;

 protected:
  // Marks destruction as begun and leaves every set. Derived destructors that reach other
  // resources (a set destroying its members) call it first, so the resource cannot be reached or
  // deleted a second time while they run.
  void BeginDestruction();

 private:
  friend class VyrResourceSet;

  struct FreeText {
    void operator()(char* text) const { std::free(text); }
  };

  int heap_;
  bool destroying_ = false;
  bool auto_delete_;
  bool allocated_ = false;
  char inline_name_[kInlineNameLength + 1] = {};
  std::unique_ptr<char, FreeText> heap_name_;
  const char* name_ = inline_name_;
  int reference_count_ = 0;
  // The sets holding this resource, once per slot it occupies; kept by VyrResourceSet.
  VyrVector<VyrResourceSet*> containing_sets_;
};
