// gk::LocalPlayer: the player signed in on this device (the platform's local player). Its
// identifier, alias, friends and whether it signs in are plain values the stand-in holds: defaults
// until the application (from its options) or a test sets them. authenticate() signs in when
// signsIn() and no sign-in error is scripted, else leaves the player signed out and answers with
// the error. Answers come on the main run loop (AnswerQueue). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Error.h"

namespace gk {

class LocalPlayer {
 public:
  using AuthenticateHandler = std::function<void(const std::optional<ns::Error>& error)>;
  using FriendsHandler = std::function<void(const std::optional<std::vector<std::string>>& friendIdentifiers,
                                            const std::optional<ns::Error>& error)>;

  static LocalPlayer& localPlayer();

  const std::string& playerID() const { return playerID_; }
  void setPlayerID(std::string playerID) { playerID_ = std::move(playerID); }
  const std::string& alias() const { return alias_; }
  void setAlias(std::string alias) { alias_ = std::move(alias); }
  bool isAuthenticated() const { return authenticated_; }
  void setAuthenticated(bool authenticated) { authenticated_ = authenticated; }

  // Whether authenticate() signs the player in (the setting); true by default.
  bool signsIn() const { return signsIn_; }
  void setSignsIn(bool signsIn) { signsIn_ = signsIn; }
  // The error the next sign-ins answer with (the player stays signed out); none: the setting decides.
  void setSignInError(std::optional<ns::Error> error) { signInError_ = std::move(error); }
  // Friends' identifiers, and the error a friends load answers with instead.
  void setFriends(std::vector<std::string> friendIdentifiers) { friends_ = std::move(friendIdentifiers); }
  void setFriendsError(std::optional<ns::Error> error) { friendsError_ = std::move(error); }

  // Signs in (or not) when the answer comes; counts the calls.
  void authenticateWithCompletionHandler(AuthenticateHandler handler);
  int authenticationCount() const { return authenticationCount_; }
  // The friends' identifiers, or none with the error.
  void loadFriendsWithCompletionHandler(FriendsHandler handler) const;

  // Back to the defaults.
  void reset() { *this = LocalPlayer(); }

 private:
  LocalPlayer() = default;

  std::string playerID_ = "G:1";
  std::string alias_ = "Player";
  bool authenticated_ = true;
  bool signsIn_ = true;
  std::optional<ns::Error> signInError_;
  std::vector<std::string> friends_;
  std::optional<ns::Error> friendsError_;
  int authenticationCount_ = 0;
};

}  // namespace gk
