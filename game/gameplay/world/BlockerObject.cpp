// BlockerObject: attributes, sideways motion, the pop cycle, falling over and the ball test.
#include "game/gameplay/world/BlockerObject.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/VyrCore/math/VyrMath.h"
#include "engine/VyrCore/math/VyrMatrix.h"
#include "framework/GameCore3D/math/MathFuncs.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/GameMain.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "game/frontend/resources/GameSounds.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"
#include "game/gameplay/world/BlockerWorld.h"
#include "game/gameplay/world/ObjectFloatAttribute.h"

namespace {

// Moves a blocker along its slide axis, runs its pop cycle and answers the ball test. Tick
// advances the slide offset and the pop timer, then rebuilds the position from the base that
// SetSidewaysMoveAttributes recorded. CollisionCheck knocks the blocker down through SetUpright,
// which reuses the pop timer to play the fall. The rotation is shared: the pop pitch writes it,
// and both the model and the ball test read it.
constexpr float kStoredHeightScale = 0.9f;
constexpr float kDefaultMoveSpeed = 1.5f;
constexpr float kShortestCycle = 0.005f;
constexpr float kRiseTime = 0.2f;
constexpr float kFallTime = 0.5f;
constexpr float kShadowHeight = 0.1f;
constexpr int kFigureVariants = 3;

int IntAttribute(const ObjectDef* definition, const char* name, int default_value) {
  int32_t value = default_value;
  ObjectList::getIntAttribute(definition, MathFuncs::stringHash(name), &value, default_value);
  return value;
}

}  // namespace

std::unique_ptr<GameObject> BlockerObject::CreateBlockerInstance(const GameObjectDef& definition) {
  return std::make_unique<BlockerObject>(definition);
}

BlockerObject::BlockerObject(const GameObjectDef& definition) : GameObject(definition) {
  // Null when the owner does not implement BlockerWorld, so later uses of world_ check it first.
  world_ = dynamic_cast<BlockerWorld*>(definition.owner);
  const ObjectDef* entry = definition.definition;
  float left = 0.0f;
  float right = 0.0f;
  float speed = kDefaultMoveSpeed;
  int start_direction = 1;
  // Without attributes the defaults stand: 0.7 wide, speed 1.5, no range and no pop cycle.
  if (entry != nullptr && entry->attribute_start >= 0) {
    width_ = ObjectFloatAttribute(entry, "x_base_dimensions", kBaseWidth);
    height_ = ObjectFloatAttribute(entry, "y_base_dimensions", kBaseHeight);
    left = -ObjectFloatAttribute(entry, "left_move_range", 0.0f);
    right = ObjectFloatAttribute(entry, "right_move_range", 0.0f);
    speed = ObjectFloatAttribute(entry, "move_speed", kDefaultMoveSpeed);
    up_duration_ = ObjectFloatAttribute(entry, "up_duration", 0.0f);
    down_duration_ = ObjectFloatAttribute(entry, "down_duration", 0.0f);
    pop_timer_ = ObjectFloatAttribute(entry, "start_time", 0.0f);
    if ((IntAttribute(entry, "flags", 0) & kStartLeftFlag) != 0) start_direction = -1;
  }
  // Applies to the default height as well: 2.0 becomes 1.8, and the model is then scaled to 0.9 of
  // its height.
  height_ *= kStoredHeightScale;
  if (model != nullptr) {
    const VyrVector3 model_scale(scale * width_ / kBaseWidth, scale * height_ / kBaseHeight, scale);
    model->SetScale(model_scale);
    model->SetRotation(further);
    SetTeamColour(0);
    shadow_ = std::make_unique<QexPowerVRModel>(0);
    shadow_->SetModel("blocker_shadow");
    shadow_->SetTranslation(position);
    shadow_->SetRotation(further);
    shadow_->SetScale(model_scale);
  }
  SetSidewaysMoveAttributes(left, right, speed, start_direction);
}

BlockerObject::~BlockerObject() = default;

// Call this after placing or turning the blocker: Tick computes the position from the base taken
// here, so a position set later would be overwritten.
void BlockerObject::SetSidewaysMoveAttributes(float left, float right, float speed, int direction) {
  left_limit_ = left;
  right_limit_ = right;
  move_speed_ = speed;
  sideways_offset_ = 0.0f;
  pause_timer_ = -1.0f;
  direction_ = static_cast<float>(direction);
  VyrMatrix rotation;
  rotation.RotMatrix(-further.x, -further.y, -further.z);
  // The slide axis is stored once, so tipping the figure through further.x later does not tilt its
  // path.
  move_direction_ = VyrVector3(rotation.m[0], rotation.m[1], rotation.m[2]);
  base_position_ = position;
  base_rotation_ = further;
}

void BlockerObject::Tick(float dt) {
  if (model == nullptr) return;
  UpdateSidewaysParam(dt);
  UpdatePopupTimer(dt);
  position = base_position_ + move_direction_ * sideways_offset_;
  model->SetTranslation(position);
  model->SetRotation(further);
  if (shadow_ != nullptr) shadow_->SetTranslation(VyrVector3(position.x, kShadowHeight, position.z));
}

void BlockerObject::UpdateSidewaysParam(float dt) {
  pause_timer_ -= dt;
  // The pause keeps counting down while the blocker is knocked down, but the offset stays put.
  if (pause_timer_ > 0.0f || !upright_) return;
  sideways_offset_ += dt * move_speed_ * direction_;
  // The offset is clamped before turning, so a long frame cannot carry it past a limit. With both
  // limits 0 each step is clamped back to 0 and the blocker stands still.
  if (sideways_offset_ > right_limit_) {
    sideways_offset_ = right_limit_;
    direction_ = -1.0f;
    pause_timer_ = kTurnPause;
  } else if (sideways_offset_ < left_limit_) {
    sideways_offset_ = left_limit_;
    direction_ = 1.0f;
    pause_timer_ = kTurnPause;
  }
}

