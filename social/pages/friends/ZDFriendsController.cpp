// The friends page.
#include "social/pages/friends/ZDFriendsController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/friends/ZDFriendsHeaderController.h"
#include "social/pages/friends/ZDImportFriendsController.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Shows one table that holds either a user's friends or the local player's pending followers.
// mCurTabType decides which request is sent, whether the reply is paged and what deleting a row
// means, so it must be set before a reload. Replies arrive in onResourcesDownloaded, which stores
// the counts and picks the navigation bar button. The pending count lives in ZuraDuzav, shared
// with the profile page, and a notification carries its changes to the badge. Removing a row
// raises the loading screen, and each of the three reply methods lowers it and reloads.
constexpr const char* kFriendsTabName = "Friends";
// Also the key by which setBadgeValue and showTab refer to the tab, so it has to be the same text
// that addTab received.
constexpr const char* kPendingTabName = "Pending";

// Rows of a reply: the items of its sections, or its items when it has none.
int rowCount(const ZDPaginatedSeries& series) {
  int rows = 0;
  for (const ns::Ref<ns::Object>& entry : series) {
    const auto* section = dynamic_cast<const ZDTableSectionDescription*>(entry.get());
    // A plain item counts as one row, a section as the items on its page, and a section without a
    // page as none. Two sections with 3 and 5 users make 8.
    rows += section == nullptr
                ? 1
                : (section->page() != nullptr ? static_cast<int>(section->page()->count()) : 0);
  }
  return rows;
}

}  // namespace

ns::Ref<ZDFriendsController> ZDFriendsController::page() {
  return ns::Ref<ZDFriendsController>::adopt(new ZDFriendsController());
}

// Observing starts here and not on appearing, so that friends added or removed on a page pushed
// over this one are still noticed.
ZDFriendsController::ZDFriendsController() {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ZDNSNotificationPendingFriendCountChanged, nullptr,
                     [this](const ns::Notification&) { showPendingBadge(); });
  // Only adjusts the count and asks for a refresh; the reload waits for viewDidAppear, and the
  // next friends reply then replaces the count with the real number of rows.
  centre.addObserver(this, ZDNSNotificationAddFriend, nullptr, [this](const ns::Notification&) {
    ++mFriendCount;
    mRefreshOnNextDidAppear = true;
  });
  centre.addObserver(this, ZDNSNotificationRemoveFriend, nullptr, [this](const ns::Notification&) {
    --mFriendCount;
    mRefreshOnNextDidAppear = true;
  });
}

// The observers' callbacks hold a bare `this`, so they must be gone before the object is.
ZDFriendsController::~ZDFriendsController() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

ns::Ref<ZDUser> ZDFriendsController::pageUser() const { return zd_page_context::contextUserOrLocal(*this); }

// False also when there is no user at all, which then turns off the tabs, the Add button and
// editing together.
bool ZDFriendsController::localUsersFriends() const {
  ns::Ref<ZDUser> user = pageUser();
  return user && user->isLocalUser();
}

// ---- Tabs ----

std::optional<std::string> ZDFriendsController::getTableHeaderControllerName() {
  if (!localUsersFriends()) return std::nullopt;
  return "FriendsHeader";
}

void ZDFriendsController::onTableHeaderCreated(ui::ViewController* header) {
  auto* tabs = dynamic_cast<ZDFriendsHeaderController*>(header);
  if (tabs == nullptr) return;
  // Called for its effect: the view is created on first request, and the result isn't needed.
  tabs->view();
  tabs->setCallbackTarget(this);
  // The inner function keeps its own copy of the tab number, because it is called long after this
  // method has returned. It gets the page as its target instead of capturing `this`.
  const auto choose = [](int tab) {
    return [tab](ns::Object& target) {
      if (auto* page = dynamic_cast<ZDFriendsController*>(&target)) page->selectTab(tab);
    };
  };
  tabs->addTab(kFriendsTabName, choose(kFriendsTab));
  tabs->addTab(kPendingTabName, choose(kPendingTab));
  tabs->setIsDisplayingForLocalUser(localUsersFriends());
  tabs->setBadgeValue(ZuraDuzav::pendingFriendsCount(), kPendingTabName);
  // The header is released with each download, so a newly made one has to be put back on the
  // current tab.
  tabs->showTab(mCurTabType == kPendingTab ? kPendingTabName : kFriendsTabName);
}

