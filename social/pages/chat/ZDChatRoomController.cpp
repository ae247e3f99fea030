// The chat room page.
#include "social/pages/chat/ZDChatRoomController.h"

#include <algorithm>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/WindowZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/chat/ZDMessageBoxPieces.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/services/chat/ZDChatMessage.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "social/services/resources/ZDResourceClass.h"

// Runs the chat room's table page around a message box that is a controller of its own, placed as
// the bottom view. The page forwards its appearance calls to the box. Keyboard observers live from
// viewWillAppear to viewWillDisappear; polling starts in viewDidAppear, or after a return only
// once the room is rejoined, and stops on leaving. mKeyboardShown pairs each handled show with one
// hide, so a repeated notification does not move the table twice.
ns::Ref<ZDChatRoomController> ZDChatRoomController::page() {
  return ns::Ref<ZDChatRoomController>::adopt(new ZDChatRoomController());
}

// The observer lambdas capture a bare this, so they must be gone before the page is, even if it
// never got a viewWillDisappear.
ZDChatRoomController::~ZDChatRoomController() { stopObserving(); }

void ZDChatRoomController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  // A load that gives another type leaves mMessageBox null, which is why later uses check it.
  mMessageBox = ns::Ref<ZDChatRoomMessageBoxController>(
      dynamic_cast<ZDChatRoomMessageBoxController*>(ZDControllerLoader::load("ChatRoomMessageBox").get()));
  // The result is not needed: asking for the view makes the box load it now.
  if (mMessageBox) mMessageBox->view();
}

void ZDChatRoomController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDChatMessageService::getIndexOnSuccess(onSuccess, onFailure);
}

void ZDChatRoomController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDChatMessage::Class(), "ChatRoomChatMessage");
}

std::string ZDChatRoomController::getNoDataFoundMessage() {
  return "We're downloading messages in the background or no one has said anything yet.";
}

std::string ZDChatRoomController::getNotificationToRefreshAfter() {
  // Together with shouldRefreshAfterNotification this ties the table to newly discovered messages,
  // which is how the poller's finds get shown.
  return ZDChatMessage::Class().getResourceDiscoveredNotification().value_or("");
}

void ZDChatRoomController::onResourcesDownloaded(ZDPaginatedSeries& series) {
  ZDTableSequenceControllerHelper::onResourcesDownloaded(series);
  // The jump to the newest message happens once, and not on large screens, so later downloads
  // leave the reader's position alone. The flag is set only after a real scroll, so an empty first
  // answer does not use it up.
  if (mDidScrollToBottom || ZuraDuzav::isLargeScreen() || !mSections || mSections->empty()) return;
  const int rows = getNumCellsInSection(0);
  if (rows == 0) return;
  // Rows count from 0: with 12 rows the target is row 11.
  tableView().scrollToRowAtIndexPath(ui::IndexPath{0, rows - 1}, ui::TableViewScrollPosition::Bottom, true);
  mDidScrollToBottom = true;
}

ui::View* ZDChatRoomController::getBottomView() {
  if (!mMessageBox) return nullptr;
  // The wrapper is built once and then reused, so the box is not added to a second parent on a
  // later call.
  if (mBottomView) return mBottomView.get();
  ui::View& box = mMessageBox->view();
  ui::Rect frame = box.frame();
  // The box now lies inside the wrapper, so its y is relative to that and has to be 0. The wrapper
  // takes over the box's size.
  frame.origin.y = 0;
  box.setFrame(frame);
  const ui::Rect wrapper{ui::Point{0, 0}, frame.size};
  if (ZuraDuzav::isLargeScreen()) {
    auto background = ns::make<ui::ImageView>(ZDImageLoader::loadImage("ZDCustomBottomViewBackgroundIPad.png"));
    background->setFrame(wrapper);
    background->setBackgroundColour(ui::Colour::clear());
    background->setClipsToBounds(true);
    // An image view ignores touches by default, and with it everything inside, so the message box
    // could not be used without this.
    background->setUserInteractionEnabled(true);
    mBottomView = background;
  } else {
    mBottomView = ns::make<ui::View>(wrapper);
  }
  mBottomView->addSubview(ns::Ref<ui::View>(&box));
  return mBottomView.get();
}

void ZDChatRoomController::viewWillAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
  if (mRoomInstance) setTitle(mRoomInstance->roomName());
  // Observing starts before the box is told of the appearance, so a keyboard it raises at that
  // point is not missed.
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillShow(note); });
  centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillHide(note); });
  if (mMessageBox) mMessageBox->viewWillAppear(animated);
}

void ZDChatRoomController::viewDidAppear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
  // On a return, viewWillDisappear has stopped the polling and the place in the room may be lost.
  // Polling therefore resumes in _rejoinedRoom and not here.
  if (mHasAppearedBefore) {
    rejoinRoom();
  } else {
    ZuraDuzav::setPollingFrequency(ZuraDuzav::getPollingFrequencyInChat());
  }
  mHasAppearedBefore = true;
  if (mMessageBox) mMessageBox->viewDidAppear(animated);
}

