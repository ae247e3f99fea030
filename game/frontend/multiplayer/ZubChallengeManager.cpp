// ZubChallengeManager: launches, the record, sending and results.
#include "game/frontend/multiplayer/ZubChallengeManager.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "game/frontend/multiplayer/GameModeLauncher.h"

namespace {

// Connects the bridge's challenge events to the game and sends the game's shots and results back.
// A launched challenge is decoded into the single record and then opens the send-a-shot screen; a
// sent one may award achievements. FillRecord is the common gate: the launch handler and
// GetChallengeInfo both go through it and write the same record. OnZuraDuzavInitialised has to run
// once the bridge has its challenge manager, as no event reaches the handlers before that.
constexpr int kFiveFriends = 5;

// Until the translation manager exists, the text id itself is returned in place of a translation.
VyrString Translated(const char* text) {
  if (VyrGlobalTranslationManager::instance == nullptr) return VyrString(text);
  return VyrGlobalTranslationManager::instance->Translate(VyrString(text), 0);
}

}  // namespace

ZubChallengeManager::~ZubChallengeManager() { Unsubscribe(); }

void ZubChallengeManager::OnZuraDuzavInitialised() {
  // Dropping an earlier subscription first keeps a repeated call from attaching the handlers
  // twice, which would handle each event twice.
  Unsubscribe();
  VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager();
  if (manager == nullptr) return;
  manager->launched_event.AddMethod(this, &ZubChallengeManager::OnChallengeReceived);
  manager->sent_event.AddMethod(this, &ZubChallengeManager::OnChallengeSent);
  // Remembered so that Unsubscribe can tell whether the bridge still has this same manager.
  subscribed_to_ = manager;
}

void ZubChallengeManager::Unsubscribe() {
  // A manager the bridge has since destroyed took its events (and these subscriptions) with it.
  if (subscribed_to_ != nullptr && subscribed_to_ == VyrZuraDuzav::GetChallengeManager()) {
    subscribed_to_->launched_event.RemoveMethod(this, &ZubChallengeManager::OnChallengeReceived);
    subscribed_to_->sent_event.RemoveMethod(this, &ZubChallengeManager::OnChallengeSent);
  }
  subscribed_to_ = nullptr;
}

bool ZubChallengeManager::FillRecord(const VyrZuraDuzavChallengeLaunch& launch) {
  if (!launch.data) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "ZubChallengeManager: the challenge carries no data");
    return false;
  }
  // Decoded into a separate value first, so refused data leaves info_ as it was.
  std::optional<ChallengeInfo> info = ChallengeInfo::FromBytes(launch.data->bytes(), launch.data->length());
  if (!info) return false;
  info_ = *info;
  return true;
}

void ZubChallengeManager::OnChallengeReceived(VyrZuraDuzavChallengeLaunch* launch) {
  if (launch == nullptr || !FillRecord(*launch)) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "ZubChallengeManager: challenge refused, nothing launched");
    return;
  }
  // The record is already filled at this point, so it holds the new challenge even when no screen
  // can be launched.
  if (launcher_ == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
                "ZubChallengeManager: no view controller to launch the challenge");
    return;
  }
  launcher_->LaunchGameMode(kSendAShotScreen);
}

void ZubChallengeManager::OnChallengeSent(int count) {
  VyrLog::Debug("ZubChallengeManager::OnChallengeSent %d challenges", count);
  // The two awards add up: a count of 5 gives both, 1 to 4 only the first, and 0 neither.
  if (count > 0) VyrZuraDuzav::AwardAchievement(kFirstChallengeAchievement);
  if (count >= kFiveFriends) VyrZuraDuzav::AwardAchievement(kFiveFriendsAchievement);
}

// The pointer leads to the one member record, so the next accepted launch or call overwrites what
// it shows. Callers that need the values for longer should copy them.
const ChallengeInfo* ZubChallengeManager::GetChallengeInfo() {
  VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager();
  if (manager == nullptr) return nullptr;
  const VyrZuraDuzavChallengeLaunch* launch = manager->GetCurrentChallenge();
  if (launch == nullptr || !FillRecord(*launch)) return nullptr;
  return &info_;
}

void ZubChallengeManager::SendChallenge(const ChallengeInfo& info) {
  SocialClient* client = VyrZuraDuzav::GetClient();
  if (client == nullptr) return;
  const std::vector<uint8_t> bytes = info.ToBytes();
  VyrZuraDuzavChallengeManager::SendChallenge(*client, VyrString(kChallengeDefinitionId),
                                              Translated("[ID_SENDASHOT_CHALLENGE_DESCRIPTION]"),
                                              ns::Data(bytes.data(), bytes.size()));
}

void ZubChallengeManager::SendChallengeResult(int outcome) {
  VyrZuraDuzavChallengeManager* manager = VyrZuraDuzav::GetChallengeManager();
  if (manager == nullptr) return;
  switch (outcome) {
    case kOutcomeIncomplete:
      manager->SetChallengeResult(VyrZuraDuzavChallengeManager::INCOMPLETE,
                                  Translated("[ID_SENDASHOT_CHALLENGE_INCOMPLETE]"));
      break;
    case kOutcomeLost:
      manager->SetChallengeResult(VyrZuraDuzavChallengeManager::RECIPIENT_LOST,
                                  Translated("[ID_SENDASHOT_CHALLENGE_LOST]"));
      break;
    // A scored shot is reported as a tie, with the draw text to match, and not as a win for either
    // side.
    case kOutcomeScored:
      manager->SetChallengeResult(VyrZuraDuzavChallengeManager::TIE,
                                  Translated("[ID_SENDASHOT_CHALLENGE_DRAW]"));
      break;
    default:
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "ZubChallengeManager: outcome %d, nothing sent", outcome);
      break;
  }
}
