// ZDNewsletterSubscription: the server's answer to whether the player receives a game maker's
// newsletter: the player and the game maker's account. Read only: the writer writes nothing of it.
#pragma once

#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResource.h"

class ZDNewsletterSubscription : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ns::Ref<ZDUser> user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
  ns::Ref<ZDUser> developer() const { return developer_; }
  void setDeveloper(ns::Ref<ZDUser> developer) { developer_ = std::move(developer); }

 protected:
  ~ZDNewsletterSubscription() override = default;

 private:
  ns::Ref<ZDUser> user_;
  ns::Ref<ZDUser> developer_;
};
