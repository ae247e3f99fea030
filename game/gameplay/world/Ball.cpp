// Ball: models, buffer and playback along the flight.
#include "game/gameplay/world/Ball.h"

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"

namespace {

std::unique_ptr<QexPowerVRModel> MakeModel(const char* name) {
  auto model = std::make_unique<QexPowerVRModel>(0);
  if (!model->SetModel(name)) return nullptr;
  model->SetScale(VyrVector3(Ball::kModelScale, Ball::kModelScale, Ball::kModelScale));
  return model;
}

}  // namespace

Ball::Ball() {
  drawn_positions_.reserve(kReservedPositions);
  drawn_times_.reserve(kReservedPositions);
}

Ball::~Ball() = default;

bool Ball::SetModel(const char* ball, const char* shadow, const char* shells) {
  model_ = MakeModel(ball);
  bool complete = model_ != nullptr;
  if (shadow != nullptr) {
    shadow_ = MakeModel(shadow);
    complete = complete && shadow_ != nullptr;
  }
  if (shells != nullptr) {
    shells_ = MakeModel(shells);
    flame_shell_frame = 0.0f;
    complete = complete && shells_ != nullptr;
  }
  return complete;
}

void Ball::SetBuffer(Kx8BallExtrapolationNode* node) {
  buffer_ = node;
  drawn_positions_.clear();
  drawn_times_.clear();
}

void Ball::SetPosition(const VyrVector3& position) {
  position_ = position;
  if (model_ != nullptr) model_->SetTranslation(position);
}

void Ball::Tick(float dt) {
  time += dt;
  Place();
  drawn_times_.push_back(drawn_times_.empty() ? 0.0f : drawn_times_.back() + dt);
}

void Ball::Place() {
  if (buffer_ == nullptr || !buffer_->valid) return;
  Kx8BallExtrapolationNode* before = nullptr;
  Kx8BallExtrapolationNode* after = nullptr;
  Kx8BallExtrapolatorHelper::FindNodesAroundTime(buffer_, before, after, time);
  if (before == nullptr || after == nullptr) return;
  const float span = after->time - before->time;
  const float blend = span > 0.0f ? (time - before->time) / span : 0.0f;
  VyrQuaternion orientation;
  VyrQuaternion::VyrQuaternionSlerp(before->orientation, after->orientation, blend, orientation);
  SetPosition(before->position + (after->position - before->position) * blend);
  if (model_ != nullptr)
    model_->SetRotation(VyrQuaternion(-orientation.x, -orientation.y, -orientation.z, orientation.w));
  drawn_positions_.push_back(position_);
}
