// The challenge list page: pending challenges, a type's history, and the types with their counts.
#include "social/pages/challenges/ZDChallengeListController.h"

#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"

// Runs one table controller as three different lists, with mListType choosing the request, the
// tabs, the section title, what a click opens and the text for an empty list. A tab switches the
// type and reloads the same controller, while a click on a type pushes a second controller set to
// that type's history. The game id, list type and stats are read when a request is made, so they
// must be set before the load starts.
ns::Ref<ZDChallengeListController> ZDChallengeListController::page() {
  auto list = ns::Ref<ZDChallengeListController>::adopt(new ZDChallengeListController());
  list->setTitle("Challenges");
  return list;
}

void ZDChallengeListController::showListType(int type) {
  // The type is stored first because the reload reads it to choose the request.
  mListType = type;
  reloadDataFromServer();
}

std::optional<std::string> ZDChallengeListController::getTableHeaderControllerName() {
  // A type's history is reached through a row and not a tab, so it gets no tabbed header.
  if (mListType == kTypeHistory) return std::nullopt;
  return std::string("TabbedPageHeader");
}

void ZDChallengeListController::onTableHeaderCreated(ui::ViewController* header) {
  auto* tabs = dynamic_cast<ZDTabbedPageHeaderController*>(header);
  if (tabs == nullptr) return;
  tabs->setCallbackTarget(this);
  // Builds one callback per tab. It captures only the type number and receives the list as its
  // target when called, so the stored callback holds no reference to the list.
  const auto tab = [](int type) {
    return [type](ns::Object& target) {
      if (auto* list = dynamic_cast<ZDChallengeListController*>(&target)) list->showListType(type);
    };
  };
  tabs->addTab("Pending", tab(kPending));
  // This tab opens the list of types (2), not kTypeHistory (1): the history itself is one click
  // deeper, on a type's row.
  tabs->addTab("History", tab(kTypes));
}

void ZDChallengeListController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  // Pages count from 1, so a fresh load asks for the first one.
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDChallengeListController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure) {
  const ZDUser* compared = zd_page_context::comparisonUser(*this);
  // The id is itself optional: no compared user and a compared user without an id both give
  // nullopt.
  const std::optional<std::string> comparedId = compared != nullptr ? compared->resourceId() : std::nullopt;
  switch (mListType) {
    case kPending:
      ZDChallengeService::getPendingChallengesForLocalUserAndApplication(mClientApplicationId, page,
                                                                         comparedId, onSuccess, onFailure);
      break;
    case kTypeHistory: {
      const std::string typeId =
          mChallengeDefinitionStats ? mChallengeDefinitionStats->resourceId().value_or("") : std::string();
      ZDChallengeService::getChallengeHistoryForType(typeId, mClientApplicationId, page, comparedId,
                                                     onSuccess, onFailure);
      break;
    }
    // The type is a plain int, so this branch takes kTypes and also any number outside the enum.
    default:
      ZDChallengeDefinitionService::getChallengeDefinitionStatsForLocalUser(page, mClientApplicationId,
                                                                            comparedId, onSuccess, onFailure);
      break;
  }
}

void ZDChallengeListController::populateResourceMap(ZDResourceControllerMap& map) {
  // Each resource class is paired with the base name of its row; the layouts add "Cell" to it, as
  // in "ChallengeToUserCell".
  map.addResource(ZDChallengeToUser::Class(), "ChallengeToUser");
  map.addResource(ZDChallenge::Class(), "ChallengeSent");
  map.addResource(ZDChallengeDefinitionStats::Class(), "ChallengeDefinitionStats");
}

void ZDChallengeListController::onSectionsCreated(std::optional<Sections>& sections) {
  // Only a lone section gets the list's title; an absent, empty or longer set of sections is left
  // as it came.
  if (!sections || sections->size() != 1) return;
  static constexpr const char* kTitles[] = {"Pending Challenges", "Challenge History", "Challenge Types"};
  // The type is the index into kTitles, so the titles must stay in the order of ListType: 1 gives
  // "Challenge History". The range test keeps other numbers from reading past the array.
  if (mListType >= kPending && mListType <= kTypes)
    sections->front()->setTitle(std::string(kTitles[mListType]));
}

