// DemoPhase: the demonstration's screens. Each draws a coloured backdrop and a turning square through
// the interface renderer (GL ES 1 or 2), a marker under every touch, and, under GL ES 1, the
// strokes of the gestures recognised lately. Screen 1 also shows the interface toolkit (an image, a
// translated label and the scrolling credits). A tap (a touch that ends) asks for the next screen; the
// screens go round 1, 2, 3, the models screen (DemoModelsPhase), the world screen
// (DemoWorldPhase) and back to the title screen (-1).
#pragma once

#include <memory>

#include "apps/demo/DemoInterfaceScreen.h"
#include "framework/GameCore3D/objects/PhaseBase.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"

class DemoPhase : public PhaseBase {
 public:
  explicit DemoPhase(int number);
  ~DemoPhase() override;

  int Tick(float dt) override;
  void Draw(float width, float height) override;
  int number() const { return number_; }

 private:
  void DrawQuad(float x, float y, float size, float angle, const float colour[4]);
  void DrawStrokes(float width, float height);

  int number_;
  float time_ = 0.0f;
  int touches_last_frame_ = 0;
  std::unique_ptr<JovRenderer> renderer_;
  std::unique_ptr<DemoInterfaceScreen> interface_;
  unsigned white_texture_ = 0;
  bool gl_es1_ = true;
};
