// VyrInstancerInterface: what every instancer tells about itself: the type it builds and the
// parameters it accepts. A parameter specification is text: fields separated by "|", each a name,
// a type ("String", "Integer" or "Boolean") and a description separated by commas; a name ending
// in "*" is required. Tools and the object streamer read it to know what a type accepts.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class VyrInstancerInterface {
 public:
  // The heap id is a tag for what the instancer allocates.
  explicit VyrInstancerInterface(int heap) : heap_(heap) {}
  VyrInstancerInterface(const VyrInstancerInterface&) = delete;
  VyrInstancerInterface& operator=(const VyrInstancerInterface&) = delete;
  virtual ~VyrInstancerInterface() = default;

  // The specification given with SetParameterSpecification, else the instancer's own.
  virtual VyrString GetParameterSpecification() const {
    return has_specification_override_ ? specification_override_ : OwnParameterSpecification();
  }
  // The name of the type the instancer builds; empty for the base.
  virtual VyrString GetInstancedType() const { return VyrString(); }

  // Replaces the specification this instancer reports.
  void SetParameterSpecification(const VyrString& specification) {
    specification_override_ = specification;
    has_specification_override_ = true;
  }

  int GetHeap() const { return heap_; }

  // A field name without its trailing "*"; `required` tells whether the "*" was there.
  static VyrString FilterParameterSpecName(const VyrString& name, bool& required);

 protected:
  // The instancer's own specification; empty for the base.
  virtual VyrString OwnParameterSpecification() const { return VyrString(); }

 private:
  VyrString specification_override_;
  bool has_specification_override_ = false;
  int heap_;
};
