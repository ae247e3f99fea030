// BallIndicator: markers shown on the game events, faded and animated each frame.
#include "game/gameplay/world/BallIndicator.h"

#include <cmath>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/GameWorld.h"

namespace {

constexpr const char* kMarkerModels[BallIndicator::kMarkerCount] = {"marker_miss", "marker_goal",
                                                                    "marker_sweet", "sweetspot_effect"};
constexpr float kModelScale = 0.01f;

}  // namespace

BallIndicator::BallIndicator(GameWorld& world) : world_(world) {
  for (int i = 0; i < kMarkerCount; ++i) {
    Marker& marker = markers_[static_cast<std::size_t>(i)];
    marker.model = std::make_unique<QexPowerVRModel>(0);
    if (!marker.model->SetModel(kMarkerModels[i])) marker.model.reset();
  }
  markers_[kSweet].colour = VyrColour(0.2f, 0.6f, 1.0f, 1.0f);
  markers_[kSweetSpotEffect].position = VyrVector3::ZERO;
  markers_[kSweetSpotEffect].fixed = true;
}

BallIndicator::~BallIndicator() {
  if (subscribed_) Subscribe(false);
}

void BallIndicator::SetupGameEvents(const GameEvents& events) {
  if (subscribed_) Subscribe(false);
  events_ = events;
  Subscribe(true);
  subscribed_ = true;
}

void BallIndicator::Subscribe(bool add) {
  const auto apply = [this, add](auto* event, auto method) {
    if (add) {
      SubscribeIfPresent(event, this, method);
    } else {
      UnsubscribeIfPresent(event, this, method);
    }
  };
  apply(events_.world.goal_missed, &BallIndicator::GoalMissed);
  apply(events_.world.goal_converted, &BallIndicator::GoalConverted);
  apply(events_.mode.sweet_goal_converted, &BallIndicator::SweetGoalConverted);
}

void BallIndicator::GoalMissed(const KickInfo&) {
  Reset();
  ShowMarker(kMiss);
}

void BallIndicator::GoalConverted(const KickInfo&) {
  Reset();
  ShowMarker(kGoal);
}

void BallIndicator::SweetGoalConverted(const KickInfo&) {
  Reset();
  ShowMarker(kSweet);
  ShowMarker(kSweetSpotEffect);
}

void BallIndicator::Reset() {
  for (Marker& marker : markers_) {
    if (!marker.fixed) marker.position = kOffScreenPosition;
    marker.alpha = 0.0f;
  }
}

void BallIndicator::ShowMarker(int index) {
  if (index < 0 || index >= kMarkerCount) return;
  Marker& marker = markers_[static_cast<std::size_t>(index)];
  if (!marker.fixed) {
    marker.position = world_.GetBall().last_event_position;
    marker.position.z += kHeightOffset;
  }
  marker.frame = 0.0f;
  marker.alpha = 1.0f;
}

void BallIndicator::Tick(float dt) {
  for (Marker& marker : markers_) {
    marker.alpha = std::fmax(marker.alpha - dt, 0.0f);
    marker.frame += dt * marker.frame_rate;
    const int frames = marker.model != nullptr ? marker.model->GetNumFrames() : 0;
    if (frames > 0) marker.frame = std::fmod(marker.frame, static_cast<float>(frames));
  }
}

void BallIndicator::Draw() {
  for (Marker& marker : markers_) {
    if (marker.alpha == 0.0f || marker.model == nullptr) continue;
    const float scale = marker.scale * kModelScale;
    marker.model->SetScale(VyrVector3(scale, scale, scale));
    marker.model->SetTranslation(marker.position);
    marker.model->SetFrame(marker.frame);
    marker.model->SetColour(VyrColour(marker.colour.r, marker.colour.g, marker.colour.b, marker.alpha));
    marker.model->Render();
  }
}
