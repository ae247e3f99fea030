// ZDGamePlayer: a user together with that user's standing in one game (the game's id, the user's
// gamerscore in it, whether the user marked it a favourite). Read from replies only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResource.h"

class ZDGamePlayer : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The player; null when the reply had no "user".
  ns::Ref<ZDUser> user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
  const std::string& applicationId() const { return applicationId_; }
  void setApplicationId(const std::string& applicationId) { applicationId_ = applicationId; }
  uint32_t applicationGamerscore() const { return applicationGamerscore_; }
  void setApplicationGamerscore(const std::string& score);
  bool isFavorite() const { return isFavorite_; }
  void setIsFavorite(const std::string& flag);

 protected:
  ~ZDGamePlayer() override = default;

 private:
  ns::Ref<ZDUser> user_;
  std::string applicationId_;
  uint32_t applicationGamerscore_ = 0;
  bool isFavorite_ = false;
};
