// The conversation page.
#include "social/pages/chat/ZDConversationController.h"

#include <algorithm>
#include <cstdint>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/core/views/WindowZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/pages/chat/ZDMessageBoxPieces.h"
#include "social/services/common/ZDUser.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/conversations/ZDOnlineStatus.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Runs a conversation with one user: loads its history, polls for newer posts and shows presence
// changes as rows among the messages. A page opened without a conversation id first asks the
// service to start one, stores the id and refreshes. The first history reply creates the poller,
// which viewWillDisappear stops and viewWillAppear sets going again. The message box is a
// controller of its own inside this page, so the page passes the appearance calls on to it and
// adjusts the table as the box or the keyboard changes size.
constexpr const char* kPostsPath = "discussions/%/posts.xml";

std::string postsPath(const std::string& conversationId) {
  std::string path = kPostsPath;
  // Puts the id where the first '%' stands, so "42" gives "discussions/42/posts.xml". The path is
  // a fresh string because replace changes it in place.
  return path.replace(path.find('%'), 1, conversationId);
}

// The largest post id of the page as a number; 0 for none.
int64_t largestPostId(const ZDPaginatedSeries* page) {
  int64_t largest = 0;
  if (page == nullptr) return largest;
  for (const ns::Ref<ns::Object>& object : page->objects()) {
    auto* post = dynamic_cast<ZDForumPost*>(object.get());
    if (post == nullptr || !post->resourceId()) continue;
    try {
      // std::stoll reads leading digits, so "12abc" counts as 12. It throws when there are no
      // digits or the number is too large, and such a post is passed over.
      largest = std::max<int64_t>(largest, std::stoll(*post->resourceId()));
    } catch (const std::exception&) {
      // An id that is no number cannot be the newest one seen.
    }
  }
  return largest;
}

// Adding and removing the presence observer both take the name from here, so the two match.
std::string userDiscoveredNotification() {
  return ZDUser::Class().getResourceDiscoveredNotification().value_or("");
}

}  // namespace

ns::Ref<ZDConversationController> ZDConversationController::conversationWithId(
    std::optional<std::string> conversationId, ns::Ref<ZDUser> user, std::string initialText) {
  return ns::Ref<ZDConversationController>::adopt(
      new ZDConversationController(std::move(conversationId), std::move(user), std::move(initialText)));
}

ZDConversationController::ZDConversationController(std::optional<std::string> conversationId,
                                                   ns::Ref<ZDUser> user, std::string initialText)
    : mConversationId(std::move(conversationId)),
      mConversationUser(std::move(user)),
      mInitialText(std::move(initialText)) {}

// Repeats the clean-up of viewWillDisappear for a page that goes away without it. The observers
// and the message field point back to this page, and the counted references to the box and the
// poller do not by themselves keep either from outliving it.
ZDConversationController::~ZDConversationController() {
  stopObserving();
  if (mPoller) mPoller->stopPolling();
  if (mMessageBox && mMessageBox->messageField()) mMessageBox->messageField()->setMultilineTextFieldDelegate(nullptr);
}

void ZDConversationController::setConversationId(std::optional<std::string> conversationId) {
  mConversationId = std::move(conversationId);
  // Keeps the box's copy of the id in step, so messages go to the same conversation. Before
  // viewDidLoad there is no box yet, and viewDidLoad passes the id on itself.
  if (mMessageBox) mMessageBox->setConversationId(mConversationId.value_or(""));
}

void ZDConversationController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  mMessageBox = ns::Ref<ZDConversationMessageBoxController>(
      dynamic_cast<ZDConversationMessageBoxController*>(ZDControllerLoader::load("ConversationMessageBox").get()));
  // If the loaded controller is missing or of another class, the page goes on without a box, which
  // is why later uses check for null.
  if (!mMessageBox) return;
  // Asks for the view first so that it is loaded, and the message field connected, before the
  // lines below use them.
  mMessageBox->view();
  mMessageBox->setConversationId(mConversationId.value_or(""));
  if (!mInitialText.empty()) mMessageBox->setInitialText(mInitialText);
  if (mMessageBox->messageField()) mMessageBox->messageField()->setMultilineTextFieldDelegate(this);
}

// With an id, fetches page 1 of the history and passes onSuccess along for _initialIndexComplete
// to call. Without one, starts a conversation instead; the two callbacks given here are then not
// used, and _startedConversation begins a fresh load once the id is known.
void ZDConversationController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  if (mConversationId) {
    ZDConversationService::getConversationHistory(
        *mConversationId, 1, ZDDelegate(this, &ZDConversationController::_initialIndexComplete, onSuccess),
        onFailure);
    return;
  }
  ZDConversationService::startConversationWithUser(
      mConversationUser ? mConversationUser->resourceId().value_or("") : "",
      ZDDelegate(this, &ZDConversationController::_startedConversation),
      ZDDelegate(this, &ZDConversationController::_errorStartingConversation));
}