// Does nothing while there is no header. No update is lost by that, since onTableHeaderCreated
// reads the stored count itself.
void ZDFriendsController::showPendingBadge() {
  if (auto* tabs = dynamic_cast<ZDFriendsHeaderController*>(tableHeaderController())) {
    tabs->setBadgeValue(ZuraDuzav::pendingFriendsCount(), kPendingTabName);
  }
}

void ZDFriendsController::selectTab(int tab) {
  mCurTabType = tab;
  // The friends tab has an Add button in place of Edit and Done, so a table left in editing would
  // offer no button to end it.
  if (tab == kFriendsTab) setEditingRows(false);
  reloadDataFromServer();
}

void ZDFriendsController::setEditingRows(bool editing) {
  if (tableView().isEditing() != editing) tableView().setEditing(editing, true);
}

void ZDFriendsController::_updateEditButtonState() {
  // Makes a new button each time, because the label follows from the system item chosen at
  // creation.
  auto button = ns::make<ui::BarButtonItem>(tableView().isEditing() ? ui::BarButtonSystemItem::Done
                                                                    : ui::BarButtonSystemItem::Edit);
  button->setAction(
      [this](ui::BarButtonItem&) {
        // Flip first, then rebuild: the new button reads the table's editing state to choose
        // between Done and Edit.
        setEditingRows(!tableView().isEditing());
        _updateEditButtonState();
      },
      this);
  navigationItem().setRightBarButtonItem(button);
}

// ---- Loading ----

void ZDFriendsController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // Pending followers come in pages, so the first load is simply page 1 of the paged request.
  // Friends arrive in a single reply.
  if (mCurTabType == kPendingTab) {
    doIndexActionWithPage(1, onSuccess, onFailure);
    return;
  }
  ns::Ref<ZDUser> user = pageUser();
  ZDFriendsService::getAllUsersFollowedByUserAlphabetical(user ? user->resourceId() : std::nullopt, onSuccess,
                                                          onFailure);
}

void ZDFriendsController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                const ZDDelegate& onFailure) {
  ns::Ref<ZDUser> user = pageUser();
  ZDFriendsService::getUsersFollowingUser(user ? user->resourceId() : std::nullopt, true, page, onSuccess,
                                          onFailure);
}

void ZDFriendsController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
}

void ZDFriendsController::onResourcesDownloaded(ZDPaginatedSeries& series) {
  // Releasing the header lets the next one be set up from the current tab and pending count.
  releaseTableHeaderController();
  if (mCurTabType == kPendingTab) {
    if (const ZDPaginatedSeriesHeader* header = series.header()) {
      // This is the total over all pages, not the rows received: a reply with 20 of 45 followers
      // stores 45.
      ZuraDuzav::setPendingFriendsCount(header->totalObjects());
    }
    // Tests the stored count, so a reply without a header falls back on the number known before.
    if (ZuraDuzav::pendingFriendsCount() != 0) {
      _updateEditButtonState();
    } else {
      navigationItem().setRightBarButtonItem(nullptr);
    }
    // Leaves mFriendCount alone, as these rows are followers. _removedFollower and the import page
    // still need the number of friends.
    return;
  }
  mFriendCount = rowCount(series);
  if (!localUsersFriends()) {
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  auto add = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Add);
  add->setAction([this](ui::BarButtonItem&) { findFriendsPressed(); }, this);
  navigationItem().setRightBarButtonItem(add);
}

void ZDFriendsController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* user = dynamic_cast<ZDUser*>(item);
  if (user == nullptr) return;
  // The profile lets the player follow or unfollow this user, so the list is loaded again on
  // return.
  mRefreshOnNextDidAppear = true;
  ZDProfileController::showProfileForUser(ns::Ref<ZDUser>(user));
}

// ---- Removing ----

void ZDFriendsController::onResourceWasDeleted(ns::Object* resource) {
  auto* user = dynamic_cast<ZDUser*>(resource);
  if (user == nullptr) return;
  showLoadingScreen();
  const std::string userId = user->resourceId().value_or("");
  const ZDDelegate failed(this, &ZDFriendsController::_removalFailed);
  if (mCurTabType == kPendingTab) {
    ZDFriendsService::removeLocalUsersFollower(
        userId, ZDDelegate(this, &ZDFriendsController::_removedFollower), failed);
  } else {
    // The removed user travels with the success delegate as its extra argument, because
    // _stoppedFollowing needs it for the pending count and the notification.
    const ns::Value removed{ns::Ref<ns::Object>(user)};
    ZDFriendsService::makeLocalUserStopFollowing(
        userId, ZDDelegate(this, &ZDFriendsController::_stoppedFollowing, removed), failed);
  }
}

