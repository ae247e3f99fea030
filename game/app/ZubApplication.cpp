// ZubApplication: the game's managers around the framework's application object.
#include "app/ZubApplication.h"

#include "IPhoneApp/QexGestureRecogniser.h"
#include "frontend/ResourceManager.h"
#include "frontend/ZubChallengeManager.h"

ZubApplication::ZubApplication(const IPhoneAppConfig& config) : IPhoneApplication(config) {
  gesture_recogniser_ = std::make_unique<QexGestureRecogniser>(0);
  SetGestureRecogniser(gesture_recogniser_.get());
  gesture_recogniser_->LoadGestureTemplates(VyrFilePath(kGestureTemplates));
  resource_manager_ = std::make_unique<ResourceManager>();
  challenge_manager_ = std::make_unique<ZubChallengeManager>();
}

ZubApplication::~ZubApplication() {
  SetGestureRecogniser(nullptr);
  gesture_recogniser_.reset();
  resource_manager_.reset();
  challenge_manager_.reset();
}

ZubApplication* ZubApplication::GetApplication() { return dynamic_cast<ZubApplication*>(GetInstance()); }