void ZDChallengeListController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  if (mListType == kTypes) {
    auto* stats = dynamic_cast<ZDChallengeDefinitionStats*>(item);
    if (stats == nullptr) return;
    // The history is set up before it is pushed, since the push loads it.
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ChallengeList");
    auto* history = dynamic_cast<ZDChallengeListController*>(loaded.get());
    if (history == nullptr || navigationController() == nullptr) return;
    history->setClientApplicationId(mClientApplicationId);
    // setListType is used and not showListType, which would start a reload before the stats are in
    // place.
    history->setListType(kTypeHistory);
    history->setChallengeDefinitionStats(ns::Ref<ZDChallengeDefinitionStats>(stats));
    navigationController()->pushViewController(loaded, true);
    return;
  }
  std::optional<std::string> challengeId;
  // A received challenge wraps the sent one, and the detail page is given the id of the wrapped
  // challenge, not of the wrapper.
  if (auto* received = dynamic_cast<ZDChallengeToUser*>(item)) {
    if (received->challenge()) challengeId = received->challenge()->resourceId();
  } else if (auto* sent = dynamic_cast<ZDChallenge*>(item); sent != nullptr && mListType == kTypeHistory) {
    challengeId = sent->resourceId();
  } else {
    // Other items, and a sent challenge outside the history list, do not open anything.
    return;
  }
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ChallengeDetail");
  auto* detail = dynamic_cast<ZDChallengeDetailController*>(loaded.get());
  if (detail == nullptr || navigationController() == nullptr) return;
  detail->setClientApplicationId(mClientApplicationId);
  detail->setChallengeId(challengeId.value_or(""));
  navigationController()->pushViewController(loaded, true);
}

std::string ZDChallengeListController::getNoDataFoundMessage() {
  const std::string game = ZuraDuzav::applicationDisplayName();
  // The compared user is tested first, so its wording wins even when the list is for another game.
  if (const ZDUser* compared = zd_page_context::comparisonUser(*this)) {
    if (mListType == kPending)
      return "There are no pending challenges between you and " + compared->name() + ".";
    if (mListType == kTypeHistory)
      return "There have not been any challenges between you and " + compared->name() + ".";
    return "There are no available challenge types for " + game + " at this moment.";
  }
  // An unset id and this game's own id both count as this game and fall through to the last
  // message.
  if (mClientApplicationId && mClientApplicationId != ZuraDuzav::clientApplicationId()) {
    if (mListType == kPending) return "You have no pending challenges for this game.";
    return "You have not sent or received any challenges of this type.";
  }
  return "You don't have any pending challenges for " + game + ".";
}

ns::Ref<ui::View> ZDChallengeListController::createPlainTableSectionHeader(int section) {
  if (mListType != kTypes) return ZDTableSequenceControllerHelper::createPlainTableSectionHeader(section);
  // The sections may not have arrived yet, and the index is checked before it is used; the cast
  // keeps the comparison signed.
  if (!sections() || section < 0 || section >= static_cast<int>(sections()->size())) return nullptr;
  ns::Ref<ui::View> header = ZDControllerLoader::loadView(kSectionHeaderViewName, this);
  if (!header) return nullptr;
  // dynamic_cast of a null pointer gives null, so a view without the tagged label is returned
  // untitled.
  if (auto* label = dynamic_cast<ui::Label*>(header->viewWithTag(kSectionHeaderTitleTag)))
    label->setText((*sections())[section]->title().value_or(""));
  return header;
}

// Both users are ignored because the reload asks for the compared user again.
void ZDChallengeListController::profileUsersChanged(ZDUser*, ZDUser*) { reloadDataFromServer(); }
