// JovObjectDelegate: how a screen hears about its buttons, implemented by the game's screens and
// modes. Optional operations answer "none" by default.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

class JovBaseBehaviour;
class JovObject;

class JovObjectDelegate {
 public:
  virtual void ButtonPressed(int button) = 0;
  virtual void ButtonReleased(int button) = 0;
  // The id of a button object; -1 when the delegate does not know it.
  virtual int GetButtonID(JovObject* /*object*/) { return -1; }
  // A behaviour named by data for `object`, or null.
  virtual JovBaseBehaviour* CreateBehaviour(const VyrString& /*name*/, JovObject* /*object*/,
                                            const VyrNamedValueList& /*values*/) {
    return nullptr;
  }
  virtual ~JovObjectDelegate() = default;
};
