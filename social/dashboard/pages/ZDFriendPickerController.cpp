// The friend picker.
#include "social/dashboard/pages/ZDFriendPickerController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDPlainTableHeaderController.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDUser.h"
#include "social/services/friends/ZDFriendsService.h"

namespace {

// Loads, shows and closes a page on which the player picks one followed user. The launch overloads
// funnel into the three-argument one, which checks the connection and the delegate, sets the
// picker up and then chooses one of three ways to show it. The table hooks supply the query, the
// prompt and the failure page. A tapped user row and the close button both run dismiss before the
// delegate is told, while a popover closed from outside comes in through
// popoverControllerDidDismissPopover and does its own clean-up. Error screens go off when the page
// appears and come back on with either way of closing.
ns::Ref<ZDFriendPickerController> loadPicker() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FriendPicker");
  // The cast gives null both for a failed load and for a page of another class, so one check
  // covers the two cases.
  ns::Ref<ZDFriendPickerController> picker(dynamic_cast<ZDFriendPickerController*>(loaded.get()));
  if (!picker) ZDLog("no friend picker \"FriendPicker\"");
  return picker;
}

// A bar button that reaches the picker while it lives.
ui::BarButtonItem::Action cancelAction(ZDFriendPickerController* picker) {
  // The capture is weak because the picker's own navigation item holds the button, and a strong
  // one would close a cycle from picker to button to action and back. The locked reference keeps
  // the picker alive while cancel runs.
  return [weak = ns::Weak<ZDFriendPickerController>(picker)](ui::BarButtonItem&) {
    if (ns::Ref<ZDFriendPickerController> alive = weak.lock()) alive->cancel();
  };
}

}  // namespace

void ZDFriendPickerController::launchPickerWithDelegate(ZDFriendPickerDelegate* delegate) {
  launchPickerWithDelegate(delegate, kDefaultPrompt);
}

void ZDFriendPickerController::launchPickerWithDelegate(ZDFriendPickerDelegate* delegate,
                                                        const std::string& promptText) {
  launchPickerWithDelegate(delegate, promptText, "");
}

void ZDFriendPickerController::launchPickerWithDelegate(ZDFriendPickerDelegate* delegate,
                                                        const std::string& promptText,
                                                        const std::string& mustHaveApplicationId) {
  // Offline, the launch ends silently: no page is loaded and the delegate hears nothing.
  if (!ZuraDuzav::isOnline()) return;
  // ZDFriendPickerDelegate does not derive from ns::Object, so this is a cross-cast at run time.
  // It gives null for a null delegate as well as for one that could not be retained.
  if (dynamic_cast<ns::Object*>(delegate) == nullptr) {
    ZDLog("friend picker launched without a delegate object");
    return;
  }
  ns::Ref<ZDFriendPickerController> picker = loadPicker();
  if (!picker) return;
  picker->setDelegate(delegate);
  picker->setPromptText(promptText);
  picker->setTitle(kDefaultPrompt);
  // An empty id leaves the optional unset, and doIndexActionOnSuccess tests just whether it is
  // set. Storing "" would count as a scope and query for an application with an empty id.
  if (!mustHaveApplicationId.empty()) picker->setScopedByApplicationId(mustHaveApplicationId);
  ZDNavigationController::addCloseButtonToViewController(*picker, cancelAction(picker.get()));

  // Three cases follow: no root controller yet, so the picker opens as the modal page of a new
  // one; a root on a large screen, where a popover is used; and a root on a small screen, where
  // the picker is presented over it.
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  if (root == nullptr) {
    ZuraDuzav::presentRootControllerWithModal(ZDFramedNavigationController::withRoot(picker));
  } else if (ZuraDuzav::isLargeScreen()) {
    // The anchor comes from the delegate's own page. A delegate that is an ns::Object but not a
    // view controller gives no page, hence no anchor, and the launch stops below.
    ui::ViewController* page = picker->delegatePage();
    ui::BarButtonItem* anchor = page != nullptr ? page->navigationItem().rightBarButtonItem() : nullptr;
    if (anchor == nullptr) {
      ZDLog("friend picker: the delegate has no right bar button to anchor the popover");
      return;
    }
    // A popover closes on a touch outside it, so the picker's right bar button is cleared before
    // its stack is built.
    picker->navigationItem().setRightBarButtonItem(nullptr);
    ns::Ref<ns::Object> made = ui::ClassRegistry::make(ui::PopoverController::kClassName);
    ns::Ref<ui::PopoverController> popover(dynamic_cast<ui::PopoverController*>(made.get()));
    if (!popover) return;
    popover->setContentViewController(ZDNavigationController::navigationControllerWithRoot(picker));
    popover->setDelegate(picker.get());
    // From here the picker holds the popover and the popover holds the picker's stack. This cycle
    // keeps both after the local references go, so each way of closing has to clear the member.
    // dismiss also reads it to know which kind of presentation to close.
    picker->mOwningPopoverController = popover;
    popover->presentPopoverFromBarButtonItem(*anchor, ui::kPopoverArrowDirectionAny, true);
  } else {
    root->presentModalViewController(ZDFramedNavigationController::withRoot(picker), true);
  }
}

