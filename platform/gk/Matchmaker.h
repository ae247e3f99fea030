// gk::Matchmaker: finds matches, answers questions about players, and hands accepted invitations
// to the application (the platform's matchmaker). The shared matchmaker is whichever one the
// application installed (a LoopbackMatchmaker on a port, or a test's scripted one); until then it
// is a loopback one with no port, whose searches fail.
//
// Every completion runs on the main run loop, never inside the call that started it; a cancelled
// search never completes. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gk/Match.h"
#include "platform/gk/MatchRequest.h"
#include "platform/gk/Player.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Ref.h"

namespace gk {

// The domain of the game network's errors, and the code of a connection to another player lost or
// broken.
inline constexpr const char* kErrorDomain = "GKErrorDomain";
inline constexpr int kErrorCommunicationsFailure = 3;

class Matchmaker {
 public:
  // A match, or an error (exactly one of the two).
  using MatchCompletion = std::function<void(ns::Ref<Match>, std::optional<ns::Error>)>;
  using ActivityCompletion = std::function<void(int activity, std::optional<ns::Error>)>;
  using PlayersCompletion = std::function<void(std::vector<Player>, std::optional<ns::Error>)>;
  // An accepted invitation and a list of players to invite; either may be absent.
  using InviteHandler = std::function<void(const Invite*, const std::vector<std::string>*)>;

  static Matchmaker& sharedMatchmaker();
  // Installs the shared matchmaker (null: back to the unconfigured loopback one).
  static void setSharedMatchmaker(std::unique_ptr<Matchmaker> matchmaker);

  virtual ~Matchmaker() = default;

  // Looks for other players for the request. A search already running is cancelled first.
  virtual void findMatchForRequest(const MatchRequest& request, MatchCompletion completion) = 0;
  // Joins the match of an accepted invitation.
  virtual void matchForInvite(const Invite& invite, MatchCompletion completion) = 0;
  // Stops the running search, if any.
  virtual void cancel() = 0;
  // How many players are searching now.
  virtual void queryActivity(ActivityCompletion completion) = 0;
  // The records of the players with the identifiers (unknown ones are left out; none known: error).
  virtual void loadPlayers(const std::vector<std::string>& playerIDs, PlayersCompletion completion) = 0;

  void setInviteHandler(InviteHandler handler) { inviteHandler_ = std::move(handler); }
  // Hands an invitation to the installed handler on the main run loop, as the platform does when the
  // player accepts one (the scripted stand-in of that). Without a handler it is logged and dropped.
  void deliverInvitation(std::optional<Invite> accepted,
                         std::optional<std::vector<std::string>> playersToInvite);

 private:
  InviteHandler inviteHandler_;
};

}  // namespace gk
