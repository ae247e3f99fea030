// The who's-playing page.
#include "social/pages/friends/ZDWhosPlayingController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/friends/ZDGamePlayer.h"

// Fills a paged table with the players that the friends service returns for one game and one user.
// The table drives it through hooks: the index actions request a page of rows, the resource map
// picks the cell for each player, and a tap passes the row's user on to the profile page. Between
// appearing and disappearing it also listens for presence changes, each of which requests the data
// again.
ns::Ref<ZDWhosPlayingController> ZDWhosPlayingController::page() {
  return ns::Ref<ZDWhosPlayingController>::adopt(new ZDWhosPlayingController());
}

ZDWhosPlayingController::ZDWhosPlayingController() { setTitle("Who's Playing"); }

ZDWhosPlayingController::~ZDWhosPlayingController() {
  // The presence handler holds a plain pointer to this page. Removing everything registered for it
  // here keeps a later notification from calling into a destroyed page, even if viewDidDisappear
  // never ran.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZDWhosPlayingController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure) {
  // Pages count from 1, so the first load is simply page 1 of the paged request.
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDWhosPlayingController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure) {
  // Unset, the service asks for this game and the local player.
  const auto given = [](const std::string& id) {
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
  };
  ZDFriendsService::getUsersWithAppFollowedByUser(given(mApplicationId), given(mUserId), page, onSuccess,
                                                  onFailure);
}

void ZDWhosPlayingController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDGamePlayer::Class(), "WhosPlaying");
}

void ZDWhosPlayingController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  // The cast gives null for a null item or a row of another type, and such a tap does nothing, as
  // does one on a player without a user.
  auto* player = dynamic_cast<ZDGamePlayer*>(item);
  if (player != nullptr && player->user()) ZDProfileController::showProfileForUser(player->user());
}

ns::Ref<ui::View> ZDWhosPlayingController::createPlainTableSectionHeader(int section) {
  return createTableSectionHeaderFromView(section, "WhosPlayingSectionHeaderView");
}

ns::Ref<ui::ViewController> ZDWhosPlayingController::getNoDataFoundViewController() {
  std::vector<ns::Ref<ZDUsersCredential>> credentials = getMetaDataOfType<ZDUsersCredential>();
  // Null means that there is no page to stand in for the table, here because the reply listed no
  // credentials to link.
  if (credentials.empty()) return nullptr;
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FullscreenImportFriendsMessage");
  // A plain pointer into the page that "loaded" owns, so "loaded" has to live until the prompt is
  // set up and returned.
  auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(loaded.get());
  if (prompt == nullptr) return nullptr;
  prompt->setOwner(this);
  prompt->setMissingCredentials(credentials, kNoDataMessage);
  return loaded;
}

void ZDWhosPlayingController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  // Added on each appearance and removed in viewDidDisappear with the same name and null object.
  // The two must stay paired, or a page that is covered and shown again could reload more than
  // once per change.
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ZDNSNotificationFriendPresenceChanged, nullptr,
      [this](const ns::Notification&) { reloadDataFromServer(); });
}

void ZDWhosPlayingController::viewDidDisappear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidDisappear(animated);
  ns::NotificationCenter::defaultCenter().removeObserver(this, ZDNSNotificationFriendPresenceChanged,
                                                         nullptr);
}