void BlockerObject::UpdatePopupTimer(float dt) {
  const float period = up_duration_ + down_duration_;
  // Without a cycle the pitch is left as it is, which also avoids fmod with a zero period.
  if (period <= kShortestCycle) {
    pop_timer_ = 0.0f;
    return;
  }
  pop_timer_ += dt;
  // The remainder carries over: with a period of 3 s, a timer of 3.1 s becomes 0.1 s.
  if (pop_timer_ > period) pop_timer_ = std::fmod(pop_timer_, period);
  float pitch = 1.0f;
  if (pop_timer_ > up_duration_) {
    const float rise_start = period - kRiseTime;
    // Lies flat until the last 0.2 s of the down part, then rises linearly. With 2 s up and 1 s
    // down the rise starts at 2.8 s, and at 2.9 s the pitch is 0.5.
    pitch = upright_ && pop_timer_ > rise_start ? (pop_timer_ - rise_start) / kRiseTime : 0.0f;
  } else if (pop_timer_ > up_duration_ - kFallTime) {
    // The factor 2 is 1 / kFallTime, so the two must change together. Squaring makes the fall
    // speed up: 0.25 s into it the pitch is still 0.75, and at 0.5 s it is 0.
    const float fallen = 2.0f * (pop_timer_ - (up_duration_ - kFallTime));
    pitch = 1.0f - fallen * fallen;
  }
  SetPopPitch(pitch);
}

void BlockerObject::SetPopPitch(float pitch) {
  // Measured from the base rotation, so repeated calls do not add up. Pitch 0 is clamped to 0.01,
  // which tips the figure by 0.99 of a quarter turn, about 89 degrees.
  further.x = base_rotation_.x + (1.0f - std::clamp(pitch, 0.01f, 1.0f)) * VyrMath::kHalfPi;
}

// Acts only on a change of state, so standing up a blocker that was never knocked down leaves its
// pop cycle running.
void BlockerObject::SetUpright(bool upright) {
  if (upright_ && !upright) {
    down_duration_ = std::numeric_limits<float>::max();
    up_duration_ = std::max(up_duration_, kFallTime);
    // Moves the timer into the fall window, so a standing blocker starts falling at once and one
    // already tipping goes on from where it is. With 2 s up and the timer at 0.7, it jumps to 1.5,
    // where the pitch is still 1.
    pop_timer_ = std::clamp(pop_timer_, up_duration_ - kFallTime, up_duration_);
  } else if (!upright_ && upright) {
    pop_timer_ = 0.0f;
    up_duration_ = 0.0f;
    down_duration_ = 0.0f;
    // With the durations at 0 UpdatePopupTimer no longer sets the pitch, so the figure has to be
    // raised here.
    SetPopPitch(1.0f);
  }
  upright_ = upright;
}

// Picks the figure at random again on each call, so a change of team can also change the figure.
void BlockerObject::SetTeamColour(int team) {
  SetRandNodeVisible(team == 2 || team == 5 ? "Blocker_b_%02d" : "Blocker_%02d", kFigureVariants);
}

void BlockerObject::SetRandNodeVisible(const char* format, int count) {
  char mesh_name[32];
  std::snprintf(mesh_name, sizeof mesh_name, format, 1 + VyrMath::RandInt(count - 1));
  figure_mesh_ = model != nullptr ? model->GetMeshIndex(VyrString(mesh_name)) : -1;
}

void BlockerObject::DrawTransparency() {
  if (model == nullptr) return;
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  if (figure_mesh_ >= 0) model->Render(figure_mesh_);
  glDisable(GL_ALPHA_TEST);
  if (shadow_ != nullptr) shadow_->Render();
}

bool BlockerObject::CollisionCheck(Kx8BallExtrapolator& extrapolator, Kx8BallExtrapolationNode* node,
                                   bool& struck) {
  if (!upright_) return false;
  // Read before the hit is handled, because DisableFlames is called below and the result still
  // depends on whether the ball was burning on arrival.
  const bool flames = world_ != nullptr && world_->AreFlamesEnabled();
  // With the response off a burning ball keeps its path; it is turned on again before returning,
  // hit or not.
  if (flames) extrapolator.SetCollisionResponse(false);
  bool integrate_again = false;
  if (Kx8BallExtrapolatorHelper::CheckRectangleCollision(node, extrapolator, position, further, width_,
                                                         height_)) {
    SetUpright(false);
    if (world_ != nullptr) {
      world_->DisableFlames();
      world_->KillStreak();
      world_->OnObstacleHit();
    }
    struck = true;
    SOUND_BLOCKER_HIT.PlayRandomVariation();
    integrate_again = !flames;
  }
  extrapolator.SetCollisionResponse(true);
  return integrate_again;
}

BlockerSyncData BlockerObject::GetSyncData(int index) const {
  BlockerSyncData data;
  data.object_index = index;
  data.position = position;
  data.rotation = further;
  data.sideways_offset = sideways_offset_;
  data.pause_timer = pause_timer_;
  data.direction = direction_;
  return data;
}

// The next Tick recomputes the position from this blocker's own base and the offset taken here.
// The pop timer and the knocked-down state are not part of the exchange.
void BlockerObject::ApplySyncData(const BlockerSyncData& data) {
  pause_timer_ = data.pause_timer;
  sideways_offset_ = data.sideways_offset;
  direction_ = data.direction;
  position = data.position;
  further = data.rotation;
}
