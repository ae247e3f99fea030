// Loopback searches, the activity probe and player lookups.
#include "platform/gk/LoopbackMatchmaker.h"

#include <sys/socket.h>

#include <cerrno>

#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackAddress.h"
#include "platform/gk/UniqueDescriptor.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"

namespace gk {

namespace {
// Pairs this process with another through one LoopbackSearch at a time, held in search_. Requests
// and accepted invitations both end in search(), which cancels the running search, checks port and
// sign-in, then starts a new one. A match found also records the peer's alias in aliases_, which
// loadPlayers() reads later. Refusals, activity and player lookups are posted to the main run
// loop, so callers are not answered inside their own call.
constexpr int kErrorUnknown = 1;
constexpr int kErrorInvalidParameter = 17;
constexpr int kErrorNotAuthenticated = 6;
}  // namespace

LoopbackMatchmaker::~LoopbackMatchmaker() { cancel(); }

void LoopbackMatchmaker::failLater(MatchCompletion completion, int code, const char* why) {
  plat::Log("gk: no search: %s", why);
  // The closure holds no matchmaker, so it can run after this one is gone. It keeps why as a bare
  // pointer, so callers must pass text that lives on, such as a literal.
  ns::RunLoop::main().perform([completion = std::move(completion), code, why] {
    completion(nullptr, ns::Error{kErrorDomain, code, why});
  });
}

void LoopbackMatchmaker::findMatchForRequest(const MatchRequest& request, MatchCompletion completion) {
  // The range has to include two: 2 to 4 passes, while 3 to 4 or 1 to 1 is refused. A refused
  // request still ends the search already running.
  if (request.minPlayers > 2 || request.maxPlayers < 2 || request.minPlayers > request.maxPlayers) {
    cancel();
    return failLater(std::move(completion), kErrorInvalidParameter, "Only two-player matches can be found.");
  }
  search(std::move(completion));
}

void LoopbackMatchmaker::matchForInvite(const Invite&, MatchCompletion completion) {
  search(std::move(completion));
}

void LoopbackMatchmaker::search(MatchCompletion completion) {
  cancel();
  const LocalPlayer& local = LocalPlayer::localPlayer();
  if (port_ <= 0) return failLater(std::move(completion), kErrorUnknown, kNoServiceMessage);
  if (!local.isAuthenticated()) {
    return failLater(std::move(completion), kErrorNotAuthenticated, "The local player is not authenticated.");
  }
  // Only the current search can answer: replacing or cancelling it drops an answer not yet given.
  search_ = ns::make<LoopbackSearch>(port_, Player{local.playerID(), local.alias()},
                                     [this, completion = std::move(completion)](
                                         ns::Ref<LoopbackMatch> match, std::optional<ns::Error> error) {
                                       // Cleared before the caller's completion runs, so a new
                                       // search started from inside it is not wiped out
                                       // afterwards. Capturing this is sound because the
                                       // destructor cancels the search, which drops the
                                       // completion.
                                       search_.reset();
                                       if (match)
                                         aliases_[match->remotePlayer().playerID] =
                                             match->remotePlayer().alias;
                                       completion(std::move(match), std::move(error));
                                     });
  search_->start();
}

void LoopbackMatchmaker::cancel() {
  if (ns::Ref<LoopbackSearch> running = std::move(search_)) running->cancel();
}

void LoopbackMatchmaker::queryActivity(ActivityCompletion completion) {
  int activity = 0;
  if (port_ > 0) {
    UniqueDescriptor probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // On Linux this lets the bind succeed beside sockets on the port that do not listen, such as
    // the accepted end of a running match, so a listener is what makes it fail.
    const int reuse = 1;
    ::setsockopt(probe.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in address = LoopbackAddress(port_);
    const bool taken =
        ::bind(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno == EADDRINUSE;
    // Another bind error counts as no activity. The probe never listens and gives the port back at
    // the end of this block.
    activity = taken ? 1 : 0;
  }
  ns::RunLoop::main().perform(
      [completion = std::move(completion), activity] { completion(activity, std::nullopt); });
}

void LoopbackMatchmaker::loadPlayers(const std::vector<std::string>& playerIDs,
                                     PlayersCompletion completion) {
  const LocalPlayer& local = LocalPlayer::localPlayer();
  std::vector<Player> found;
  // Results follow the order asked for, and unknown identifiers are left out; an error is given
  // only when nothing at all was found, which includes an empty list.
  for (const std::string& id : playerIDs) {
    if (id == local.playerID()) {
      found.push_back(Player{id, local.alias()});
    } else if (auto known = aliases_.find(id); known != aliases_.end()) {
      found.push_back(Player{id, known->second});
    }
  }
  std::optional<ns::Error> error;
  if (found.empty()) error = ns::Error{kErrorDomain, kErrorUnknown, "No such player is known."};
  ns::RunLoop::main().perform([completion = std::move(completion), found = std::move(found),
                               error = std::move(error)] { completion(found, error); });
}

}  // namespace gk
