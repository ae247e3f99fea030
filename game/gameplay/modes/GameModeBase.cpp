// GameModeBase: construction and wiring, the frame, placement and wind, difficulty, scoring,
// feedback and game over.
#include "game/gameplay/modes/GameModeBase.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/common/StoredValues.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/results/BaseResultsScreen.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/LevelGenerator.h"
#include "game/gameplay/events/PopulatorUtils.h"
#include "game/gameplay/events/ScoreTracker.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/modes/UnitConversion.h"
#include "game/gameplay/network/GameWorldKickReplay.h"
#include "game/gameplay/network/NetworkMultiplayerKickFactory.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

namespace {

// Device classes whose crowd plays no response chants.
bool IsQuietCrowdDevice(int device_class) {
  return device_class == 0 || device_class == 2 || device_class == 4;
}

}  // namespace

// The world comes first, since its events and the mode's own are joined into events_, which the
// HUD and the trackers are then given. Subscribe must follow the creation of help_, because it
// binds one of its methods. No kick is set up here; that happens in RestartGame.
GameModeBase::GameModeBase(MultiplayerManager* manager, int player_count, int quote_id,
                           const VyrString& score_key, const VyrString& leaderboard_id)
    : manager_(manager), player_count_(player_count), score_key_(score_key), leaderboard_id_(leaderboard_id) {
  NetHandlerManager::AddHandler(this);
  world_ = std::make_unique<GameWorld>(*this);
  events_ = GameEvents(world_->GetGameWorldEvents(), GetGameModeEvents());
  world_->SetupGameEvents(events_);
  pause_menu_ = std::make_unique<PauseMenu>(this, quote_id);
  hud_ = std::make_unique<InGameHUD>(world_.get(), pause_menu_.get(), events_);
  help_ = std::make_unique<InGameHelp>();
  IPhoneApplication::WaitUntilEventSourceProcessed();
  score_tracker_ = std::make_unique<ScoreTracker>(player_count, events_);
  goal_tracker_ = std::make_unique<GoalTracker>(player_count);
  goal_tracker_->SetupGameEvents(events_);
  local_factory_ = std::make_unique<KickParameterFactoryLocal>();
  // Only an online match gets the network factory. It is built around the local one, and
  // GetKickFactory prefers it when it exists.
  if (manager_ != nullptr && manager_->IsOnline()) {
    kick_replay_ = std::make_unique<GameWorldKickReplay>(*world_);
    network_factory_ =
        std::make_unique<NetworkMultiplayerKickFactory>(kick_replay_.get(), manager_, local_factory_.get());
  }
  Subscribe(true);
  if (!score_key_.empty() && player_count_ == 1) LoadStoredBest();
  if (IsQuietCrowdDevice(IPhoneApplication::GetIPodVersion())) crowd_.SetResponseChantsEnabled(false);
  ++Statistics::GetInstance().rounds_played;
  IPhoneApplication::SetThrottleModeActive(false);
  IPhoneApplication::WaitUntilEventSourceProcessed();
}

GameModeBase::~GameModeBase() {
  NetHandlerManager::RemoveHandler(this);
  // Must run while help_ still exists, as one of the bindings removed is to that object.
  Subscribe(false);
  // A game left midway submits its score here; a finished one already did.
  if (!game_ended_) GameModeBase::GameOver();
  // Users go before what they were given: the HUD before the pause menu and the world, the network
  // factory before the local factory and the replay, and the replay before the world.
  hud_.reset();
  help_.reset();
  pause_menu_.reset();
  goal_tracker_.reset();
  score_tracker_.reset();
  network_factory_.reset();
  local_factory_.reset();
  kick_replay_.reset();
  world_.reset();
}

void GameModeBase::Subscribe(bool add) {
  // One list of bindings serves both adding and removing, so the two cannot drift apart. The
  // method pointers dispatch virtually: for a Classic game the goal events run Classic's
  // GoalConverted and GoalMissed.
  const auto bind = [add](auto* event, auto* object, auto method) {
    if (add) {
      SubscribeIfPresent(event, object, method);
    } else {
      UnsubscribeIfPresent(event, object, method);
    }
  };
  bind(events_.world.goal_converted, this, &GameModeBase::GoalConverted);
  bind(events_.world.tracker_info, this, &GameModeBase::SetFeedbackMessage);
  bind(events_.world.goal_missed, this, &GameModeBase::GoalMissed);
  bind(events_.world.kick_finished, this, &GameModeBase::KickFinished);
  bind(events_.world.ball_kicked, help_.get(), &InGameHelp::DismissHelpMessage);
}

