// The find-user page.
#include "social/pages/friends/ZDFindUserController.h"

#include "social/pages/friends/ZDProfileController.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"

// Searches users by name. A search click stores the bar's text in mCurrentName and reloads; the
// index actions then read that name for each page requested, and a tapped user row opens the
// profile.
ns::Ref<ZDFindUserController> ZDFindUserController::page() {
  return ns::Ref<ZDFindUserController>::adopt(new ZDFindUserController());
}

void ZDFindUserController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The plain load is the paged one at page 1; page numbers count from 1.
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDFindUserController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                 const ZDDelegate& onFailure) {
  ZDUserService::findUsersByName(mCurrentName.value_or(""), page, onSuccess, onFailure);
}

void ZDFindUserController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
}

void ZDFindUserController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  if (auto* user = dynamic_cast<ZDUser*>(item))
    ZDProfileController::showProfileForUser(ns::Ref<ZDUser>(user));
}

void ZDFindUserController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
  showLoadingScreen();
  bar.resignFirstResponder();
  // The name must be stored before the reload, because the request takes it from mCurrentName and
  // not from the bar.
  mCurrentName = bar.text();
  reloadDataFromServer();
}
