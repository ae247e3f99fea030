// SendAShotChallenge: creating and answering challenges, tiers, popups and quitting.
#include "game/gameplay/modes/SendAShotChallenge.h"

#include <algorithm>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/functors/JovCallbackFunctor.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/kick/KickParameterFactoryChallenge.h"
#include "game/gameplay/network/GameWorldKickReplay.h"
#include "game/gameplay/world/GameWorld.h"

// Plays one level either to create a challenge or to answer a received one. For an answer, the
// received shot is replayed first through the challenge kick factory, then the player has one
// attempt, and KickFinished moves between these stages using replay_mode_ and replay_pending_. A
// scored answer turns the mode into a creator on another tier; a scored creation is packed, sent
// and ends the mode. Popups and the delayed quit are timed callbacks on popup_root_, and
// InternalTick holds the game while a popup is active.
SendAShotChallenge::SendAShotChallenge(ZubChallengeManager* challenges, int quote_id)
    : ScoreboardChallenge(quote_id, VyrString(), VyrString()), challenges_(challenges) {
  level_set_.SetName(LevelInfo::kTimeAttack);
  level_set_.SetNumLevels(kLevelCount);
  level_set_.records_scores = false;
  level_set_.glory_camera_allowed = true;
  GetWorld().PreloadLevels(level_set_);
  VyrZuraDuzav::EnableAchievementsQueue(true);
  SubscribeIfPresent(GetGameEvents().world.ball_kicked, this, &SendAShotChallenge::BallKicked);
  GetHUD().SetPopupsSuppressed(true);
  GetHUD().ShowSendAShot(true);
  GetPauseMenu().RemoveRestartButton();
  // Must exist before RestartGame below, which removes its functors.
  popup_root_ = std::make_unique<JovObject>();
  replay_world_ = std::make_unique<GameWorldKickReplay>(GetWorld());
  // The factory is given a plain pointer to the replay world, so that is built first.
  challenge_factory_ = std::make_unique<KickParameterFactoryChallenge>(replay_world_.get());
  const ChallengeInfo* received = challenges_ != nullptr ? challenges_->GetChallengeInfo() : nullptr;
  if (received != nullptr) {
    VyrLog::Debug("SendAShotChallenge received challenge. Loading replay");
    replay_mode_ = true;
    replay_pending_ = true;
    level_ = received->level;
    challenge_factory_->SetChallenge(*received);
  } else {
    VyrLog::Debug("SendAShotChallenge no challenge detected.");
    level_ = GetRandomLevelFromTier(1);
  }
  RestartGame();
  if (received == nullptr) {
    GetHelp().AddPendingMessage(kCreateHelp);
  } else {
    // Holds the game from the first frame, before the received popup is shown at its tick.
    popup_active_ = true;
  }
}

SendAShotChallenge::~SendAShotChallenge() {
  UnsubscribeIfPresent(GetGameEvents().world.ball_kicked, this, &SendAShotChallenge::BallKicked);
  VyrZuraDuzav::EnableAchievementsQueue(false);
}

// Levels count from 1, so the subtraction keeps the last level of a tier from falling into the
// next one.
int SendAShotChallenge::GetTierFromLevel(int level) { return (level - 1) / kLevelsPerTier; }

int SendAShotChallenge::GetRandomLevelFromTier(int tier) {
  // The clamps matter at the ends: tier 0 starts at kLowestLevel at the earliest, and the highest
  // tier stops at kLevelCount.
  const int low = std::max(kLevelsPerTier * tier + 1, kLowestLevel);
  const int high = std::min(kLevelsPerTier * (tier + 1), kLevelCount);
  return low + VyrMath::RandInt(high - low);
}

KickParameterFactory& SendAShotChallenge::GetKickFactory() {
  if (replay_pending_) return *challenge_factory_;
  return GameModeBase::GetKickFactory();
}

void SendAShotChallenge::SetupNewKick() {
  // level_ counts from 1, the level set from 0.
  GetWorld().LoadLevel(level_set_, level_ - 1);
  if (const GameObject* spot = GetWorld().GetFirstGameObjectOfType(LevelGenerator::kBallPositionType)) {
    SetupNewKick(spot->position, VyrVector3::ZERO);
  } else {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "SendAShotChallenge: level %d has no ball position", level_);
    GameModeBase::SetupNewKick();
  }
}

// Blockers are recorded at the moment of the kick, since they may have moved by the time
// KickFinished builds the challenge.
void SendAShotChallenge::BallKicked() {
  GetWorld().GetBlockerSyncPackets(kicked_blockers_.data(), static_cast<int>(kicked_blockers_.size()));
}

void SendAShotChallenge::ClearBallBuffers() {
  // Both balls are emptied after the replay so that no nodes of the received shot remain for the
  // player's own attempt.
  for (Ball* ball : {&GetWorld().GetBall(), &GetWorld().GetDeadBall()}) {
    Kx8BallExtrapolationNode* buffer = ball->GetBuffer();
    if (buffer == nullptr) continue;
    for (int i = 0; i < Simulation::kBufferNodes; ++i) buffer[i].ResetData();
  }
}

