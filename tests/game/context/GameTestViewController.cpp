// GameTestViewController: the test run's preload and screens.
#include "tests/game/context/GameTestViewController.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/resources/GameResources.h"

namespace {

// A screen that does nothing and stays.
class IdlePhase : public PhaseBase {
 public:
  int Tick(float) override { return 0; }
  void Draw(float, float) override {}
};

}  // namespace

void GameTestViewController::preLoad() {
  // Seeding comes first, so random numbers drawn while the resources load repeat from run to run
  // as well.
  VyrMath::SeedRand(seed_);
  // A content scale of 2 with a relative DPI of 1 gives 0.5.
  font_scale_ = 1.0f / (GetContentScale() * GetRelativeDPI());
  GameResources::PreLoad(font_scale_);
}

void GameTestViewController::lateLoad() { GameResources::LateLoad(); }

void GameTestViewController::deallocPreLoads() { GameResources::DeallocPreLoads(); }

void GameTestViewController::doPhaseChange(int mode) {
  if (mode == 0) {
    game_world_.reset();
  } else {
    // The new phase is built before the assignment destroys the old one, so both exist for a
    // moment.
    game_world_ = phase_factory_ ? phase_factory_(mode) : std::make_unique<IdlePhase>();
  }
}
