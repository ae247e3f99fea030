// GameTestViewController: the game view controller of the test context. Its preload does what the
// game's does for a test run: seeds the random generator with the context's fixed seed (in place
// of the time) and preloads the game's resources with the font scale of the view. Screens come
// from a factory the tests set; without one a screen is an idle phase that stays.
#pragma once

#include <functional>
#include <memory>

#include "framework/GameCore3D/objects/PhaseBase.h"
#include "framework/IPhoneApp/shell/IPhoneViewController.h"

class GameTestViewController : public IPhoneViewController {
 public:
  using PhaseFactory = std::function<std::unique_ptr<PhaseBase>(int mode)>;

  GameTestViewController(IPhoneAppDelegate* delegate, unsigned seed)
      : IPhoneViewController(delegate), seed_(seed) {}

  void preLoad() override;
  void lateLoad() override;
  void deallocPreLoads() override;
  void doPhaseChange(int mode) override;

  void setPhaseFactory(PhaseFactory factory) { phase_factory_ = std::move(factory); }
  // The font scale the preload used: 1 / (content scale x relative DPI).
  float fontScale() const { return font_scale_; }

 private:
  unsigned seed_;
  float font_scale_ = 1.0f;
  PhaseFactory phase_factory_;
};
