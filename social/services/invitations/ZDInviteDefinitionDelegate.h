// ZDInviteDefinitionDelegate: the class-wide delegate of ZDInviteDefinition. Every message is
// optional: the default body does nothing. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"

class ZDInviteDefinition;
namespace ui {
class Image;
}

class ZDInviteDefinitionDelegate {
 public:
  // After getInviteDefinition; an empty reply fails too.
  virtual void didGetInviteDefinition(const ns::Ref<ZDInviteDefinition>& /*definition*/) {}
  virtual void didFailGetInviteDefinition() {}
  // After getPrimaryInviteDefinition; an empty reply fails too.
  virtual void didGetPrimaryInviteDefinition(const ns::Ref<ZDInviteDefinition>& /*definition*/) {}
  virtual void didFailGetPrimaryInviteDefinition() {}
  // After getInviteIcon.
  virtual void didGetInviteIcon(const ns::Ref<ui::Image>& /*icon*/, ZDInviteDefinition& /*definition*/) {}
  virtual void didFailGetInviteIconZDInviteDefinition(ZDInviteDefinition& /*definition*/) {}

 protected:
  ~ZDInviteDefinitionDelegate() = default;
};
