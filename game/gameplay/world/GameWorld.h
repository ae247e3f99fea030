// GameWorld: the simulated pitch a game mode plays on. It holds the ball and the dead ball (the last
// kick's, fading out), the ball simulation, the level's objects, the pitch models, the main and
// look-at cameras and the glory camera, the indicators, the trail and the flames, and runs one kick
// after another as a set of concurrently active states, raising the world's eleven game events.
//
// The world is a phase object but not a screen: Tick does nothing; the owning mode calls
// InternalTick and Draw each frame.
//
// Kick states (each leaves by queueing its removal; a set-up in mid-kick clears them all):
//   SetupNewKick --> BlendCameraToKickPosition --(camera arrived)--> UpdateKickTracker + TriggerKick
//   TriggerKick --(factory kicked)--> TriggerCurve + ConversionCheck + TriggerKickFinished
//   TriggerKick --(ForceKickedTimeOut)--> TriggerKickFinished
//   TriggerCurve --(aftertouch window over)--> gone;  ConversionCheck --(goal line crossed)--> gone
//   TriggerKickFinished --(the flight over, or 2 s past its last node; then KickFinished: result
//                          known, delay run out, no glory shot holding)--> gone
//
// Ownership: the owner (the mode) is not owned and outlives the world; everything else listed here
// is the world's. Threads: main thread only, with the GL context current for construction
// (models) and Draw.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/GameCore3D/objects/AssetLoader.h"
#include "framework/GameCore3D/objects/GameObjectSpec.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"
#include "game/frontend/resources/SoundEffectDefinition.h"
#include "game/gameplay/events/GameEvents.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/flight/AfterTouch.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/kick/GestureDisplay.h"
#include "game/gameplay/kick/TapTracker.h"
#include "game/gameplay/modes/ZubPhase.h"
#include "game/gameplay/network/BlockerSyncData.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/BallIndicator.h"
#include "game/gameplay/world/BallTrail.h"
#include "game/gameplay/world/BlockerWorld.h"
#include "game/gameplay/world/FilteredCamera.h"
#include "game/gameplay/world/GloryCam.h"
#include "game/gameplay/world/MultiStateMachine.h"
#include "game/gameplay/world/SweetSpotIndicator.h"
#include "game/gameplay/world/TickInfo.h"

class BlockerTracker;
class FlameParticles;
class GameWorldOwner;
class LevelInfo;
class QexPowerVRModel;
struct UpdateTime;

enum BALL_TYPES { BALL_TYPE_WHITE = 0, BALL_TYPE_RED = 1, BALL_TYPE_BLUE = 2 };

class GameWorld : public ZubPhase, public JovObjectDelegate, public BlockerWorld {
 public:
  using KickStates = MultiStateMachine<GameWorld, const TickInfo&>;
  using KickState = KickStates::State;

  static constexpr float kBallHeight = 0.11f;
  static constexpr float kCameraHeight = 0.5f;
  static constexpr float kCameraBackOff = 2.0f;
  static constexpr VyrVector3 kLookAtStart{0.0f, 1.269f, 0.0f};
  static constexpr float kFinishDelay = 0.75f;
  static constexpr float kDeadBallFadeSeconds = 1.2f;
  static constexpr float kSideLimit = 33.75f;
  static constexpr float kWidestFieldOfView = 60.0f;
  static constexpr int kGloryCameraButton = 6;
  static constexpr int kBlockerType = 1;
  static constexpr int kMaxBlockers = 20;

  // Builds the world for `owner` (ball type 0, cameras at rest, lighting set up).
  explicit GameWorld(GameWorldOwner& owner);
  ~GameWorld() override;

  int Tick(float /*dt*/) override { return 0; }
  // The pitch from the current camera; while the application is suspended only part of it.
  void Draw(float width, float height) override;
  // One frame of play; returns 0.
  virtual int InternalTick(UpdateTime& time, const LevelInfo& level_set);
  // Id 6 is the glory camera's double tap; every other id goes to the owner.
  void ButtonPressed(int id) override;
  void ButtonReleased(int id) override;

