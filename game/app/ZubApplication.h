// ZubApplication: the game's application object, the framework's application extended with the
// game's three long-lived managers: the gesture recogniser (with the templates of
// "input/gesture_templates.xds"), the resource manager and the challenge manager. They are made in
// that order once the base is constructed and freed in the same order before the base goes.
//
// Created by the delegate's CreateApplication, reached through GetApplication(). Main thread only.
#pragma once

#include <memory>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"

class QexGestureRecogniser;
class ResourceManager;
class ZubChallengeManager;

class ZubApplication : public IPhoneApplication {
 public:
  static constexpr const char* kGestureTemplates = "input/gesture_templates.xds";

  explicit ZubApplication(const IPhoneAppConfig& config);
  ~ZubApplication() override;

  // The framework's application singleton as the game's; null before start-up and after shutdown.
  static ZubApplication* GetApplication();
  // Called by the view controller's preload before the game's resources load; nothing to do.
  static void Preload() {}

  QexGestureRecogniser* GetRecogniser() const { return gesture_recogniser_.get(); }
  ResourceManager* GetResourceManager() const { return resource_manager_.get(); }
  ZubChallengeManager* GetChallengeManager() const { return challenge_manager_.get(); }

 private:
  std::unique_ptr<QexGestureRecogniser> gesture_recogniser_;
  std::unique_ptr<ResourceManager> resource_manager_;
  std::unique_ptr<ZubChallengeManager> challenge_manager_;
};
