// ZDNotificationInputResponse: what a tap on a notice does, for notices that offer one. Nothing in
// the client makes one yet: notices keep their tap fields without acting on them. Main thread only.
#pragma once

#include "platform/ns/objects/Object.h"

class ZDNotificationInputResponse : public ns::Object {
 public:
  virtual void respondToInput() = 0;

 protected:
  ~ZDNotificationInputResponse() override = default;
};
