// gk::MatchmakerViewController: the platform's matchmaking screen, for a match request or for an
// accepted invitation. It is not drawn: once presented it searches through the shared matchmaker,
// exactly like a search by code, and tells its delegate the outcome. cancel() stands for the
// player's "Cancel" button (tests and scripts press it). Leaving the screen stops its search.
//
//   presented --match--> didFindMatch   --error--> didFailWithError   --cancel()--> wasCancelled
//
// The delegate is not retained; reports come on the main run loop, at most one per presentation.
#pragma once

#include <optional>

#include "platform/gk/Match.h"
#include "platform/gk/MatchRequest.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"

namespace gk {

class MatchmakerViewController;

class MatchmakerViewControllerDelegate {
 public:
  virtual void matchmakerViewControllerDidFindMatch(MatchmakerViewController&, ns::Ref<Match>) = 0;
  virtual void matchmakerViewControllerDidFailWithError(MatchmakerViewController&, const ns::Error&) = 0;
  virtual void matchmakerViewControllerWasCancelled(MatchmakerViewController&) = 0;

 protected:
  ~MatchmakerViewControllerDelegate() = default;
};

class MatchmakerViewController : public ui::ViewController {
 public:
  explicit MatchmakerViewController(MatchRequest request);
  explicit MatchmakerViewController(Invite invite);

  MatchmakerViewControllerDelegate* matchmakerDelegate() const { return delegate_; }
  void setMatchmakerDelegate(MatchmakerViewControllerDelegate* delegate) { delegate_ = delegate; }

  // The player's "Cancel": stops the search and tells the delegate. Nothing once the search ended.
  void cancel();

 protected:
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  std::optional<MatchRequest> request_;
  std::optional<Invite> invite_;
  MatchmakerViewControllerDelegate* delegate_ = nullptr;
  bool searching_ = false;
};

}  // namespace gk
