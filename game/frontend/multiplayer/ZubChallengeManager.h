// ZubChallengeManager: the game's side of shot challenges. It holds the one ChallengeInfo record of
// the challenge in play, starts the send-a-shot screen (8) through the view controller when the
// bridge announces a launched challenge, packs a shot into a challenge and opens the send page,
// reports results with translated texts, and awards the achievements for sending challenges.
//
// The record is filled only from challenge data that ChallengeInfo accepts (exactly 10,672 bytes,
// a level from 1 to 75, sound numbers); other data is logged, launches nothing and leaves no
// record. GetChallengeInfo reads the bridge's current launch afresh, so a challenge reloaded from
// the files at start-up is answered with its own record.
//
// Ownership: the application owns it; the launcher (the view controller) is not owned and must
// outlive it or be replaced. The handlers it subscribes to the bridge's challenge manager are
// removed by the destructor while that manager still exists. Main thread only.
#pragma once

#include <optional>

#include "engine/VyrCore/strings/VyrString.h"
#include "game/gameplay/modes/ChallengeInfo.h"

class GameModeLauncher;
class VyrZuraDuzavChallengeManager;
struct VyrZuraDuzavChallengeLaunch;

class ZubChallengeManager {
 public:
  // The send-a-shot challenge's screen number.
  static constexpr int kSendAShotScreen = 8;
  // The social service's definition id of the shot challenge.
  static constexpr const char* kChallengeDefinitionId = "20613";
  static constexpr const char* kFirstChallengeAchievement = "835362";
  static constexpr const char* kFiveFriendsAchievement = "835372";
  // Outcomes the send-a-shot mode reports.
  static constexpr int kOutcomeIncomplete = 0;
  static constexpr int kOutcomeLost = 1;
  static constexpr int kOutcomeScored = 2;

  // No launcher, an empty record.
  ZubChallengeManager() = default;
  ~ZubChallengeManager();
  ZubChallengeManager(const ZubChallengeManager&) = delete;
  ZubChallengeManager& operator=(const ZubChallengeManager&) = delete;

  void SetViewController(GameModeLauncher* launcher) { launcher_ = launcher; }
  // Subscribes the handlers to the bridge's challenge manager, when there is one.
  void OnZuraDuzavInitialised();

  // Fills the record from the launch's data and launches screen 8; refused data launches nothing.
  void OnChallengeReceived(VyrZuraDuzavChallengeLaunch* launch);
  // Awards the sending achievements for `count` friends challenged.
  void OnChallengeSent(int count);
  // The record of the current challenge, filled from its data; null without a current challenge or
  // with data that is refused.
  const ChallengeInfo* GetChallengeInfo();
  // Opens the client's send page with the record's bytes and the translated description.
  void SendChallenge(const ChallengeInfo& info);
  // Reports the current challenge's outcome (kOutcome*); another outcome sends nothing.
  void SendChallengeResult(int outcome);

 private:
  // The record read from the launch's data; false (logged) when there is none or it is refused.
  bool FillRecord(const VyrZuraDuzavChallengeLaunch& launch);
  void Unsubscribe();

  GameModeLauncher* launcher_ = nullptr;
  ChallengeInfo info_;
  // The bridge's manager the handlers are subscribed to; null when none.
  VyrZuraDuzavChallengeManager* subscribed_to_ = nullptr;
};
