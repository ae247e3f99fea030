// KickParameterFactoryChallenge: replaying the challenger's kick.
#include "game/gameplay/kick/KickParameterFactoryChallenge.h"

#include "engine/VyrCore/common/VyrLog.h"

// Counts time once a tick with positive dt has passed, and launches by replaying a stored record
// instead of computing a kick.
void KickParameterFactoryChallenge::Tick(float dt) {
  if (first_tick_) {
    if (dt > 0.0f) first_tick_ = false;
    return;
  }
  time_ += dt;
}

Simulation::KickBallParameters KickParameterFactoryChallenge::KickBall(Simulation& simulation, Ball& ball,
                                                                       const VyrVector3&) {
  if (!challenge_) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "KickParameterFactoryChallenge: no challenge to replay");
    return {};
  }
  challenge_->kick.Replay(simulation, ball, world_, "KickParameterFactoryChallenge");
  // The flight comes from the record, so even a successful replay returns default parameters, not
  // the challenger's velocity or spin.
  return {};
}