  // The level objects' type table (creators only): 1 blockers, 2 ball positions, 3 glory bounds.
  static std::span<const GameObjectSpec> GetObjectSpecs();
  // Builds every level of the set and loads all their models and textures at once.
  void PreloadLevels(const LevelInfo& level_set);
  // Loads preloaded level `index` (modulo the set's count); nothing before PreloadLevels.
  void LoadLevel(const LevelInfo& level_set, int index);
  // False (and an empty pitch) for a level without an object list.
  bool LoadLevel(const Level& level);
  void ClearLevelObjects();
  void ClearLevelObjectsOfType(short type);
  GameObject* GetFirstGameObjectOfType(short type) const;
  void ResetObstacles();
  void SetBlockerTeamColour(int team);

  // Places the ball at `position` (height forced to 0.11) and starts the kick cycle over; `wind`
  // reaches only the new-kick event.
  void SetupNewKick(VyrVector3 position, VyrVector3 wind);
  bool IsBallPlaced() const { return kick_states_.Has(&GameWorld::TriggerKick); }
  KickInfo GetKickInfo() const;
  const TickInfo& GetTickInfo() const { return tick_info_; }
  VyrVector3 GetDirectionToPosts() const;
  // The remote side never took its kick: it ends as a miss.
  void ForceKickedTimeOut();
  // Fills `items` with the moving blockers (at most `count`), the rest with index -1.
  void GetBlockerSyncPackets(BlockerSyncData* items, int count) const;
  // Takes the records back until index -1; records naming no blocker of this world are skipped.
  void SyncBlockersFromPackets(const BlockerSyncData* items, int count);

  void EnableFlames();
  void DisableFlames() override;
  bool AreFlamesEnabled() const override { return flames_enabled_; }
  void SetBallType(int type);
  void KillStreak() override;
  void OnObstacleHit() override;
  void GoalConverted();
  void GoalMissed();
  // The markers and the glory camera's use count.
  void Reset();
  void SetupGameEvents(const GameEvents& events);
  GameWorldEvents GetGameWorldEvents();
  void StopCameraMovement();
  void ToggleGloryCam();
  bool CanEnableGloryCam() const;
  void DrawInput();
  void FrameRateTouchCompensate() {}

  float CalculateNewFOV() const;
  void TickCamera(float dt);
  void ReleaseFlameParticles(float dt);
  void SetupLighting();
  // The level objects' transparent pass, depth-sorted unless sorting is off.
  void DrawObstacles();

  GameWorldOwner& GetOwner() const { return owner_; }
  Ball& GetBall() { return ball_; }
  const Ball& GetBall() const { return ball_; }
  Ball& GetDeadBall() { return dead_ball_; }
  Simulation& GetSimulation() { return simulation_; }
  FilteredCamera& GetMainCamera() { return main_camera_; }
  FilteredCamera& GetLookAtCamera() { return look_at_camera_; }
  GloryCam& GetGloryCam() { return glory_cam_; }
  BallIndicator& GetBallIndicator() { return ball_indicator_; }
  SweetSpotIndicator& GetSweetSpotIndicator() { return sweet_spot_indicator_; }
  GestureDisplay& GetGestureDisplay() { return gesture_display_; }
  BallTrail& GetBallTrail() { return ball_trail_; }
  BlockerTracker& GetBlockerTracker() { return *blocker_tracker_; }
  FlameParticles* GetFlameParticles() const { return flame_particles_.get(); }
  const SoundEffectDefinition& GetKickSound() const { return *kick_sound_; }
  int GetFireIdleSound() const { return fire_idle_sound_; }
  const KickStates& GetKickStates() const { return kick_states_; }
  const AfterTouch& GetAfterTouch() const { return after_touch_; }

  // While set the kick-end state does nothing (the owner holds the kick open).
  void SetKickHold(bool hold) { kick_hold_ = hold; }
  bool IsKickHeld() const { return kick_hold_; }
  bool IsKickTimedOut() const { return kick_timed_out_; }
  float GetKickTime() const { return kick_time_; }
  float GetFinishDelay() const { return finish_delay_; }
  float GetDeadBallAlpha() const { return dead_ball_alpha_; }
  int GetCurveCount() const { return curve_count_; }
  bool IsGoalLineCrossed() const { return goal_line_crossed_; }
  int GetGloryCamUses() const { return glory_cam_uses_; }
  bool WasGloryCamTappedOff() const { return glory_cam_tapped_off_; }
  void SetObstacleEventsEnabled(bool enabled) { obstacle_events_enabled_ = enabled; }
  // Whether the level objects are sorted by depth before their transparent pass (on at first).
  void SetDepthSortObjects(bool sort) { depth_sort_objects_ = sort; }
  bool IsDepthSortingObjects() const { return depth_sort_objects_; }
  int GetCurrentLevel() const { return current_level_; }
  int GetNumPreloadedLevels() const { return static_cast<int>(levels_.size()); }

