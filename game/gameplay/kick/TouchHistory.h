// TouchHistory: what the kick tracker keeps of one candidate finger: its id, the touch at which it
// was accepted and, once it arms the kick, the touch at arming. Touches are in input coordinates.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/input/QexUITouch.h"

struct TouchHistory {
  int touch_id = -1;
  VyrVector<QexUITouch> touches;
};
