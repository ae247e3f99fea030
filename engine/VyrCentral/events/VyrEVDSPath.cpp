// VyrEVDSPath: its type description, deep copies of the spline, and its release.
#include "engine/VyrCentral/events/VyrEVDSPath.h"

#include "engine/VyrCentral/types/VyrCentralTypeBinder.h"
#include "engine/VyrCentral/types/VyrMemberOffset.h"

namespace {

// The result is a raw pointer that the caller must own: the copy constructor stores it in spline_,
// the assignment wraps it in a unique_ptr at once.
VyrNURBSSpline* CopyOf(const VyrNURBSSpline* spline) {
  return spline == nullptr ? nullptr : std::make_unique<VyrNURBSSpline>(*spline).release();
}

}  // namespace

void VyrEVDSPath::DefineVyrCentralInterfaces(VyrCentralTypeDatabase2* database) {
  auto binder = database->DefineType<VyrEVDSPath>();
  binder.DefineAttribute("name", VYR_MEMBER(VyrEVDSPath, name_));
  binder.DefineAttribute("order", VYR_MEMBER(VyrEVDSPath, order_));
  binder.DefineAttribute("length", VYR_MEMBER(VyrEVDSPath, length_));
  // False marks the slot as not owned by the type description; deleting the spline stays the job
  // of this class.
  binder.DefineAttribute("spline", VYR_MEMBER(VyrEVDSPath, spline_), false);
  binder.DefineAttribute("normtable", VYR_MEMBER(VyrEVDSPath, normalisation_table_));
}

// The spline is copied last, matching the member declaration order. Were a later member to throw,
// the destructor would not run and the raw pointer would leak.
VyrEVDSPath::VyrEVDSPath(const VyrEVDSPath& other)
    : VyrObject(other),
      name_(other.name_),
      order_(other.order_),
      length_(other.length_),
      normalisation_table_(other.normalisation_table_),
      spline_(CopyOf(other.spline_)) {}

VyrEVDSPath& VyrEVDSPath::operator=(const VyrEVDSPath& other) {
  // Assigning a path to itself keeps its spline object, so pointers from GetSpline stay valid.
  if (&other == this) return *this;
  // The copy is made before the old spline goes, so a failed copy leaves this path as it was.
  std::unique_ptr<VyrNURBSSpline> spline(CopyOf(other.spline_));
  VyrObject::operator=(other);
  name_ = other.name_;
  order_ = other.order_;
  length_ = other.length_;
  normalisation_table_ = other.normalisation_table_;
  SetSpline(std::move(spline));
  return *this;
}

VyrEVDSPath::~VyrEVDSPath() { delete spline_; }

void VyrEVDSPath::OnObjectDeserialised() {}

// Pointers obtained earlier from GetSpline dangle after this call. Passing null just drops the
// spline, and deleting a null spline_ does nothing.
void VyrEVDSPath::SetSpline(std::unique_ptr<VyrNURBSSpline> spline) {
  delete spline_;
  spline_ = spline.release();
}