void ZDConversationController::_startedConversation(const ns::Value& reply, const ns::Value&) {
  ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  // Only a reply with exactly one conversation that has an id will do; an empty series, a longer
  // one or a missing id is handled as a failed start.
  auto* conversation = series && series->count() == 1 ? dynamic_cast<ZDResource*>(series->objectAtIndex(0).get())
                                                      : nullptr;
  if (conversation == nullptr || !conversation->resourceId()) {
    _errorStartingConversation(ns::Value(), ns::Value());
    return;
  }
  // The id must be stored before the refresh, or loading would find none and start another
  // conversation.
  setConversationId(conversation->resourceId());
  refreshData();
}

void ZDConversationController::_errorStartingConversation(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ZuraDuzav::displayErrorMessage(kStartFailedMessage);
}

void ZDConversationController::_initialIndexComplete(const ns::Value& reply, const ns::Value& nextCall) {
  ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  mPoller = ns::make<ZDPoller>(ns::Ref<ZDProvider>(ZuraDuzav::provider()), postsPath(mConversationId.value_or("")));
  mPoller->registerResourceClass(ZDForumPost::Class());
  // Starts the poller after the newest post already loaded: history ids 7, 12 and 9 give 12. With
  // no usable ids the value is 0.
  mPoller->clearCacheAndForceLastSeenId(largestPostId(series.get()), ZDForumPost::Class());
  mPoller->changePollingFrequency(ZuraDuzav::getPollingFrequencyInChat());
  // From now on viewWillAppear may set the polling rate again.
  mInitialIndexComplete = true;
  // The chained callback goes first, because updateOnlineStatus adds its row to the first
  // section's page and does nothing if there is none.
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(reply);
  if (mConversationUser) updateOnlineStatus(mConversationUser, mConversationUser->online());
}

void ZDConversationController::updateOnlineStatus(ns::Ref<ZDUser> user, bool isOnline) {
  if (!mSections || mSections->empty()) return;
  ZDPaginatedSeries* rows = mSections->front()->page();
  if (rows == nullptr) return;
  // Each call adds a new status row; rows for earlier changes stay in the list.
  rows->prependObject(ns::make<ZDOnlineStatus>(std::move(user), isOnline));
  reloadTableData();
  const int count = getNumCellsInSection(0);
  // The last row is count - 1, so an empty section is skipped rather than asked for row -1.
  if (count > 0) tableView().scrollToRowAtIndexPath(ui::IndexPath{0, count - 1}, ui::TableViewScrollPosition::Bottom, true);
}

void ZDConversationController::userDidChangePresence(const ns::Notification& notification) {
  const ns::Value* found = notification.userInfo.find(ZDPollerNotificationKeyResources);
  const ns::Array* resources = found != nullptr ? found->array() : nullptr;
  if (resources == nullptr || resources->empty() || !mConversationUser) return;
  ns::Ref<ZDUser> user = resources->front().objectAs<ZDUser>();
  // Compares ids, not objects, as the notification may carry a different object for the same user.
  // The check that the id exists is needed because two missing ids would compare equal.
  if (user && user->resourceId() && user->resourceId() == mConversationUser->resourceId())
    updateOnlineStatus(user, user->online());
}

void ZDConversationController::pollingFailed(const ns::Notification& notification) {
  auto* poller = dynamic_cast<ZDPoller*>(notification.object.get());
  // The observer hears failures from any poller, so only one whose address begins with
  // "discussions" counts: "discussions/42/posts.xml" passes, "chat_messages.xml" does not.
  if (poller == nullptr || poller->sourceUrl().rfind("discussions", 0) != 0) return;
  if (ui::NavigationController* stack = navigationController()) stack->popViewControllerAnimated(false);
}

void ZDConversationController::populateResourceMap(ZDResourceControllerMap& map) {
  // Posts are drawn by the "Conversation" cell and presence rows by the "OnlineStatus" cell,
  // though both sit in the same page of objects.
  map.addResource(ZDForumPost::Class(), "Conversation");
  map.addResource(ZDOnlineStatus::Class(), "OnlineStatus");
}

std::string ZDConversationController::getNoDataFoundMessage() {
  return "Start the conversation by typing a message and sending it below!";
}

std::string ZDConversationController::getNotificationToRefreshAfter() {
  return ZDForumPost::Class().getResourceDiscoveredNotification().value_or("");
}

// The refresh notification is shared by the whole post class, so posts from other discussions are
// turned away here. While the page has no id, no post is accepted.
bool ZDConversationController::isNotificationResourceValid(ns::Object& resource) {
  auto* post = dynamic_cast<ZDForumPost*>(&resource);
  return post != nullptr && mConversationId && post->discussionId() == *mConversationId;
}

// A tap on a row only puts the keyboard away and clears the selection.
void ZDConversationController::onCellWasClicked(ns::Object*, const ui::IndexPath& path) {
  if (mMessageBox && mMessageBox->messageField()) mMessageBox->messageField()->resignFirstResponder();
  tableView().deselectRowAtIndexPath(path, false);
}

ui::View* ZDConversationController::getBottomView() { return mMessageBox ? &mMessageBox->view() : nullptr; }

