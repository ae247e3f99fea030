// The single local-player record: sign-in and friends.
#include "platform/gk/LocalPlayer.h"

#include <utility>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/Matchmaker.h"

namespace gk {

namespace {

// Answers sign-in and friends requests from scripted state. The outcome is fixed when the call is
// made, but authenticated_ changes only when the queued answer runs, just before the handler.
constexpr int kNotAuthenticatedCode = 6;

}  // namespace

LocalPlayer& LocalPlayer::localPlayer() {
  static LocalPlayer player;
  return player;
}

void LocalPlayer::authenticateWithCompletionHandler(AuthenticateHandler handler) {
  ++authenticationCount_;
  std::optional<ns::Error> error = signInError_;
  // A scripted sign-in error takes precedence over this general one.
  if (!error && !signsIn_) error = ns::Error{kErrorDomain, kNotAuthenticatedCode, "The player is not signed in."};
  AnswerQueue::shared().post([this, handler = std::move(handler), error] {
    authenticated_ = !error.has_value();
    if (handler) handler(error);
  });
}

void LocalPlayer::loadFriendsWithCompletionHandler(FriendsHandler handler) const {
  std::optional<std::vector<std::string>> friends;
  // With an error the list stays absent, which a handler can tell from an empty list of friends.
  if (!friendsError_) friends = friends_;
  AnswerQueue::shared().post([handler = std::move(handler), friends, error = friendsError_] {
    if (handler) handler(friends, error);
  });
}

}  // namespace gk
