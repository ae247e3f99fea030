// The send page: the friends checklist and the send.
#include "social/pages/challenges/ZDSendChallengeController.h"

#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/dashboard/forms/ZDFormErrorMessage.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/challenges/ZDChallengeMessageHeader.h"
#include "social/pages/challenges/ZDCompletedChallengeHeaderController.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeService.h"

ns::Ref<ZDSendChallengeController> ZDSendChallengeController::page() {
  return ns::Ref<ZDSendChallengeController>::adopt(new ZDSendChallengeController());
}

// ---- The friends ----

std::optional<std::string> ZDSendChallengeController::getTableHeaderControllerName() {
  // The name chosen here decides which header class is loaded, and onTableHeaderCreated relies on
  // the same flag when it looks for the result header.
  return std::string(mIsCompleted ? "CompletedChallengeHeader" : "SendChallengeHeader");
}

// Hands the played challenge to the result header, which sets up its button and may call back into
// toggleSelectionOfUser to tick the challenger. The plain send header needs nothing from here.
void ZDSendChallengeController::onTableHeaderCreated(ui::ViewController* header) {
  if (!mIsCompleted) return;
  if (auto* result = dynamic_cast<ZDCompletedChallengeHeaderController*>(header))
    result->setChallenge(mUserChallenge);
}

void ZDSendChallengeController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
  // Armed once the first page has been requested, so that a later reloadDataFromServer takes the
  // delayed path instead of asking again at once.
  mRefreshStall.arm();
}

void ZDSendChallengeController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure) {
  std::optional<std::string> challengerId;
  const ZDChallenge* played = mUserChallenge ? mUserChallenge->challenge().get() : nullptr;
  // The challenger is named to the service only in result mode and only when it is another player;
  // the local player can't be challenged by themselves, so in that case no id is passed.
  if (mIsCompleted && played != nullptr && played->challenger() && !played->challenger()->isLocalUser())
    challengerId = played->challenger()->resourceId();
  ZDChallengeService::getUsersToChallenge(challengerId, page, onSuccess, onFailure);
}

// Before the stall is armed the reload goes straight to the base class. Afterwards the loading
// screen goes up at once and the stall decides when the base class reload runs.
void ZDSendChallengeController::reloadDataFromServer() {
  if (!mRefreshStall.armed()) {
    ZDTableSequenceControllerHelper::reloadDataFromServer();
    return;
  }
  showLoadingScreen();
  // The scheduled reload holds the page weakly, so a page closed in the meantime is neither kept
  // alive nor reloaded.
  ns::Weak<ZDSendChallengeController> weak(this);
  mRefreshStall.schedule([weak] {
    if (ns::Ref<ZDSendChallengeController> page = weak.lock()) page->ZDTableSequenceControllerHelper::reloadDataFromServer();
  });
}

void ZDSendChallengeController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "SelectableUser");
}

void ZDSendChallengeController::onSectionsCreated(std::optional<Sections>& sections) {
  // The title is set only when there is exactly one section, so a list split into several keeps
  // the titles it came with, as does result mode.
  if (!mIsCompleted && sections && sections->size() == 1)
    sections->front()->setTitle(std::string("Friends To Challenge"));
}

std::string ZDSendChallengeController::getNoDataFoundMessage() {
  return "You have no friends with " + ZuraDuzav::applicationDisplayName() + ".";
}

ns::Ref<ui::ViewController> ZDSendChallengeController::getNoDataFoundViewController() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FullscreenImportFriendsMessage");
  if (auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(loaded.get())) prompt->setOwner(this);
  return loaded;
}

void ZDSendChallengeController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* user = dynamic_cast<ZDUser*>(item);
  if (user != nullptr &&
      dynamic_cast<ZDSelectableUserCell*>(tableView().cellForRowAtIndexPath(path)) != nullptr)
    toggleSelectionOfUser(*user);
}

// The tick is read from mSelectedUsers on each fill, because the cell itself isn't the record of
// the selection. A row scrolled away and filled again therefore shows the right state.
void ZDSendChallengeController::onCell(ZDTableCellHelper& cell, ns::Object* resource) {
  auto* selectable = dynamic_cast<ZDSelectableUserCell*>(&cell);
  auto* user = dynamic_cast<ZDUser*>(resource);
  if (selectable == nullptr || user == nullptr) return;
  selectable->setChecked(mSelectedUsers.contains(*user));
}

