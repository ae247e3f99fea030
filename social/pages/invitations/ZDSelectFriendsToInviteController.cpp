// The friends picker of the invite flow.
#include "social/pages/invitations/ZDSelectFriendsToInviteController.h"

#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/pages/invitations/ZDInvitePieces.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/services/friends/ZDFriendsService.h"

// Keeps a checklist of friends in step with a selection set that outlives the cells. Each
// appearance first asks whether the player follows anyone, and the answer starts the list load;
// two flags record which request is still out and hold the loading screen up meanwhile. Taps
// change mSelectedUsers, and cells take their ticks from it whenever they are filled. done()
// passes the set to the invite-type page and pops this one, while cancel() passes nothing on.
ns::Ref<ZDSelectFriendsToInviteController> ZDSelectFriendsToInviteController::page() {
  return ns::Ref<ZDSelectFriendsToInviteController>::adopt(new ZDSelectFriendsToInviteController());
}

ns::Ref<ZDSelectFriendsToInviteController> ZDSelectFriendsToInviteController::inviteController(
    ZDSelectInviteTypeController* inviteTypeController, const std::vector<ns::Ref<ns::Object>>& alreadySelected) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectFriendsToInvite");
  ns::Ref<ZDSelectFriendsToInviteController> made(dynamic_cast<ZDSelectFriendsToInviteController*>(loaded.get()));
  // Null when the loader gives no page of this type; the invite-type page then pushes nothing.
  if (!made) return nullptr;
  made->mInviteTypeController = ns::Ref<ZDSelectInviteTypeController>(inviteTypeController);
  // The selection arrives as plain objects, and those that are not users are dropped: two users
  // and one other object give a selection of two.
  std::vector<ns::Ref<ZDUser>> users;
  for (const ns::Ref<ns::Object>& chosen : alreadySelected) {
    if (auto* user = dynamic_cast<ZDUser*>(chosen.get())) users.emplace_back(user);
  }
  made->mSelectedUsers = ZDUserSelection(std::move(users));
  // The page is captured weakly so that the action set up on it does not keep it alive.
  ns::Weak<ZDSelectFriendsToInviteController> weak(made.get());
  zd_invite::setUpPicker(*made, "Invite Friends", [weak] {
    if (ns::Ref<ZDSelectFriendsToInviteController> page = weak.lock()) page->done();
  });
  return made;
}

// ---- Loading ----

void ZDSelectFriendsToInviteController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  // Shown before the following request goes out in viewDidAppear(), so the page does not look
  // empty while it waits.
  showLoadingScreen();
}

void ZDSelectFriendsToInviteController::viewDidAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
  // Raised before the request is made, so that even an immediate answer finds the flag set and
  // clears it.
  mFollowingRequestOutstanding = true;
  ZDFriendsService::isLocalUserFollowingAnyone(
      ZDDelegate(this, &ZDSelectFriendsToInviteController::_followingAnswered),
      ZDDelegate(this, &ZDSelectFriendsToInviteController::_followingFailed));
}

void ZDSelectFriendsToInviteController::viewWillDisappear(bool animated) {
  // Both flags are lowered on leaving, since hideLoadingScreen() would otherwise go on ignoring
  // calls for requests this page no longer waits for.
  mFriendsDownloadOutstanding = false;
  mFollowingRequestOutstanding = false;
  ZDTableSequenceControllerHelper::viewWillDisappear(animated);
}

void ZDSelectFriendsToInviteController::_followingAnswered(const ns::Value& followsAnyone, const ns::Value&) {
  // The flag has to fall before hideLoadingScreen(), which does nothing while it is set.
  mFollowingRequestOutstanding = false;
  hideLoadingScreen();
  // Stored before the reload, because an empty result makes getNoDataFoundViewController() read it
  // to choose its text.
  mFollowsAnyone = followsAnyone.boolValue();
  reloadDataFromServer();
}

void ZDSelectFriendsToInviteController::_followingFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDSelectFriendsToInviteController: whether the player follows anyone is unknown");
  mFollowingRequestOutstanding = false;
  hideLoadingScreen();
}

void ZDSelectFriendsToInviteController::hideLoadingScreen() {
  // With the following answer in but the friends still loading, the call is dropped; the hide that
  // comes after the last flag falls goes through.
  if (mFriendsDownloadOutstanding || mFollowingRequestOutstanding) return;
  ZDTableSequenceControllerHelper::hideLoadingScreen();
}

void ZDSelectFriendsToInviteController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
  // Armed only once the first page has been requested, so the first reload runs at once and later
  // ones take the delayed path in reloadDataFromServer().
  mRefreshStall.arm();
}