// Keeps the delegate twice: as the interface pointer used for calls, and as a counted ns::Object
// reference that keeps that pointer valid. Both must change together, which is why they are set
// only here.
void ZDFriendPickerController::setDelegate(ZDFriendPickerDelegate* delegate) {
  mDelegate = delegate;
  mDelegateObject = ns::Ref<ns::Object>(dynamic_cast<ns::Object*>(delegate));
}

ui::ViewController* ZDFriendPickerController::delegatePage() const {
  return dynamic_cast<ui::ViewController*>(mDelegateObject.get());
}

void ZDFriendPickerController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  // Paired with allowErrorScreens(true) in dismiss and in popoverControllerDidDismissPopover. A
  // new way of closing the picker must restore the setting too, or the error screens stay off.
  ZuraDuzav::allowErrorScreens(false);
}

void ZDFriendPickerController::dismiss() {
  ZuraDuzav::allowErrorScreens(true);
  if (mOwningPopoverController) {
    // Released before the call: the popover holds this picker's stack.
    ns::Ref<ui::PopoverController> popover = std::move(mOwningPopoverController);
    popover->dismissPopoverAnimated(true);
  } else {
    ZuraDuzav::dismissRootControllerOrItsModal();
  }
}

// Closing may drop the last outside reference to the picker, so keep holds it until the delegate,
// read from a member afterwards, has been called.
void ZDFriendPickerController::cancel() {
  ns::Ref<ZDFriendPickerController> keep(this);
  dismiss();
  if (mDelegate != nullptr) mDelegate->pickerCancelled();
}

void ZDFriendPickerController::popoverControllerDidDismissPopover(ui::PopoverController& /*popover*/) {
  // Clearing mOwningPopoverController at the end can release the stack that holds this picker, so
  // the picker holds itself until the method returns.
  ns::Ref<ZDFriendPickerController> keep(this);
  // The picker's own dismissal does not run: error screens come back here.
  ZuraDuzav::allowErrorScreens(true);
  if (ui::ViewController* page = delegatePage()) {
    if (ui::BarButtonItem* button = page->navigationItem().rightBarButtonItem()) button->setEnabled(true);
  }
  mOwningPopoverController = nullptr;
}

void ZDFriendPickerController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  if (mScopedByApplicationId) {
    ZDFriendsService::getAllUsersWithApp(mScopedByApplicationId, std::nullopt, onSuccess, onFailure);
  } else {
    ZDFriendsService::getAllUsersFollowedByLocalUserAlphabetical(onSuccess, onFailure);
  }
}

void ZDFriendPickerController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
}

void ZDFriendPickerController::onTableHeaderCreated(ui::ViewController* header) {
  auto* plain = dynamic_cast<ZDPlainTableHeaderController*>(header);
  if (plain == nullptr) return;
  // Called for its effect: asking for the view makes the header load its layout, so the label can
  // be there when it is read on the next line.
  plain->view();
  if (ui::Label* label = plain->headerLabel()) label->setText(mPromptText);
}

void ZDFriendPickerController::onLeadingCellWasLoaded(ZDTableCellHelper& cell, ZDTableSectionDescription&) {
  auto* leading = dynamic_cast<ZDDefaultLeadingCell*>(&cell);
  if (leading != nullptr && leading->headerLabel() != nullptr) leading->headerLabel()->setText(mPromptText);
}

ns::Ref<ui::ViewController> ZDFriendPickerController::getNoDataFoundViewController() {
  ns::Dictionary params;
  params.setObject(ns::Value(ns::Ref<ns::Object>(this)), "controller");
  return ZDControllerLoader::loadWithParamsDictionary("ImportFriends", params);
}

ZDDelegate ZDFriendPickerController::getOnFailureDelegate() {
  return ZDDelegate(this, &ZDFriendPickerController::customFailHandler);
}

// Replaces the table's usual failure handling: the failure is recorded and the loading screen
// hidden first, so that happens even when no page can be pushed. The pushed page's close button
// cancels the whole picker rather than going back to the table.
void ZDFriendPickerController::customFailHandler(const ns::Value&, const ns::Value&) {
  recordLoadFailure();
  hideLoadingScreen();
  ns::Ref<ZDDeadEndErrorController> page = ZDDeadEndErrorController::deadEndErrorWithMessage(kDownloadFailedMessage);
  ui::NavigationController* stack = navigationController();
  if (!page || stack == nullptr) return;
  ZDNavigationController::addCloseButtonToViewController(*page, cancelAction(this));
  stack->pushViewController(page, true);
}

void ZDFriendPickerController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* user = dynamic_cast<ZDUser*>(item);
  ui::TableViewCell* cell = tableView().cellForRowAtIndexPath(path);
  const ui::ClassDescription* cellClass = cell != nullptr ? ui::ClassRegistry::classOf(*cell) : nullptr;
  // The row must pass two tests: its item is a user, and the cell now at that path is a ZDUserCell
  // or a subclass. A path with no cell gives a null class and is ignored.
  if (user == nullptr || cellClass == nullptr || !ui::ClassRegistry::isSubclass(*cellClass, "ZDUserCell")) return;
  ns::Ref<ZDFriendPickerController> keep(this);
  // Closing the picker may release the table's data, so the user is held until the delegate has
  // received it.
  ns::Ref<ZDUser> chosen(user);
  dismiss();
  if (mDelegate != nullptr) mDelegate->pickerFinishedWithSelectedUser(*chosen);
}