void ZDChatRoomController::viewWillDisappear(bool animated) {
  ZDTableSequenceControllerHelper::viewWillDisappear(animated);
  // The navigation bar is shared with the other pages; if it was hidden for the keyboard, it would
  // stay hidden on the next one.
  if (ZuraDuzav::isInLandscapeMode()) setTopBarsVisible(true);
  if (mMessageBox) mMessageBox->viewWillDisappear(animated);
  ZuraDuzav::stopPolling();
  stopObserving();
  // With the observers removed, the hide notification no longer arrives. A flag left true would
  // make the next keyboardWillShow return early.
  mKeyboardShown = false;
}

void ZDChatRoomController::viewDidDisappear(bool animated) {
  ZDTableSequenceControllerHelper::viewDidDisappear(animated);
  if (mMessageBox) mMessageBox->viewDidDisappear(animated);
}

void ZDChatRoomController::stopObserving() {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  // Removal goes by name, so other observations registered for this page are left in place.
  centre.removeObserver(this, ui::Keyboard::kWillShowNotification, nullptr);
  centre.removeObserver(this, ui::Keyboard::kWillHideNotification, nullptr);
}

void ZDChatRoomController::rejoinRoom() {
  ZDChatRoomInstanceService::attemptToJoinRoom(mRoomInstance, true,
                                               ZDDelegate(this, &ZDChatRoomController::_rejoinedRoom),
                                               ZDDelegate(this, &ZDChatRoomController::_failedRejoiningRoom));
}

void ZDChatRoomController::_rejoinedRoom(const ns::Value&, const ns::Value&) {
  ZuraDuzav::setPollingFrequency(ZuraDuzav::getPollingFrequencyInChat());
}

void ZDChatRoomController::_failedRejoiningRoom(const ns::Value&, const ns::Value&) {
  ui::NavigationController* navigation = navigationController();
  // If an error screen already covers the navigation, neither the pop nor the alert is added to
  // it.
  if (navigation == nullptr || ZuraDuzav::isShowingErrorScreenInNavController(*navigation)) return;
  // The player may have moved on while the request ran; popping without this check would remove a
  // different page. The alert is shown in both cases.
  if (navigation->visibleViewController() == this) navigation->popViewControllerAnimated(true);
  ZDShowOkAlert(kLostRoomTitle, kLostRoomMessage);
}

void ZDChatRoomController::keyboardWillShow(const ns::Notification& notification) {
  if (mKeyboardShown) return;
  if (ZuraDuzav::isLargeScreen()) {
    // Large screens use a fixed shift of 85 instead of the keyboard's height, and the navigation
    // frame stays as it is.
    zd_message_box::moveContentOffsetY(tableView(), kKeyboardAdjustment, true);
  } else {
    const double height = WindowZuraDuzav::ZDgetKeyboardSize(notification.userInfo).height;
    // In landscape the bar gives up its height to the table while the keyboard is up;
    // keyboardWillHide and viewWillDisappear bring it back.
    if (ZuraDuzav::isInLandscapeMode()) setTopBarsVisible(false);
    if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController()))
      framed->adjustForKeyboard(true, height);
    zd_message_box::moveContentOffsetY(tableView(), height, false);
  }
  mKeyboardShown = true;
}

void ZDChatRoomController::keyboardWillHide(const ns::Notification& notification) {
  if (!mKeyboardShown) return;
  if (!ZuraDuzav::isLargeScreen()) {
    const double height = WindowZuraDuzav::ZDgetKeyboardSize(notification.userInfo).height;
    double barHeight = 0;
    if (ZuraDuzav::isInLandscapeMode()) {
      setTopBarsVisible(true);
      if (ui::NavigationController* navigation = navigationController())
        barHeight = navigation->navigationBar().frame().size.height;
    }
    // Takes back the shift made on show, less the height of a bar that has just returned. In
    // portrait a keyboard of 216 gives 0 - 216 = -216; in landscape a keyboard of 162 and a bar of
    // 32 give -130.
    zd_message_box::moveContentOffsetY(tableView(), barHeight - height, true);
    if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController()))
      framed->adjustForKeyboard(false, height);
  }
  mKeyboardShown = false;
}

void ZDChatRoomController::setTopBarsVisible(bool visible) {
  ui::NavigationController* navigation = navigationController();
  // Returns when the bar is already in the wanted state, so callers can ask for it without
  // checking first.
  if (navigation == nullptr || navigation->isNavigationBarHidden() == !visible) return;
  navigation->setNavigationBarHidden(!visible, true);
  ui::Rect bar = navigation->navigationBar().frame();
  // The bar takes the width of the page's view, so that it fits the current orientation; its
  // origin and height are kept.
  bar.size.width = view().frame().size.width;
  navigation->navigationBar().setFrame(bar);
}
