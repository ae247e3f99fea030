// DemoInterfaceScreen: the interface toolkit on one demonstration screen: a pack image (found under
// the high-resolution folder, so drawn at half its pixel size), a label whose text is a translation
// token, and the credits column scrolling up from the bottom edge. The pack's fonts are loaded as
// font resources "small" and "large" when the screen is built.
//
// Threads: main thread only (the GL context's).
#pragma once

#include <memory>

#include "framework/IPhoneApp/ui/JovObject.h"

class VyrResourceBase;

class DemoInterfaceScreen {
 public:
  // Scroll speed of the credits, points per second.
  static constexpr float kCreditsSpeed = 40.0f;

  DemoInterfaceScreen(float width, float height);
  ~DemoInterfaceScreen();

  void Tick(float dt);
  // Draws the tree over whatever the screen drew, blended.
  void Draw();

 private:
  float width_;
  float height_;
  float scroll_ = 0.0f;
  std::unique_ptr<JovObject> root_;
  JovObject* credits_ = nullptr;
  VyrResourceBase* fonts_[2] = {nullptr, nullptr};
};