void GameModeBase::LoadStoredBest() {
  const int stored = IPhoneApplication::GetStoredIntForKey(score_key_);
  const int validation = VyrZuraDuzav::ValidateSecuredValue(score_key_, VyrString(-1, "%d", stored));
  // The plain stored number counts only if the secured value kept beside it matches; otherwise the
  // best starts from 0.
  const int best = validation == VyrZuraDuzav::kSecuredMatch ? stored : 0;
  score_tracker_->SetHighScore(0, best);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "NSUserDefaults: %s: load = %d, validation_state = %d",
              score_key_.c_str(), best, validation);
}

int GameModeBase::Tick(float dt) {
  time_.Update(dt);
  return InternalTick(time_);
}

int GameModeBase::InternalTick(UpdateTime& time) {
  const UpdateTimeComponent& game = time.components[kGameTime];
  const UpdateTimeComponent& real = time.components[kRealTime];
  // Time behind the pause menu is not counted as play time.
  if (!IsPauseMenuShowing()) CountPlayTime(real.scaled_time);
  crowd_.Update(game.real_time);
  pause_menu_->Tick(game.real_time);
  // An open pause menu ends the frame here, so the world stands still. A frame of zero length
  // passes, which lets RestartGame's Tick(0.0f) bring world and HUD up to date even under the
  // menu.
  if (IsPauseMenuShowing() && !ignore_pause_ && !VyrMath::Feq(real.real_time, 0.0f)) return PauseMenuExit();
  const QexUIInputAdapteriPhone* input = IPhoneApplication::GetInputAdapter();
  if (input != nullptr && input->GetBackButtonPressed() && !IsPauseMenuShowing())
    pause_menu_->ButtonReleased(PauseMenu::kOpen);
  help_->Tick(game.real_time);
  hud_->Tick(game.real_time);
  const VyrVector3 posts = world_->GetDirectionToPosts();
  // Both angles are measured from the z axis towards x, so their difference is the wind as seen
  // when facing the goal: wind at pi/2 with the posts in direction (1, 0, 1), which is pi/4, gives
  // pi/4.
  hud_->SetWindWidget(UnitConversion::MPStoKPH(world_->GetKickInfo().wind.Magnitude()),
                      wind_angle_ - std::atan2(posts.x, posts.z));
  // The HUD can hold back the next kick, but not after a missed drop; the two-argument
  // SetupNewKick clears that exception again.
  world_->SetKickHold(hud_->ShouldDelayNewKick() && !drop_missed_);
  world_->InternalTick(time, level_set_);
  IPhoneApplication::SetSlowModeActive(VyrZuraDuzav::GetDashboardVisible());
  // Asked again at the end because the menu may have been used during this frame. The quote id is
  // copied only when the game is being left.
  const int screen = PauseMenuExit();
  if (screen != 0) quote_id = pause_menu_->GetQuoteID();
  return screen;
}

int GameModeBase::TickBehindResults(BaseResultsScreen& results, UpdateTime& time) {
  results.Tick(time.components[kGameTime].real_time);
  int screen = 0;
  // With the results up, the game behind them stands still except for a frame of zero length, as a
  // restart makes.
  if (!results.IsOnScreen() || VyrMath::Feq(time.components[kRealTime].real_time, 0.0f))
    screen = PlayFrame(time);
  // IsOnScreen is asked afresh, since the results may have slid on during PlayFrame. Once they are
  // up, their requested screen is the answer and the one from PlayFrame is dropped.
  if (!results.IsOnScreen()) return screen;
  return results.IsExitDue() ? results.GetRequestedScreen() : 0;
}

bool GameModeBase::IsPauseMenuShowing() const { return pause_menu_->IsOpen(); }

