// GameWorld: construction, levels, kick set-up and control, blocker sync and the world's events.
#include "game/gameplay/world/GameWorld.h"

#include <cmath>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMatrix.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/events/BlockerTracker.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/world/BallPosition.h"
#include "game/gameplay/world/BlockerObject.h"
#include "game/gameplay/world/FlameParticles.h"
#include "game/gameplay/world/GameWorldOwner.h"
#include "game/gameplay/world/GloryCamBounds.h"

namespace {

// Holds the pitch, the balls, the cameras and the current level's objects, and sets up each kick.
// PreloadLevels builds the levels and loads their assets up front; LoadLevel then swaps one
// level's objects in. SetupNewKick clears the per-kick state, places the ball and the cameras,
// starts the camera blend and announces the kick. Results leave the world as events, whose
// addresses GetGameWorldEvents hands out, while the current player, the kick factory and the goal
// records are reached through owner_.
constexpr float kPitchModelScale = 0.01f;
constexpr float kBallTilt = -0.5f;
constexpr float kSweetSpotSpeed = 30.0f;

// The place in the table is the object type: blockers are type 1 and ball positions type 2, so
// entries must not be reordered.
const GameObjectSpec kObjectSpecs[] = {
    {},
    {0, 0.0f, 0.0f, &BlockerObject::CreateBlockerInstance},
    {0, 0.0f, 0.0f, &BallPosition::CreateBallPosition},
    {0, 0.0f, 0.0f, &GloryCamBounds::CreateGloryCamBounds},
    {},
};

// A missing model is only logged; the caller still gets an object, never null.
std::unique_ptr<QexPowerVRModel> PitchModel(const char* name) {
  auto model = std::make_unique<QexPowerVRModel>(0);
  if (!model->SetModel(name))
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "GameWorld: model %s is missing", name);
  model->SetScale(VyrVector3(kPitchModelScale, kPitchModelScale, kPitchModelScale));
  return model;
}

}  // namespace

GameWorld::GameWorld(GameWorldOwner& owner)
    : owner_(owner),
      blocker_tracker_(std::make_unique<BlockerTracker>()),
      field_(PitchModel("field")),
      sky_(PitchModel("sky")),
      markings_(PitchModel("markings")),
      posts_(PitchModel("posts")),
      ball_indicator_(*this),
      glory_cam_taps_(2, 1.0f),
      glory_cam_(*this),
      kick_sound_(&SOUND_BALL_KICK) {
  sweet_spot_indicator_.SetModel("sweetspot", kSweetSpotSpeed);
  SetBallType(BALL_TYPE_WHITE);
  dead_ball_.SetModel("ball");
  for (FilteredCamera* camera : {&main_camera_, &look_at_camera_}) {
    camera->GetTransform().ClearFilter();
    // Setting the current value again looks idle, but it also loads the filter and the target, so
    // the view starts without a glide.
    camera->SetFieldOfView(camera->GetFieldOfView());
  }
  camera_.SetUp(VyrVector3(0.0f, 1.0f, 0.0f));
  for (auto& buffer : buffers_)
    buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  // The two balls start on different buffers, so the flight of one does not overwrite the nodes of
  // the other.
  ball_.SetBuffer(&buffers_[1][0]);
  dead_ball_.SetBuffer(&buffers_[0][0]);
  SetupLighting();
  // Parks the dead ball far from the goal until it is given a real position.
  dead_ball_.SetPosition(VyrVector3(0.0f, 0.0f, 100.0f));
}

GameWorld::~GameWorld() {
  asset_loader_.reset();
  // Objects made from the levels' object lists are deleted before the levels are shut down.
  CleanUpObjects();
  for (Level& level : levels_) level.Deinit();
  if (preload_resources_ != nullptr) AssetLoader::DeleteResourceList(preload_resources_);
  if (fire_idle_sound_ >= 0) AudioManager::StopSound(fire_idle_sound_);
}

std::span<const GameObjectSpec> GameWorld::GetObjectSpecs() { return kObjectSpecs; }

