// ZDPresenceQueue: the player's presence queue as the server names it (resource "presence_queue"),
// the reply to a queue request.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDPresenceQueue final : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

 private:
  std::string name_;
};
