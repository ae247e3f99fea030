// The received invitations.
#include "social/pages/invitations/ZDInvitationsController.h"

#include <algorithm>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/invitations/ZDViewInviteController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDInvite.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Lists the local user's invitations and keeps the stored unread count in step with what was
// loaded. A load asks the invite service for a page of invitations; onDataLoaded counts the
// unviewed ones, passes the series to the base class and offers the edit button. Deleting a row
// tells the service to ignore that invitation, and a tap pushes its page. A notice that an
// invitation was ignored only sets a flag, which the next viewWillAppear turns into a reload.
ns::Ref<ZDInvitationsController> ZDInvitationsController::page() {
  return ns::Ref<ZDInvitationsController>::adopt(new ZDInvitationsController());
}

void ZDInvitationsController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  setTitle("Invitations");
}

void ZDInvitationsController::viewWillAppear(bool animated) {
  if (mReloadOnAppear) {
    // Cleared before the reload, so that several notices lead to one reload and later appearances
    // do not repeat it.
    mReloadOnAppear = false;
    reloadDataFromServer();
  }
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
}

void ZDInvitationsController::notifyInviteIgnored(const std::string&) { mReloadOnAppear = true; }

void ZDInvitationsController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDInvitationsController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure) {
  ns::Ref<ZDUser> local = ZuraDuzav::localUser();
  ZDInviteService::getInvitesForUser(local ? local->resourceId().value_or("") : "", page, onSuccess, onFailure);
}

void ZDInvitationsController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDInvite::Class(), "Invite");
}

void ZDInvitationsController::onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) {
  // Counted before the base class is called, because the series is moved into that call and cannot
  // be read afterwards. With 5 stored and 3 unviewed rows loaded, the count becomes 2; with 1
  // stored it stops at 0.
  int unread = 0;
  bool anyRow = false;
  if (series) {
    for (const ns::Ref<ns::Object>& object : series->objects()) {
      auto* invite = dynamic_cast<ZDInvite*>(object.get());
      if (invite == nullptr) continue;
      anyRow = true;
      if (invite->state() == "unviewed") ++unread;
    }
  }
  ZDTableSequenceControllerHelper::onDataLoaded(std::move(series), incremental);
  // The server marked them viewed; the count never goes below nothing.
  ZuraDuzav::setUnreadInviteCount(std::max(0, ZuraDuzav::unreadInviteCount() - unread));
  if (anyRow) updateEditButton();
}

void ZDInvitationsController::updateEditButton() {
  // Made anew each time, since the system item, Done or Edit, is chosen when the button is
  // created.
  auto button = ns::make<ui::BarButtonItem>(tableView().isEditing() ? ui::BarButtonSystemItem::Done
                                                                    : ui::BarButtonSystemItem::Edit);
  // A weak reference, so that the button's action does not keep alive the page that shows the
  // button.
  ns::Weak<ZDInvitationsController> weak(this);
  button->setAction(
      [weak](ui::BarButtonItem&) {
        ns::Ref<ZDInvitationsController> page = weak.lock();
        if (!page) return;
        page->tableView().setEditing(!page->tableView().isEditing(), true);
        // Runs after the switch, so the new button reflects the new editing state.
        page->updateEditButton();
      },
      this);
  navigationItem().setRightBarButtonItem(button);
}

void ZDInvitationsController::onResourceWasDeleted(ns::Object* resource) {
  auto* invite = dynamic_cast<ZDInvite*>(resource);
  // An invitation without an id cannot be named to the service, so no request is made for it.
  if (invite == nullptr || !invite->resourceId()) return;
  ZDInviteService::ignoreInvite(*invite->resourceId(), ZDDelegate(this, &ZDInvitationsController::_ignored),
                                ZDDelegate(this, &ZDInvitationsController::_ignored));
}

void ZDInvitationsController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* invite = dynamic_cast<ZDInvite*>(item);
  if (invite == nullptr || navigationController() == nullptr) return;
  ns::Ref<ui::ViewController> page = ZDViewInviteController::viewInviteControllerWithInviteId(invite->resourceId().value_or(""));
  if (page) navigationController()->pushViewController(page, true);
}