int GameModeBase::PauseMenuExit() const {
  return pause_menu_->IsExitDue() ? pause_menu_->GetRequestedScreen() : 0;
}

void GameModeBase::Draw(float width, float height) {
  world_->Draw(width, height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // With depth testing off, the call order alone decides what covers what: the pause menu is drawn
  // last and lies on top of the help, the input display and the HUD.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  world_->FrameRateTouchCompensate();
  if (!IPhoneApplication::GetApplicationSuspended()) {
    JovHelperFunctions::BeginFullscreenDraw();
    hud_->Draw();
    world_->DrawInput();
    help_->Draw();
    pause_menu_->Draw();
    JovHelperFunctions::EndFullscreenDraw();
  }
  // The mask also governs glClear, so leaving it off would keep a later depth clear from having
  // any effect.
  glDepthMask(GL_TRUE);
}

void GameModeBase::ApplicationDidBecomeActive() { crowd_.SetDelay(kCrowdResumeDelay); }

void GameModeBase::ApplicationWillResignActive() { crowd_.StopChants(); }

int GameModeBase::GetQuoteID() { return pause_menu_->GetQuoteID(); }

void GameModeBase::MatchReady() {
  // The exit screen is set before quitting so that both ways out lead to it; PauseMenuExit then
  // reports it to the caller of the frame.
  pause_menu_->SetExitScreen(kHeadToHeadScreen);
  if (pause_menu_->IsOpen()) {
    pause_menu_->ButtonReleased(PauseMenu::kQuit);
  } else {
    pause_menu_->QuitImmediately();
  }
}

// Both overloads end here, so state that belongs to a single kick is renewed in this one.
void GameModeBase::SetupNewKick(VyrVector3 position, VyrVector3 wind) {
  drop_missed_ = false;
  glory_draw_ = PopulatorUtils::RandRange(0.0f, kGloryDrawScale);
  world_->SetupNewKick(position, wind);
}

void GameModeBase::SetupNewKick() {
  const float spread = placement_spread_.x;
  const int lateral = VyrMath::RandInt(static_cast<int>(2.0f * spread));
  // The minimum lifts low draws. Right after ResetDifficulty it decides alone: x comes out as 1
  // and z as 12, so the first kick is always from 12 out and 1 to either side.
  float x = std::max(static_cast<float>(lateral) - spread, placement_minimum_.x);
  float z = std::max(placement_spread_.z * PopulatorUtils::RandRange(0.0f, 1.0f), placement_minimum_.z);
  x = std::min(x, kMaxPlacementSide);
  // Too far out, z is cut so that x and z add up to the limit, which keeps the distance within it
  // for x from 0 to the limit. For a limit L and x = L/4, z becomes 3L/4 and the distance about
  // 0.79 L.
  if (z * z + x * x > kMaxPlacementDistance * kMaxPlacementDistance) z = kMaxPlacementDistance - x;
  // The side is drawn last because the limits above treat x as a positive distance from the
  // middle.
  if (VyrMath::RandInt(2) == 0) x = -x;
  const VyrVector3 position(x, 0.0f, z);
  SetupNewKick(position, GetWindRestrictedRandom(position));
}

void GameModeBase::PlaceBallAtLevelSpot() {
  if (const GameObject* spot = world_->GetFirstGameObjectOfType(LevelGenerator::kBallPositionType)) {
    SetupNewKick(spot->position, VyrVector3::ZERO);
  } else {
    // The qualified name is essential: a virtual call would land in Classic::SetupNewKick, which
    // calls this method, and never end.
    GameModeBase::SetupNewKick();
  }
}

VyrVector3 GameModeBase::GetWindRestrictedRandom(const VyrVector3& position) {
  // Drawn and capped in whole km/h, then converted, as the world's wind is in m/s.
  float speed = UnitConversion::KPHtoMPS(
      static_cast<float>(std::min(wind_minimum_ + VyrMath::RandInt(wind_range_), kMaxWind)));
  if (std::fabs(position.x) > kHalvedWindBeyond) speed *= 0.5f;
  // The wind blows straight across, from one side or the other: the sine is 1 or -1 and the cosine
  // practically 0, so the whole speed ends up in x. InternalTick reads the angle again for the
  // HUD's wind display.
  wind_angle_ =
      VyrMath::RandInt(2) == 0 ? std::numbers::pi_v<float> / 2.0f : -std::numbers::pi_v<float> / 2.0f;
  // (0, 0, speed) turned about the vertical axis by the angle.
  return VyrVector3(speed * std::sin(wind_angle_), 0.0f, speed * std::cos(wind_angle_));
}

void GameModeBase::ResetDifficulty() {
  placement_minimum_ = VyrVector3(1.0f, 0.0f, 12.0f);
  placement_spread_ = VyrVector3(1.0f, 0.0f, 12.0f);
  wind_minimum_ = 0;
  wind_range_ = 0;
  IncreaseDifficulty(0);
}

void GameModeBase::IncreaseDifficulty(int steps) {
  for (int step = 0; step < steps; ++step) {
    if (wind_minimum_ % 4 == 0) ++wind_range_;
    // Distance grows first, then width. From the reset values one step gives minimum (2, 13) and
    // spread (3, 15) in x and z, and the next (3, 14) and (3, 18). Once the z spread reaches
    // kMaxPlacementDistance, the steps widen x by 3 instead.
    if (placement_spread_.x < placement_spread_.z && placement_spread_.z < kMaxPlacementDistance) {
      placement_minimum_.x += 1.0f;
      placement_minimum_.z += 1.0f;
      placement_spread_.x = 3.0f;
      placement_spread_.z += 3.0f;
    } else if (placement_spread_.x < kMaxPlacementDistance) {
      placement_spread_.x += 3.0f;
    }
  }
}

void GameModeBase::RestartGame() {
  game_ended_ = false;
  flame_streaks_ = 0;
  EndStreak();
  // Has to come before SetupNewKick below, which may draw the ball's place and wind from these
  // limits.
  ResetDifficulty();
  // Goes out before the scores and records, so that the values sent next are the last that
  // listeners receive.
  restart_event_();
  score_changed_event_(PlayerZeroScore());
  for (int player = 0; player < player_count_; ++player) {
    if (GoalTrackerInfo* record = goal_tracker_->GetRecord(player)) (*events_.world.tracker_info)(*record);
  }
  for (int player = 0; player < player_count_; ++player) {
    if (const ScoreInfo* entry = score_tracker_->GetEntry(player)) score_changed_event_(*entry);
  }
  // Sending the records above also ran SetFeedbackMessage, which is subscribed to the same event;
  // whatever message that put up is taken down here.
  hud_->RemoveCurrentFeedbackMessage();
  help_->DismissAllMessages();
  world_->Reset();
  // The virtual call, so a mode with levels sets up its own first kick.
  SetupNewKick();
  // A frame without elapsed time brings the world and the HUD in line with the new kick before
  // anything is drawn.
  Tick(0.0f);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "GameModeBase::RestartGame()");
}

