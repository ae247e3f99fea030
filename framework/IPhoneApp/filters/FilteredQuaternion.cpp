// FilteredQuaternion: one spherical step per call.
#include "framework/IPhoneApp/filters/FilteredQuaternion.h"

const VyrQuaternion& FilteredQuaternion::Calc(const VyrQuaternion& target) {
  VyrQuaternion::VyrQuaternionSlerp(current_, target, kStep, current_);
  return current_;
}
