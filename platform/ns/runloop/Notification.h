// ns::Notification: what a notification centre delivers: a name, the sender (may be null) and a
// dictionary of further information (empty when there is none).
#pragma once

#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ns {

struct Notification {
  std::string name;
  Ref<Object> object;
  Dictionary userInfo;
};

}  // namespace ns