void SendAShotChallenge::KickFinished(const GoalTrackerInfo& info) {
  // The end of the replay leads to the player's attempt whatever its outcome was; no result is
  // sent for it.
  if (replay_mode_ && replay_pending_) {
    // Cleared before SetupNewKick, because GetKickFactory hands out the challenge factory for as
    // long as it is set.
    replay_pending_ = false;
    ClearBallBuffers();
    GetHelp().AddPendingMessage(kAttemptHelp);
    SetupNewKick();
    return;
  }
  if (replay_mode_) {
    if (info.converted) {
      if (challenges_ != nullptr) challenges_->SendChallengeResult(ZubChallengeManager::kOutcomeScored);
      const int tier = GetTierFromLevel(level_);
      // The next challenge comes from one tier higher, and after the last tier from tier 1 again.
      level_ = GetRandomLevelFromTier(tier >= kLastTier ? 1 : tier + 1);
      SetupNewKick();
      replay_mode_ = false;
      // InternalTick compares for equality while counting up by one, so the popup appears in a
      // single frame.
      new_challenge_popup_tick_ = tick_counter_ + kNewChallengePopupDelay;
    } else {
      if (challenges_ != nullptr) challenges_->SendChallengeResult(ZubChallengeManager::kOutcomeLost);
      // The base version is called because this class's own GameOver quits at once; here the lost
      // popup is shown first and Quit follows after kQuitDelay.
      ScoreboardChallenge::GameOver();
      ShowPopup(kChallengeLostPopup);
      popup_root_->AddFunctor(new JovCallbackFunctor<SendAShotChallenge>(
          this, nullptr, &SendAShotChallenge::Quit, kQuitDelay, JovBaseFunctor::kOnce));
    }
    return;
  }
  // When creating, a miss costs nothing: the same level is set up again until a goal is scored.
  if (!info.converted) {
    SetupNewKick();
    return;
  }
  challenge_ = ChallengeInfo();
  challenge_.level = level_;
  challenge_.kick.wind = GetWorld().GetKickInfo().wind;
  // No replay is pending at this point, so this is the player's own kick factory.
  challenge_.kick.aftertouch_force = GetKickFactory().GetAfterTouch(0.0f, 0.0f).GetForce(0.0f, 0.0f);
  if (const Kx8BallExtrapolationNode* buffer = GetWorld().GetBall().GetBuffer())
    challenge_.kick.SetLocalExtrapolationBuffer(buffer);
  challenge_.kick.blockers = kicked_blockers_;
  challenge_.sent = 1;
  if (challenges_ != nullptr) challenges_->SendChallenge(challenge_);
  // Comes last, as it sets up a new kick, while the challenge above is read from the kick just
  // played.
  GameOver();
}

void SendAShotChallenge::GameOver() {
  ScoreboardChallenge::GameOver();
  SetupNewKick();
  Quit();
}

void SendAShotChallenge::Quit() {
  GetPauseMenu().QuitImmediately();
  GetPauseMenu().Tick(0.0f);
}

void SendAShotChallenge::ShowPopup(int id) {
  popup_active_ = true;
  // Popups are suppressed throughout this mode, so the block is lifted just for this message and
  // put back.
  GetHUD().SetPopupsSuppressed(false);
  GetHUD().SetFeedbackMessage(id);
  GetHUD().SetPopupsSuppressed(true);
  popup_root_->AddFunctor(new JovCallbackFunctor<SendAShotChallenge>(
      this, nullptr, &SendAShotChallenge::SetPopupInactive, kPopupSeconds, JovBaseFunctor::kOnce));
}

int SendAShotChallenge::InternalTick(UpdateTime& time) {
  ++tick_counter_;
  if (replay_pending_) {
    if (tick_counter_ == kReceivedPopupTick) ShowPopup(kChallengeReceivedPopup);
  } else if (tick_counter_ == new_challenge_popup_tick_) {
    ShowPopup(kNewChallengePopup);
  }
  const float dt = time.components[kGameTime].real_time;
  // Ticked before the test below, so the callback that ends a popup can let the game go on in the
  // same frame.
  popup_root_->Tick(dt);
  if (!popup_active_) return ScoreboardChallenge::InternalTick(time);
  // The base tick is skipped during a popup, so the menu and the HUD are ticked by hand to stay
  // alive; 0 asks for no other screen.
  GetPauseMenu().Tick(dt);
  GetHUD().Tick(dt);
  return 0;
}

void SendAShotChallenge::RestartGame() {
  // Drops callbacks still waiting, such as a delayed Quit that would otherwise end the new game.
  popup_root_->RemoveAllFunctors();
  ScoreboardChallenge::RestartGame();
}