void GameWorld::PreloadLevels(const LevelInfo& level_set) {
  VyrVector<VyrString> models;
  VyrVector<VyrString> textures;
  for (int index = 0; index < level_set.GetNumLevels(); ++index) {
    // A level without an object list is added too, so that places in levels_ match the indices of
    // the set, which LoadLevel relies on.
    Level& level = levels_.emplace_back(level_set, index);
    if (level.GetObjectList() != nullptr)
      LoadObjListResources(level.GetObjectList(), GetObjectSpecs(), models, textures, false);
  }
  asset_loader_ = std::make_unique<AssetLoader>();
  asset_loader_->QueueTextureList(textures, static_cast<int>(textures.size()));
  asset_loader_->QueueModelList(models, static_cast<int>(models.size()));
  // Frees the list of an earlier preload before its pointer is replaced.
  if (preload_resources_ != nullptr) AssetLoader::DeleteResourceList(preload_resources_);
  preload_resources_ = asset_loader_->CreateResourceList();
  asset_loader_->LoadAllRemainingAssets();
}

void GameWorld::LoadLevel(const LevelInfo& level_set, int index) {
  // Clears first, so a failed load leaves the world without level objects rather than with the old
  // ones.
  ClearLevelObjects();
  const int count = level_set.GetNumLevels();
  if (count <= 0 || levels_.empty()) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "GameWorld::LoadLevel: no preloaded levels for %s",
                level_set.GetName().c_str());
    return;
  }
  // Wraps in both directions: with 5 levels, index 7 gives 2 and index -1 gives 4. The count was
  // checked above, so there is no division by zero.
  current_level_ = ((index % count) + count) % count;
  if (current_level_ < static_cast<int>(levels_.size()))
    LoadLevel(levels_[static_cast<std::size_t>(current_level_)]);
}

bool GameWorld::LoadLevel(const Level& level) {
  ClearLevelObjects();
  ObjectList* list = level.GetObjectList();
  if (list == nullptr) return false;
  // The lists are kept and loaded again, so state bits left by an earlier activation are cleared
  // before the objects are created anew.
  for (int i = 0; i < list->GetNumDefinitions(); ++i) list->GetDefinition(i).flags &= ~ObjectDef::kStateMask;
  int cursor = 0;
  ActivateObjectsTick1D(list, GetObjectSpecs(), list->GetNumDefinitions(), 2,
                        main_camera_.GetTransform().GetPosition(), &cursor);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "GameWorld::LoadLevel loaded %s", level.GetFileName().c_str());
  return true;
}

void GameWorld::ClearLevelObjects() { CleanUpObjects(); }

void GameWorld::ClearLevelObjectsOfType(short type) {
  for (int i = 0; i < GetNumObjects();) {
    if (GetObject(i)->type == type) {
      // The last object moves into slot i, so i stays put to examine it too. Objects change places
      // here, which matters to blocker sync records because they name objects by index.
      DeleteObjectSwappingLast(i);
    } else {
      ++i;
    }
  }
}

GameObject* GameWorld::GetFirstGameObjectOfType(short type) const {
  for (int i = 0; i < GetNumObjects(); ++i) {
    if (GetObject(i)->type == type) return GetObject(i);
  }
  return nullptr;
}

void GameWorld::ResetObstacles() {
  // Only knocked-down blockers change; they come back standing still, while the others keep their
  // pop cycle.
  for (BlockerObject* blocker : GatherBlockers()) blocker->SetUpright(true);
}

void GameWorld::SetBlockerTeamColour(int team) {
  for (BlockerObject* blocker : GatherBlockers()) blocker->SetTeamColour(team);
}

VyrVector<BlockerObject*> GameWorld::GatherBlockers() const {
  VyrVector<BlockerObject*> blockers;
  // A reservation only, not a limit on how many blockers are returned.
  blockers.reserve(kMaxBlockers);
  for (int i = 0; i < GetNumObjects(); ++i) {
    if (GetObject(i)->type != kBlockerType) continue;
    if (auto* blocker = dynamic_cast<BlockerObject*>(GetObject(i))) blockers.push_back(blocker);
  }
  return blockers;
}

