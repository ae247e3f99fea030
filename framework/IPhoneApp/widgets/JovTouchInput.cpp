// JovTouchInput: the adapter's table and the hit test.
#include "framework/IPhoneApp/widgets/JovTouchInput.h"

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovObject.h"

// Gives the widgets read access to the input adapter's touch table and a hit test in an object's
// own space. Without an adapter the count is 0, so loops bounded by it never reach At, which
// dereferences the adapter unchecked.
int JovTouchInput::Count() {
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  return adapter != nullptr ? adapter->NumTouches() : 0;
}

const QexUITouch& JovTouchInput::At(int index) {
  return IPhoneApplication::GetInputAdapter()->touches[static_cast<std::size_t>(index)];
}

int JovTouchInput::Find(int id) {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (At(i).id == id) return i;
  }
  return -1;
}

bool JovTouchInput::Hits(const JovObject& object, const VyrVector3& screen_point) {
  const VyrMatrix& transform = object.GetAbsoluteTransform();
  // An object scaled to zero on an axis has no inverse transform, so it counts as not hit.
  if (transform.Determinant() == 0.0f) return false;
  return object.GetBox().IsPointInside(transform.Inverse().TransformPos(screen_point));
}