  // Whether this world plays a network game (kept for the mode; the world does not read it).
  bool network_game = false;
  // Target practice's tuning value (it sets 0.05); kept for that mode, the world does not read it.
  float target_tuning = 0.0f;

  // The kick states, in the order of the cycle.
  void BlendCameraToKickPosition(const TickInfo& tick);
  void UpdateKickTracker(const TickInfo& tick);
  void TriggerKick(const TickInfo& tick);
  void TriggerCurve(const TickInfo& tick);
  void ConversionCheck(const TickInfo& tick);
  void TriggerKickFinished(const TickInfo& tick);

 private:
  void SetBallPosition(const VyrVector3& position);
  void SetCameraPosition(const VyrVector3& position);
  bool KickFinished(const TickInfo& tick);
  // Whether one of the flight's end conditions holds: a blocker or the bar struck, the ball at rest,
  // at the end of its buffer, over the goal line, gone wide or too long after its aftertouch.
  bool IsFlightOver(const TickInfo& tick) const;
  bool IsBallTravellingBackward() const;
  void RaiseTrackerRecord(TrackerInfoEvent& event);
  VyrVector<BlockerObject*> GatherBlockers() const;
  void DrawBalls();
  void DrawEffects(float dt);

  GameWorldOwner& owner_;

  KickEvent goal_converted_event_;
  KickEvent goal_missed_event_;
  KickEvent new_kick_event_;
  TrackerInfoEvent tracker_info_event_;
  TrackerInfoEvent kick_finished_event_;
  SignalEvent ball_kicked_event_;
  IntEvent kill_streak_event_;
  SignalEvent obstacle_hit_event_;
  GloryCameraEvent glory_camera_enabled_event_;
  SignalEvent kick_timed_out_event_;

  KickStates kick_states_;
  std::unique_ptr<BlockerTracker> blocker_tracker_;
  Simulation simulation_;
  Ball ball_;
  Ball dead_ball_;
  BallTrail ball_trail_;
  bool obstacle_events_enabled_ = true;
  bool depth_sort_objects_ = true;
  AfterTouch after_touch_;
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffers_[2];
  float dead_ball_alpha_ = 1.0f;
  bool goal_line_crossed_ = false;
  int curve_count_ = 0;
  std::unique_ptr<QexPowerVRModel> field_;
  std::unique_ptr<QexPowerVRModel> sky_;
  std::unique_ptr<QexPowerVRModel> markings_;
  std::unique_ptr<QexPowerVRModel> posts_;
  SweetSpotIndicator sweet_spot_indicator_;
  BallIndicator ball_indicator_;
  std::unique_ptr<FlameParticles> flame_particles_;
  bool flames_enabled_ = false;
  int fire_idle_sound_ = -1;
  float particle_timer_ = 0.0f;
  std::unique_ptr<AssetLoader> asset_loader_;
  AssetLoader::ResourceList preload_resources_;
  TickInfo tick_info_;
  FilteredCamera main_camera_;
  FilteredCamera look_at_camera_;
  TapTracker glory_cam_taps_;
  GloryCam glory_cam_;
  bool glory_cam_tapped_off_ = false;
  GestureDisplay gesture_display_;
  int glory_cam_uses_ = 0;
  VyrVector3 wind_;
  const SoundEffectDefinition* kick_sound_;
  bool kick_hold_ = false;
  bool kick_timed_out_ = false;
  float kick_time_ = 0.0f;
  float finish_delay_ = 0.0f;
  std::vector<Level> levels_;
  int current_level_ = 0;
  // The ball's z at the start of the current frame.
  float last_z_ = 100.0f;
};
