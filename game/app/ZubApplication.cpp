// ZubApplication: the game's managers around the framework's application object.
#include "game/app/ZubApplication.h"

#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "game/frontend/resources/ResourceManager.h"

// Makes the game's three managers after the framework's base is constructed and frees them while
// that base still exists; the unique pointers own them, and the base only borrows the recogniser.
ZubApplication::ZubApplication(const IPhoneAppConfig& config) : IPhoneApplication(config) {
  gesture_recogniser_ = std::make_unique<QexGestureRecogniser>(0);
  SetGestureRecogniser(gesture_recogniser_.get());
  gesture_recogniser_->LoadGestureTemplates(VyrFilePath(kGestureTemplates));
  resource_manager_ = std::make_unique<ResourceManager>();
  challenge_manager_ = std::make_unique<ZubChallengeManager>();
}

ZubApplication::~ZubApplication() {
  // Withdrawn before the reset below, so the framework is not left pointing at a freed recogniser.
  SetGestureRecogniser(nullptr);
  gesture_recogniser_.reset();
  resource_manager_.reset();
  challenge_manager_.reset();
}

// The cast gives null for a missing singleton and for one of another type.
ZubApplication* ZubApplication::GetApplication() { return dynamic_cast<ZubApplication*>(GetInstance()); }