void GameModeBase::EnableFlames() {
  world_->EnableFlames();
  ++flame_streaks_;
}

void GameModeBase::DisableFlames() { world_->DisableFlames(); }

void GameModeBase::IncreaseScore() {
  SoundResourcePlayer::Play("SOUND_POINT_SCORED", false, 1.0f, 0.4f);
  AddScore(1);
}

FeedbackMessageInfo GameModeBase::GetFeedbackMessageInfo(const GoalTrackerInfo& info) {
  const ScoreInfo& score = PlayerZeroScore();
  FeedbackMessageInfo message;
  // Never negative: a best of 10 with a score of 7 gives 3, a score of 12 gives 0.
  message.points_to_best = std::max(score.best - score.score, 0);
  message.goal_streak = info.goal_streak;
  message.best_passed = score.passed_starting_best;
  message.sweet_spot = info.sweet;
  message.goal = info.converted;
  message.forced_popup = kNoPopup;
  return message;
}

POPUP_MESSAGE_INDEX GameModeBase::GetFeedbackMessage(const FeedbackMessageInfo& info) {
  return feedback_.GetMessage(info);
}

void GameModeBase::SetFeedbackMessage(const GoalTrackerInfo& info) {
  const POPUP_MESSAGE_INDEX message = GetFeedbackMessage(GetFeedbackMessageInfo(info));
  if (message == kNoPopup) return;
  // A new best is announced only against an earlier one, so it needs a stored best that is not 0
  // and matches its secured value. A player's first game stays without this message.
  if (message == kNewBestPopup) {
    if (score_key_.empty()) return;
    const int stored = IPhoneApplication::GetStoredIntForKey(score_key_);
    if (VyrZuraDuzav::ValidateSecuredValue(score_key_, VyrString(-1, "%d", stored)) !=
            VyrZuraDuzav::kSecuredMatch ||
        stored == 0)
      return;
  }
  hud_->SetFeedbackMessage(message);
}

