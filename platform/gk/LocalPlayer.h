// gk::LocalPlayer: the player signed in on this device (the platform's local player). Here its
// identifier, alias and authentication are plain values the stand-in holds: defaults until the
// application (from its options) or a test sets them. Main thread only.
#pragma once

#include <string>

namespace gk {

class LocalPlayer {
 public:
  static LocalPlayer& localPlayer();

  const std::string& playerID() const { return playerID_; }
  void setPlayerID(std::string playerID) { playerID_ = std::move(playerID); }
  const std::string& alias() const { return alias_; }
  void setAlias(std::string alias) { alias_ = std::move(alias); }
  bool isAuthenticated() const { return authenticated_; }
  void setAuthenticated(bool authenticated) { authenticated_ = authenticated; }

 private:
  LocalPlayer() = default;

  std::string playerID_ = "G:1";
  std::string alias_ = "Player";
  bool authenticated_ = true;
};

}  // namespace gk
