// ZDPlayerReview: one player's verdict on a game (favourite flag and review text) in a game's list
// of reviews. Read from replies only; a review without a "user" element has no user.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResource.h"

class ZDPlayerReview : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ns::Ref<ZDUser> user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
  bool favorite() const { return favorite_; }
  void setfavorite(const std::string& flag);
  const std::string& review() const { return review_; }
  void setReview(const std::string& review) { review_ = review; }

 protected:
  ~ZDPlayerReview() override = default;

 private:
  ns::Ref<ZDUser> user_;
  bool favorite_ = false;
  std::string review_;
};
