// ZDUserGameStat: one player's numbers in one game of a profile: whether the player owns it, the
// player's gamerscore in it and whether the player marked it a favourite. Read from replies only.
#pragma once

#include <cstdint>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDUserGameStat : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  bool userHasGame() const { return userHasGame_; }
  void setUserHasGame(const std::string& flag);
  const std::string& userId() const { return userId_; }
  void setUserId(const std::string& userId) { userId_ = userId; }
  uint32_t userGamerScore() const { return userGamerScore_; }
  void setUserGamerscore(const std::string& score);
  bool userFavoritedGame() const { return userFavoritedGame_; }
  void setUserFavoritedGame(const std::string& flag);

 protected:
  ~ZDUserGameStat() override = default;

 private:
  bool userHasGame_ = false;
  std::string userId_;
  uint32_t userGamerScore_ = 0;
  bool userFavoritedGame_ = false;
};