// The height passed in is ignored, as the ball always starts at kBallHeight. The event goes out
// last, so its listeners see the ball, the cameras and the kick state already prepared.
void GameWorld::SetupNewKick(VyrVector3 position, VyrVector3 wind) {
  kick_timed_out_ = false;
  position.y = kBallHeight;
  owner_.GetKickFactory().ResetKick();
  after_touch_.Reset();
  kick_time_ = 0.0f;
  dead_ball_alpha_ = 0.0f;
  finish_delay_ = kFinishDelay;
  curve_count_ = 0;
  ball_.last_event_position = VyrVector3(0.0f, 0.0f, 100.0f);
  goal_line_crossed_ = false;
  simulation_.Reset();
  SetBallPosition(position);
  // Backs the camera off along the line from the origin through the ball, so the ball lies between
  // the camera and the origin.
  SetCameraPosition(position + position.Unit() * kCameraBackOff);
  // The new wind is not stored here: wind_ goes to zero, and the value passed in travels with the
  // event below.
  wind_ = VyrVector3::ZERO;
  kick_states_.Clear();
  kick_states_.Add(&GameWorld::BlendCameraToKickPosition);
  new_kick_event_(KickInfo(owner_.GetCurrentPlayer(), ball_.kick_position, wind));
}

void GameWorld::SetBallPosition(const VyrVector3& position) {
  // The buffers alternate from call to call, so the new flight starts on reset nodes while those
  // of the previous flight stay intact in the other buffer.
  Kx8BallExtrapolationNode* next = ball_.GetBuffer() == &buffers_[1][0] ? &buffers_[0][0] : &buffers_[1][0];
  next->ResetData();
  ball_.SetBuffer(next);
  ball_.goal_side = -1;
  ball_.hidden = false;
  ball_.in_net = false;
  VyrMatrix tilt;
  tilt.RotMatrixX(kBallTilt);
  VyrMatrix turn;
  // Turns the ball to suit its bearing from the origin: at x = 0 with positive z, atan2 gives a
  // quarter turn and the result is 0; at z = 0 with positive x it is minus a quarter turn.
  turn.RotMatrixY(std::atan2(position.z, position.x) - std::numbers::pi_v<float> / 2);
  VyrQuaternion rotation;
  rotation.FromMatrix(tilt * turn);
  if (ball_.GetModel() != nullptr) ball_.GetModel()->SetRotation(rotation);
  // KickInfo reports this position, so it has to be set before the new-kick event is raised.
  ball_.kick_position = position;
  ball_.SetPosition(position);
  VyrLog::Debug("Set Ball Position: %f %f %f", position.x, position.y, position.z);
}

// Uses only x and z, since the height is fixed. Both the position and the field of view are set
// directly rather than as targets.
void GameWorld::SetCameraPosition(const VyrVector3& position) {
  main_camera_.GetTransform().SetPosition(VyrVector3(position.x, kCameraHeight, position.z));
  main_camera_.SetFieldOfView(CalculateNewFOV());
  look_at_camera_.GetTransform().SetPosition(kLookAtStart);
  glory_cam_.SetEnabled(false);
  glory_cam_tapped_off_ = false;
  glory_cam_taps_.Reset();
  // Raised even if the glory camera was already off, so listeners must accept repeats.
  glory_camera_enabled_event_(GloryCameraInfo{false});
  // The bounds come from the loaded level's objects, so the level has to be loaded before the kick
  // is set up for its own camera to be used. Without such an object the defaults replace whatever
  // the previous level had set.
  if (const auto* bounds =
          dynamic_cast<const GloryCamBounds*>(GetFirstGameObjectOfType(GloryCamBounds::kObjectType))) {
    glory_cam_.SetPosition(bounds->position);
    glory_cam_.SetFieldOfView(bounds->GetFieldOfView());
    glory_cam_.SetTriggerZone(VyrVector3(bounds->GetTriggerZoneX(), 0.0f, bounds->GetTriggerZoneZ()));
  } else {
    glory_cam_.SetPosition(GloryCam::kDefaultPosition);
    glory_cam_.SetFieldOfView(GloryCam::kDefaultFieldOfView);
    glory_cam_.SetTriggerZone(GloryCam::kDefaultTriggerZone);
  }
}

KickInfo GameWorld::GetKickInfo() const {
  return KickInfo(owner_.GetCurrentPlayer(), ball_.kick_position, wind_);
}

VyrVector3 GameWorld::GetDirectionToPosts() const {
  return VyrVector3(camera_.GetPosition().x, 0.0f, camera_.GetPosition().z);
}

void GameWorld::ForceKickedTimeOut() {
  kick_timed_out_ = true;
  kick_timed_out_event_();
}

