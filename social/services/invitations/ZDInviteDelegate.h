// ZDInviteDelegate: the class-wide delegate of ZDInvite. Every message is optional: the default
// body does nothing. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"

class ZDInvite;
namespace ui {
class Image;
}

class ZDInviteDelegate {
 public:
  // After sendInviteToUsers.
  virtual void didSendInvite(ZDInvite& /*invite*/) {}
  virtual void didFailSendInvite(ZDInvite& /*invite*/) {}
  // After getInviteIcon.
  virtual void didGetInviteIcon(const ns::Ref<ui::Image>& /*icon*/, ZDInvite& /*invite*/) {}
  virtual void didFailGetInviteIconZDInvite(ZDInvite& /*invite*/) {}

 protected:
  ~ZDInviteDelegate() = default;
};
