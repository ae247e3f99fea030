// The result page: closing and trying again.
#include "pages/ZDCompletedChallengeHeaderController.h"

#include "core/ZDChallengeDelegate.h"
#include "core/ZuraDuzav.h"

// Ends the result page in one of two ways. Cancelling dismisses the root controller and tells the
// game nothing; trying again dismisses the dashboard first and then tells the game's challenge
// delegate, if one is set.
ns::Ref<ZDCompletedChallengeHeaderController> ZDCompletedChallengeHeaderController::page() {
  return ns::Ref<ZDCompletedChallengeHeaderController>::adopt(new ZDCompletedChallengeHeaderController());
}

void ZDCompletedChallengeHeaderController::cancel() { ZuraDuzav::dismissRootController(); }

void ZDCompletedChallengeHeaderController::tryAgain() {
  ZuraDuzav::dismissDashboard();
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->userRestartedChallenge();
}