// Writes sliding blockers only, at most `count` of them, and overwrites the remaining places with
// default records so that no stale data is left. The index stored is the place in the object list,
// so the receiver needs the same list in the same order.
void GameWorld::GetBlockerSyncPackets(BlockerSyncData* items, int count) const {
  if (items == nullptr || count <= 0) return;
  int filled = 0;
  for (int i = 0; i < GetNumObjects() && filled < count; ++i) {
    if (GetObject(i)->type != kBlockerType) continue;
    const auto* blocker = dynamic_cast<const BlockerObject*>(GetObject(i));
    if (blocker != nullptr && blocker->IsMoving()) items[filled++] = blocker->GetSyncData(i);
  }
  for (int i = filled; i < count; ++i) items[i] = BlockerSyncData{};
}

void GameWorld::SyncBlockersFromPackets(const BlockerSyncData* items, int count) {
  if (items == nullptr) return;
  // Stops at the end marker or after `count` records, whichever comes first.
  for (int i = 0; i < count && items[i].object_index != BlockerSyncData::kEndOfArray; ++i) {
    const int index = items[i].object_index;
    // The index is checked against the list before it is used, and the object must be a blocker. A
    // record that fails is logged and skipped, and the ones after it are still applied.
    BlockerObject* blocker = index >= 0 && index < GetNumObjects() && GetObject(index)->type == kBlockerType
                                 ? dynamic_cast<BlockerObject*>(GetObject(index))
                                 : nullptr;
    if (blocker == nullptr) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "GameWorld: blocker sync record %d names no blocker (%d)", i,
                  index);
      continue;
    }
    blocker->ApplySyncData(items[i]);
  }
}

void GameWorld::KillStreak() { kill_streak_event_(owner_.GetCurrentPlayer()); }

void GameWorld::OnObstacleHit() {
  // The flag holds back only this event; KillStreak is raised regardless.
  if (obstacle_events_enabled_) obstacle_hit_event_();
}

void GameWorld::Reset() {
  ball_indicator_.Reset();
  // Counts across kicks, so it is cleared here and not in SetupNewKick.
  glory_cam_uses_ = 0;
}

void GameWorld::SetupGameEvents(const GameEvents& events) {
  blocker_tracker_->SetupGameEvents(events);
  ball_indicator_.SetupGameEvents(events);
}

// The pointers lead to the world's own members, so they are valid only as long as the world lives.
GameWorldEvents GameWorld::GetGameWorldEvents() {
  GameWorldEvents events;
  events.goal_converted = &goal_converted_event_;
  events.goal_missed = &goal_missed_event_;
  events.new_kick = &new_kick_event_;
  events.tracker_info = &tracker_info_event_;
  events.kick_finished = &kick_finished_event_;
  events.ball_kicked = &ball_kicked_event_;
  events.kill_streak = &kill_streak_event_;
  events.obstacle_hit = &obstacle_hit_event_;
  events.glory_camera_enabled = &glory_camera_enabled_event_;
  events.kick_timed_out = &kick_timed_out_event_;
  return events;
}

void GameWorld::RaiseTrackerRecord(TrackerInfoEvent& event) {
  const GoalTrackerInfo* record = owner_.GetGoalTracker().GetRecord(owner_.GetCurrentPlayer());
  // A player without a record is reported with a default one, so listeners always get a value.
  event(record != nullptr ? *record : GoalTrackerInfo{});
}

// Only the glory camera's button is handled here; other buttons go to the owner. Its presses count
// only while that camera is on.
void GameWorld::ButtonPressed(int id) {
  if (id != kGloryCameraButton) {
    owner_.ButtonPressed(id);
    return;
  }
  if (glory_cam_.IsEnabled()) glory_cam_taps_.Pressed();
}

void GameWorld::ButtonReleased(int id) {
  if (id != kGloryCameraButton) {
    owner_.ButtonReleased(id);
    return;
  }
  if (!glory_cam_.IsEnabled()) return;
  glory_cam_taps_.Released();
  // A release that does not complete the tap gesture leaves the camera on and the tap count
  // running.
  if (!glory_cam_taps_.TapExecuted()) return;
  glory_cam_.SetEnabled(false);
  // Remembers that the player ended the view; SetCameraPosition clears it for the next kick.
  glory_cam_tapped_off_ = true;
  glory_cam_taps_.Reset();
  glory_camera_enabled_event_(GloryCameraInfo{false});
}

void GameWorld::DrawInput() { owner_.GetKickFactory().Draw(gesture_display_); }
