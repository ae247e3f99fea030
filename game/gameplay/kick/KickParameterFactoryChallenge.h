// KickParameterFactoryChallenge: the kick of a received shot challenge. It reports the kick as taken
// at once and launching it replays the challenger's recorded flight and blocker states (see
// RecordedKick::Replay). There is no aftertouch: the bend is already in the recorded nodes.
//
// Ownership: the world is not owned and must outlive the factory; the record is a copy.
// Threads: main thread only.
#pragma once

#include <optional>

#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/modes/ChallengeInfo.h"
#include "game/gameplay/network/KickReplayWorld.h"

class KickParameterFactoryChallenge : public KickParameterFactory {
 public:
  explicit KickParameterFactoryChallenge(KickReplayWorld* world) : world_(world) {}

  // The record the next launch replays.
  void SetChallenge(const ChallengeInfo& challenge) { challenge_ = challenge; }

  // The first tick with time passing only marks the start; later ticks count the time.
  void Tick(float dt) override;
  bool DropTriggered() const override { return false; }
  bool Kicked() override { return true; }
  void SetEnabled(bool) override {}
  void ResetKick() override { time_ = 0.0f; }
  AfterTouch GetAfterTouch(float, float) override { return AfterTouch(); }
  // Replays the record into the ball's buffer and the world's blockers; nothing without a record.
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override;
  void Draw(GestureDisplay&) override {}
  VyrVector3 GetScreenKickDirection() override { return VyrVector3::ZERO; }
  void SetCameraSystem(CameraSystem*, FilteredCamera&) override {}

  float GetTime() const { return time_; }

 private:
  KickReplayWorld* world_;
  std::optional<ChallengeInfo> challenge_;
  bool first_tick_ = true;
  float time_ = 0.0f;
};