void ZDSelectFriendsToInviteController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure) {
  // Set for every page, not just the first, so loading further friends also holds the loading
  // screen.
  mFriendsDownloadOutstanding = true;
  ZDFriendsService::getInvitableFriends(page, onSuccess, onFailure);
}

void ZDSelectFriendsToInviteController::onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) {
  // Lowered before the base handles the data, so that a hide it asks for is not ignored by the
  // override above.
  mFriendsDownloadOutstanding = false;
  ZDTableSequenceControllerHelper::onDataLoaded(std::move(series), incremental);
}

void ZDSelectFriendsToInviteController::reloadDataFromServer() {
  if (!mRefreshStall.armed()) {
    ZDTableSequenceControllerHelper::reloadDataFromServer();
    return;
  }
  showLoadingScreen();
  ns::Weak<ZDSelectFriendsToInviteController> weak(this);
  mRefreshStall.schedule([weak] {
    // The qualified call goes straight to the base. A plain one would re-enter this override, find
    // the stall armed and schedule another wait. The weak reference lets the page go away during
    // the wait.
    if (ns::Ref<ZDSelectFriendsToInviteController> page = weak.lock()) page->ZDTableSequenceControllerHelper::reloadDataFromServer();
  });
}

void ZDSelectFriendsToInviteController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "SelectableUser");
}

void ZDSelectFriendsToInviteController::onSectionsCreated(std::optional<Sections>& sections) {
  // The sections may be absent or empty, so both are ruled out before the first one is titled.
  if (sections && !sections->empty()) sections->front()->setTitle(std::string("Friends To Invite"));
}

ns::Ref<ui::ViewController> ZDSelectFriendsToInviteController::getNoDataFoundViewController() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("HeaderedFullscreenImportFriendsMessage");
  auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(loaded.get());
  if (prompt == nullptr) return loaded;
  prompt->setOwner(this);
  // Called for its effect alone: the view is built before messageLabel() is read below.
  prompt->view();
  // The text is replaced only for a player who follows someone; otherwise the prompt keeps the
  // wording from its layout.
  if (mFollowsAnyone && prompt->messageLabel() != nullptr) {
    prompt->messageLabel()->setText("All of your friends have " + ZuraDuzav::applicationDisplayName() +
                                    ". You can make more friends by importing them from Facebook or Twitter or "
                                    "find friends by their ZuraDuzav name.");
  }
  return loaded;
}

// ---- Ticking ----

void ZDSelectFriendsToInviteController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* user = dynamic_cast<ZDUser*>(item);
  // Only a row showing a selectable user cell toggles; a tap on any other kind of row is ignored.
  if (user != nullptr &&
      dynamic_cast<ZDSelectableUserCell*>(tableView().cellForRowAtIndexPath(path)) != nullptr)
    toggleSelectionOfUser(*user);
}

void ZDSelectFriendsToInviteController::onCell(ZDTableCellHelper& cell, ns::Object* resource) {
  auto* selectable = dynamic_cast<ZDSelectableUserCell*>(&cell);
  auto* user = dynamic_cast<ZDUser*>(resource);
  // Cells are reused while scrolling, so the tick is set both ways each time instead of only when
  // selected.
  if (selectable != nullptr && user != nullptr) selectable->setChecked(mSelectedUsers.contains(*user));
}

void ZDSelectFriendsToInviteController::toggleSelectionOfUser(ZDUser& user) {
  const std::optional<ui::IndexPath> path = getFirstIndexPathForResource(user);
  // A user who is not in the table leaves the selection untouched, so nothing can be ticked
  // without a row.
  if (!path) return;
  const bool added = mSelectedUsers.toggle(user);
  // A row scrolled out of view has no cell; its tick is set by onCell() when it comes back.
  if (auto* cell = dynamic_cast<ZDSelectableUserCell*>(tableView().cellForRowAtIndexPath(*path)))
    cell->setChecked(added);
  tableView().deselectRowAtIndexPath(*path, true);
}

// ---- Leaving ----

void ZDSelectFriendsToInviteController::done() {
  // The users are copied into the page's general object list, which replaces its earlier choice of
  // friends. Without an invite-type page, only the pop below happens.
  if (mInviteTypeController) {
    mInviteTypeController->updateSelectedType(
        ZDSelectInviteTypeController::kFriends,
        ZDSelectInviteTypeController::Selection(mSelectedUsers.users().begin(), mSelectedUsers.users().end()));
  }
  if (navigationController() != nullptr) navigationController()->popViewControllerAnimated(true);
}

void ZDSelectFriendsToInviteController::cancel() {
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController()) root->dismissModalViewControllerAnimated(true);
}