void GameModeBase::GoalMissed(const KickInfo& /*kick*/) {
  EndStreak();
  ShowMissedPopup();
}

void GameModeBase::ShowMissedPopup() {
  // The miss messages have consecutive indices, and one of the run is drawn at random; DropMissed
  // uses its first.
  hud_->SetFeedbackMessage(kMissedPopupFirst + VyrMath::RandInt(kMissedPopupCount));
}

void GameModeBase::GoalConverted(const KickInfo& /*kick*/) {
  IncreaseScore();
  // The harder limits take effect the next time a kick is placed at random.
  IncreaseDifficulty(1);
}

// Calls the virtual overload, so the running mode decides how the next kick looks.
void GameModeBase::KickFinished(const GoalTrackerInfo& /*info*/) { SetupNewKick(); }

void GameModeBase::DropMissed() {
  hud_->SetFeedbackMessage(kMissedPopupFirst);
  // Lifts the HUD's hold on the next kick in InternalTick until that kick is set up.
  drop_missed_ = true;
}

KickParameterFactory& GameModeBase::GetKickFactory() {
  if (network_factory_ != nullptr) return *network_factory_;
  return *local_factory_;
}

void GameModeBase::EndStreak() {
  SetMultiplier(1);
  feedback_.ResetStreakMessages();
}

void GameModeBase::SweetGoalConverted(const KickInfo& kick) {
  SoundResourcePlayer::Play("SOUND_MENU_SWEET_GOAL", false, 1.0f, 0.6f);
  sweet_goal_event_(kick);
}

void GameModeBase::SweetGoalNotConverted(const KickInfo& kick) { sweet_goal_not_converted_event_(kick); }

bool GameModeBase::RaiseSweetGoalEvent(const KickInfo& kick) {
  // Judges the ball where it is at the time of the call and not by `kick`, so it belongs in the
  // handling of the goal itself, before the ball is placed anew. Each call raises exactly one of
  // the two events.
  if (IsSweetGoal(BallPosition())) {
    SweetGoalConverted(kick);
    return true;
  }
  SweetGoalNotConverted(kick);
  return false;
}

void GameModeBase::NumLivesChanged(const LivesInfo& info) { lives_changed_event_(info); }

void GameModeBase::GameOver() {
  if (level_set_.records_scores) {
    const ScoreInfo& record = PlayerZeroScore();
    const int score = record.score;
    // A score above 0 is submitted even when it is no new best. With a starting best of 12, a 9
    // goes to the leaderboard only, while a 15 is also stored on the device.
    if (score > 0) VyrZuraDuzav::SetHighScore(score, leaderboard_id_);
    if (!score_key_.empty() && score > record.starting_best) {
      // The plain and the secured value must be written together; LoadStoredBest takes a pair that
      // does not match as 0.
      IPhoneApplication::SetStoredIntForKey(score_key_, score);
      VyrZuraDuzav::SetSecuredValue(score_key_, VyrString(-1, "%d", score));
      // The next game of this session ("play again", restart) must beat this best to be stored.
      score_tracker_->StoredBestRaised(0, score);
    }
    if ((leaderboard_id_ == "340083" || leaderboard_id_ == "340093") && score >= kScoreAchievementThreshold)
      VyrZuraDuzav::AwardAchievement(kScoreAchievement);
  }
  help_->DismissAllMessages();
  SaveProgress();
  game_over_event_();
  // Keeps the destructor from ending the same game a second time; RestartGame clears it.
  game_ended_ = true;
}

