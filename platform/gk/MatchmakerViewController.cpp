// The matchmaking screen's search and its reports.
#include "platform/gk/MatchmakerViewController.h"

#include "platform/gk/Matchmaker.h"
#include "platform/ns/objects/Weak.h"
#include "platform/plat/system/Log.h"

namespace gk {

// Runs one search per appearance of the screen through the shared matchmaker and passes the
// outcome to the delegate. The constructor used decides between joining an invitation and finding
// a match for a request. The searching_ flag ties the methods together: appearing sets it, and a
// result, leaving or cancel() clears it, so whichever comes first ends the search and the rest do
// nothing.
MatchmakerViewController::MatchmakerViewController(MatchRequest request) : request_(request) {
  setTitle("Matchmaker");
}

MatchmakerViewController::MatchmakerViewController(Invite invite) : invite_(std::move(invite)) {
  setTitle("Matchmaker");
}

void MatchmakerViewController::viewDidAppear(bool) {
  if (searching_) return;
  searching_ = true;
  ns::Weak<MatchmakerViewController> weak(this);
  auto report = [weak](ns::Ref<Match> match, std::optional<ns::Error> error) {
    ns::Ref<MatchmakerViewController> self = weak.lock();
    // The screen may be gone, or its search already ended, by the time the answer comes.
    if (!self || !self->searching_) return;
    self->searching_ = false;
    if (self->delegate_ == nullptr) return;
    if (match) {
      self->delegate_->matchmakerViewControllerDidFindMatch(*self, std::move(match));
    } else {
      // The delegate takes an error by reference, so a missing one becomes a default Error.
      self->delegate_->matchmakerViewControllerDidFailWithError(*self, error.value_or(ns::Error{}));
    }
  };
  Matchmaker& matchmaker = Matchmaker::sharedMatchmaker();
  if (invite_) {
    matchmaker.matchForInvite(*invite_, report);
  } else {
    matchmaker.findMatchForRequest(request_.value_or(MatchRequest{}), report);
  }
}

void MatchmakerViewController::viewWillDisappear(bool) {
  // After a result or cancel() the flag is already down, so dismissing the screen does not cancel
  // the shared matchmaker again.
  if (!searching_) return;
  searching_ = false;
  Matchmaker::sharedMatchmaker().cancel();
}

void MatchmakerViewController::cancel() {
  if (!searching_) return;
  plat::Log("gk: the matchmaking screen was cancelled");
  searching_ = false;
  Matchmaker::sharedMatchmaker().cancel();
  if (delegate_ != nullptr) delegate_->matchmakerViewControllerWasCancelled(*this);
}

}  // namespace gk
