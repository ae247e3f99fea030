// ZDAbridgedHighScoreDelegate: the class-wide delegate of ZDAbridgedHighScore. Every message is
// optional: the default body does nothing. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

class ZDAbridgedHighScore;

class ZDAbridgedHighScoreDelegate {
 public:
  // After getProfilePicture.
  virtual void didGetProfilePicture(const ns::Ref<ui::Image>& /*image*/, ZDAbridgedHighScore& /*score*/) {}
  virtual void didFailGetProfilePicture(ZDAbridgedHighScore& /*score*/) {}

 protected:
  ~ZDAbridgedHighScoreDelegate() = default;
};
