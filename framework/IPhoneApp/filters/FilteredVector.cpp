// FilteredVector: the three channels side by side.
#include "framework/IPhoneApp/filters/FilteredVector.h"

void FilteredVector::Set(const VyrVector3& value) {
  x_.Set(value.x);
  y_.Set(value.y);
  z_.Set(value.z);
}

VyrVector3 FilteredVector::Calc(const VyrVector3& input) {
  return {x_.Calc(input.x), y_.Calc(input.y), z_.Calc(input.z)};
}