void GameModeBase::SaveProgress() {
  Statistics::GetInstance().Save();
  StoredValues::SynchronizeStoredValues();
}

const ScoreInfo* GameModeBase::GetScoreInfo(int player) const { return score_tracker_->GetEntry(player); }

// Callers get a zero score rather than null when player 0 has no entry.
const ScoreInfo& GameModeBase::PlayerZeroScore() const {
  static const ScoreInfo kNoScore;
  const ScoreInfo* entry = score_tracker_->GetEntry(0);
  return entry != nullptr ? *entry : kNoScore;
}

VyrVector3 GameModeBase::BallPosition() const { return world_->GetBall().GetPosition(); }

void GameModeBase::SetGameTimeScale(float scale) { time_.components[kGameTime].time_scale = scale; }

void GameModeBase::SetTargetGameTimeScale(float target) {
  time_.components[kGameTime].target_time_scale = target;
}

bool GameModeBase::IsSweetGoal(const VyrVector3& crossing) const {
  // Tests only how far out or how high the ball is, not whether it went in, so it is meaningful
  // only for a goal already scored.
  if (std::fabs(crossing.x) > kPostX - kSweetSpotPaddingX ||
      crossing.y > kCrossbarHeight - kSweetSpotPaddingY)
    return true;
  const VyrVector3 corners[] = {{kPostX, kCrossbarHeight, 0.0f},
                                {-kPostX, kCrossbarHeight, 0.0f},
                                {kPostX, 0.0f, 0.0f},
                                {-kPostX, 0.0f, 0.0f}};
  // The distance is taken in all three axes with the corners at z 0, so a ball some way behind the
  // line counts as farther from them.
  return std::any_of(std::begin(corners), std::end(corners), [&crossing](const VyrVector3& corner) {
    return (crossing - corner).Magnitude() < kSweetSpotCornerRadius;
  });
}

void GameModeBase::AddScore(int points) {
  // Points and multiplier travel separately, so listeners do the multiplication. The changed event
  // follows because it reads the entry afresh; it reports player 0, whoever scored.
  score_increase_event_(ScoreAdditionInfo{current_player_, points, multiplier_});
  score_changed_event_(PlayerZeroScore());
}

void GameModeBase::SetMultiplier(int multiplier) {
  multiplier_ = std::min(multiplier, kMaxMultiplier);
  // Sends the capped value, not the one asked for.
  multiplier_changed_event_(multiplier_);
}

void GameModeBase::KillBullseyeStreak() { kill_bullseye_streak_event_(current_player_); }

void GameModeBase::TargetHit(ScoredTarget* target) { target_hit_event_(target); }

void GameModeBase::BullseyeHit(ScoredTarget* target) { bullseye_hit_event_(target); }

void GameModeBase::SetCurrentPlayerID(int player) {
  current_player_ = player;
  if (network_factory_ != nullptr) network_factory_->SetCurrentPlayer(player);
}

VyrString GameModeBase::GetPlayerName(int index) const {
  if (manager_ != nullptr) return manager_->GetPlayerAlias(index);
  // Indices start at 0 and names at 1: index 0 is "Player 1".
  return VyrString(-1, "Player %d", index + 1);
}

GameEvents GameModeBase::GetGameEvents() const { return events_; }

// Hands out the addresses of this object's own events, so the result, and events_ built from it,
// must not be used after the mode is gone.
GameModeEvents GameModeBase::GetGameModeEvents() {
  GameModeEvents events;
  events.restart = &restart_event_;
  events.score_increase = &score_increase_event_;
  events.score_changed = &score_changed_event_;
  events.multiplier_changed = &multiplier_changed_event_;
  events.game_over = &game_over_event_;
  events.sweet_goal_converted = &sweet_goal_event_;
  events.sweet_goal_not_converted = &sweet_goal_not_converted_event_;
  events.bullseye_hit = &bullseye_hit_event_;
  events.target_hit = &target_hit_event_;
  events.lives_changed = &lives_changed_event_;
  events.kill_bullseye_streak = &kill_bullseye_streak_event_;
  return events;
}