void ZDFriendsController::_removedFollower(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  const int pending = ZuraDuzav::pendingFriendsCount();
  // The count is read before it is lowered, so 1 means that the request just removed was the last.
  // With no friends either, the page moves to the friends tab, stores 0 and reloads there; with 3
  // pending it stores 2 and stays.
  if (mFriendCount == 0 && pending == 1) {
    // Set directly and not through selectTab, which would reload at once, before the pending count
    // is stored, and then a second time below.
    mCurTabType = kFriendsTab;
    setEditingRows(false);
  }
  ZuraDuzav::setPendingFriendsCount(pending - 1);
  reloadDataFromServer();
}

void ZDFriendsController::_stoppedFollowing(const ns::Value&, const ns::Value& removed) {
  hideLoadingScreen();
  const ns::Ref<ZDUser> user = removed.objectAs<ZDUser>();
  // Someone who still follows the player but is no longer followed back becomes a pending
  // follower, so 4 pending turn into 5.
  if (user && user->followsLocalUser())
    ZuraDuzav::setPendingFriendsCount(ZuraDuzav::pendingFriendsCount() + 1);
  ZuraDuzav::postRemoveFriend(user);
  reloadDataFromServer();
}

// Loading again brings the table back in line with what the server still holds.
void ZDFriendsController::_removalFailed(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  reloadDataFromServer();
}

// ---- No data ----

ns::Ref<ui::ViewController> ZDFriendsController::getNoDataFoundViewController() {
  // The import page stands in just for the local player's empty friends tab; an empty pending tab
  // or another user's page gets the message below instead.
  if (!localUsersFriends() || mCurTabType != kFriendsTab || mFriendCount != 0) return nullptr;
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ImportFriends");
  auto* import = dynamic_cast<ZDImportFriendsController*>(loaded.get());
  if (import == nullptr) return nullptr;
  setEditingRows(false);
  // shouldAlwaysRefreshWhenShown now answers true, so friends gained through the import page can
  // show up when this page appears again. The importer is also pointed at this page, whose stack
  // it should push on.
  mAlwaysRefresh = true;
  import->setController(this);
  return loaded;
}

std::string ZDFriendsController::getNoDataFoundMessage() {
  const bool local = localUsersFriends();
  if (mCurTabType == kPendingTab) {
    return local ? "Here's where you'll find any pending friend requests.  You can choose to either add them "
                   "to "
                   "your Friends list or delete the request."
                 : "This user has no pending friends.";
  }
  return local ? "You have not added any ZuraDuzav friends yet. Check the Pending tab to see who wants to "
                 "friend you!"
               : "This user has not added any ZuraDuzav friends yet.";
}

void ZDFriendsController::findFriendsPressed() {
  mRefreshOnNextDidAppear = true;
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ImportFriends");
  ui::NavigationController* stack = navigationController();
  if (loaded && stack != nullptr) stack->pushViewController(loaded, true);
  // Changes the tab without reloading, as the refresh asked for above takes place when the player
  // comes back.
  mCurTabType = kFriendsTab;
  setEditingRows(false);
}

void ZDFriendsController::profileUsersChanged(ZDUser*, ZDUser*) { reloadDataFromServer(); }

// ---- Appearing ----

void ZDFriendsController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  setTitle(localUsersFriends() ? "Rivez Friends" : "Friends");
  // Presence matters only while the list is visible; viewDidDisappear removes this observer, which
  // keeps one registration per appearance.
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ZDNSNotificationFriendPresenceChanged, nullptr,
      [this](const ns::Notification&) { reloadDataFromServer(); });
}

void ZDFriendsController::viewDidAppear(bool animated) {
  if (mRefreshOnNextDidAppear) {
    // Raised just around the base call, which can read it through shouldAlwaysRefreshWhenShown.
    // Lowering it afterwards also ends a lasting refresh set by getNoDataFoundViewController.
    mAlwaysRefresh = true;
    ZDTableSequenceControllerHelper::viewDidAppear(animated);
    mAlwaysRefresh = false;
  } else {
    ZDTableSequenceControllerHelper::viewDidAppear(animated);
  }
  mRefreshOnNextDidAppear = false;
}

void ZDFriendsController::viewDidDisappear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidDisappear(animated);
  // Names the notification, so the observers added in the constructor stay in place.
  ns::NotificationCenter::defaultCenter().removeObserver(this, ZDNSNotificationFriendPresenceChanged,
                                                         nullptr);
}