// Used by a tap on a row and by the result header. The user is first looked up in the table, and
// one without a row is ignored, so only listed friends can be selected.
void ZDSendChallengeController::toggleSelectionOfUser(const ZDUser& user) {
  const std::optional<ui::IndexPath> path = getFirstIndexPathForResource(user);
  if (!path) return;
  auto* row = dynamic_cast<ZDUser*>(getResourceAtIndexPath(*path).get());
  if (row != nullptr) {
    // The row's own object goes into the selection, not the one passed in, which may be another
    // instance of the same user. The toggle returns whether it added the user: a first tap gives
    // true and ticks the cell, a second gives false and unticks it.
    const bool adding = mSelectedUsers.toggle(*row);
    if (auto* cell = dynamic_cast<ZDSelectableUserCell*>(tableView().cellForRowAtIndexPath(*path)))
      cell->setChecked(adding);
  }
  // Clears the row's highlight, since the tick is what shows the choice.
  tableView().deselectRowAtIndexPath(*path, true);
}

// ---- Sending ----

std::string ZDSendChallengeController::userMessage() const {
  // Works with either header through the interface they share. A header that isn't there, or has
  // no message field, gives an empty message.
  auto* header = dynamic_cast<ZDChallengeMessageHeader*>(tableHeaderController());
  const ZDDefaultTextField* field = header != nullptr ? header->userMessageTextField() : nullptr;
  if (field == nullptr) return "";
  // A message that shows nothing goes as the placeholder the player saw in its place.
  return ZDFieldText::isBlank(field->text()) ? field->placeholder() : field->text();
}

void ZDSendChallengeController::submitChallenge() { send(mChallengeData, std::nullopt); }

void ZDSendChallengeController::submitChallengeBack() {
  // Differs from submitChallenge in two things: it sends the data of the result just played, and
  // it names the challenge being answered.
  send(mResultData, mUserChallenge ? mUserChallenge->resourceId() : std::nullopt);
}

// Checks the selection, then the connection, then the message, and stops at the first that fails
// with one notice. The selection is left untouched, so the player can correct the problem and send
// again.
void ZDSendChallengeController::send(const std::optional<ns::Data>& data,
                                     const std::optional<std::string>& inResponseTo) {
  if (mSelectedUsers.empty()) {
    ZDShowOkAlert("No Friends Selected", "You must select at least one friend to challenge.");
    return;
  }
  if (!ZuraDuzav::isGameServerReachable()) {
    ZDShowOkAlert("No internet connection", "You must have an internet connection to submit challenges.");
    return;
  }
  const std::string message = userMessage();
  // An empty refusal means the message is accepted. The check covers the text that will really go
  // out, including a placeholder used in place of a blank message.
  if (const std::string refusal = ZDFieldText::refusal(message, ZDFieldRule{}, false); !refusal.empty()) {
    ZDFormErrorMessage::showRefusedFields({{"message", refusal}});
    return;
  }
  std::vector<std::string> userIds;
  for (const ns::Ref<ZDUser>& user : mSelectedUsers.users()) userIds.push_back(user->resourceId().value_or(""));
  // Shown only once the checks have passed, because only _sent and _sendFailed take it down again;
  // an early return after this line would leave it up.
  showLoadingScreen();
  ZDChallengeService::sendChallenge(mChallengeDefinitionId, mChallengeText, data.value_or(ns::Data()),
                                    message, mHiddenText, userIds, inResponseTo,
                                    ZDDelegate(this, &ZDSendChallengeController::_sent),
                                    ZDDelegate(this, &ZDSendChallengeController::_sendFailed));
}

void ZDSendChallengeController::_sent(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) {
    game->userSentChallenges();
    // The count comes from the selection as it stands now, so it must be read before cancel().
    // With three friends ticked the game gets both calls, the second with 3.
    game->userSentChallengesWithCount(static_cast<int>(mSelectedUsers.size()));
  }
  cancel();
}

// The page stays open with its selection and message, so the player can try again directly. The
// game's delegate isn't told of the failure.
void ZDSendChallengeController::_sendFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDSendChallengeController: the challenge was not sent");
  hideLoadingScreen();
  ZDShowOkAlert("An error occurred", "Your challenge was not submitted. Please try again.");
}

// ---- Closing ----

void ZDSendChallengeController::closeSendScreen() {
  // The dashboard is dismissed before the game is told, so the game's handler runs after the
  // dismissal has been asked for.
  ZuraDuzav::dismissDashboard();
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->sendChallengeScreenClosed();
}

void ZDSendChallengeController::tryChallengeAgain() {
  // The delegate is fetched before the dismissal but called after it. The game hears only of the
  // restart here, not of a closed send screen as in closeSendScreen.
  ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate();
  ZuraDuzav::dismissDashboard();
  if (game != nullptr) game->userRestartedChallenge();
}