// The observers added here are the ones stopObserving removes; a new one must be added to its list
// as well.
void ZDConversationController::viewWillAppear(bool animated) {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ZDPollingFailedNotification, nullptr,
                     [this](const ns::Notification& note) { pollingFailed(note); });
  centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillShow(note); });
  centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillHide(note); });
  centre.addObserver(this, userDiscoveredNotification(), nullptr,
                     [this](const ns::Notification& note) { userDidChangePresence(note); });
  // Polling resumes only after the first history reply, since the poller does not exist before it.
  if (mInitialIndexComplete && mPoller) mPoller->changePollingFrequency(ZuraDuzav::getPollingFrequencyInChat());
  if (mConversationUser) setTitle(mConversationUser->name());
  if (mMessageBox) {
    ui::Rect box = mMessageBox->view().frame();
    // multilineTextFieldDidResize may have changed the box's height, so each appearance starts
    // from the standard one.
    box.size.height = ZDConversationMessageBoxController::kHeight;
    mMessageBox->view().setFrame(box);
    mMessageBox->viewWillAppear(animated);
  }
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
}

void ZDConversationController::viewDidAppear(bool animated) {
  if (mMessageBox) mMessageBox->viewDidAppear(animated);
  ZDTableSequenceControllerHelper::viewDidAppear(animated);
}

void ZDConversationController::viewWillDisappear(bool animated) {
  // Focus is given up before the observers go, so that the keyboard's hide notification can still
  // reach keyboardWillHide and bring back the navigation bar.
  if (mMessageBox && mMessageBox->messageField()) mMessageBox->messageField()->resignFirstResponder();
  stopObserving();
  if (mPoller) mPoller->stopPolling();
  // The next appearance must start as hidden, or keyboardWillShow would return early.
  mKeyboardShown = false;
  if (mMessageBox) mMessageBox->viewWillDisappear(animated);
  ZDTableSequenceControllerHelper::viewWillDisappear(animated);
}

void ZDConversationController::viewDidDisappear(bool animated) {
  if (mMessageBox) mMessageBox->viewDidDisappear(animated);
  ZDTableSequenceControllerHelper::viewDidDisappear(animated);
}

void ZDConversationController::stopObserving() {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  for (const std::string& name : {std::string(ZDPollingFailedNotification),
                                  std::string(ui::Keyboard::kWillShowNotification),
                                  std::string(ui::Keyboard::kWillHideNotification), userDiscoveredNotification()}) {
    centre.removeObserver(this, name, nullptr);
  }
}

void ZDConversationController::keyboardWillShow(const ns::Notification& notification) {
  // A second show notification must not move the table again.
  if (mKeyboardShown) return;
  if (ZuraDuzav::isLargeScreen()) {
    // A large screen keeps its navigation bar and moves the table by a fixed amount; a small one
    // hides the bar, fits the frame to the keyboard and moves the table by the keyboard's height.
    zd_message_box::moveContentOffsetY(tableView(), kKeyboardAdjustment, true);
  } else {
    if (ui::NavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, true);
    const double height = WindowZuraDuzav::ZDgetKeyboardSize(notification.userInfo).height;
    if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController()))
      framed->adjustForKeyboard(true, height);
    zd_message_box::moveContentOffsetY(tableView(), height, false);
  }
  mKeyboardShown = true;
}

void ZDConversationController::keyboardWillHide(const ns::Notification& notification) {
  if (!mKeyboardShown) return;
  if (!ZuraDuzav::isLargeScreen()) {
    double barHeight = 0;
    if (ui::NavigationController* stack = navigationController()) {
      stack->setNavigationBarHidden(false, true);
      // Stays 0 when the page is on no stack; otherwise the table is moved by the height of the
      // bar that has just come back.
      barHeight = stack->navigationBar().frame().size.height;
    }
    if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController()))
      framed->adjustForKeyboard(false, WindowZuraDuzav::ZDgetKeyboardSize(notification.userInfo).height);
    zd_message_box::moveContentOffsetY(tableView(), barHeight, true);
  }
  if (mMessageBox) mMessageBox->setInitialText("");
  mKeyboardShown = false;
}

void ZDConversationController::multilineTextFieldDidResize(ZDExpandableSinglelineTextField& field) {
  if (!mMessageBox) return;
  ui::View& box = mMessageBox->view();
  ui::Rect frame = box.frame();
  const double oldHeight = frame.size.height;
  // The bottom edge is held still so the box grows upwards. On a small screen, a box at y 300 and
  // 40 high whose field becomes 54 high gets height 54 + 6 = 60 and y 340 - 60 = 280.
  const double bottom = frame.origin.y + frame.size.height;
  frame.size.height = field.frame().size.height + (ZuraDuzav::isLargeScreen() ? 12 : 6);
  frame.origin.y = bottom - frame.size.height;
  box.setFrame(frame);
  // Comes after setFrame so that the framed controller lays out the bottom view with its new size.
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigationController())) framed->refreshBottomView();
  // The table moves only when the box grows, by the added height: 20 in the example above. A
  // shrinking box leaves it where it is.
  if (frame.size.height > oldHeight) zd_message_box::moveContentOffsetY(tableView(), frame.size.height - oldHeight, true);
}
