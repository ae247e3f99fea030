// DemoApplication: the demonstration's application object. It owns the gesture recogniser (loaded
// from "input/gesture_templates.xds" when the bundle has it), logs every recognised gesture, keeps
// the strokes to draw, and counts the launches in the stored values.
#pragma once

#include <memory>

#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

class DemoApplication : public IPhoneApplication {
 public:
  static constexpr const char* kLaunchCountKey = "demo:launches";
  static constexpr const char* kLastGestureKey = "demo:last_gesture";

  explicit DemoApplication(const IPhoneAppConfig& config);
  ~DemoApplication() override;

  QexGestureRecogniser& recogniser() { return *recogniser_; }
  int recognisedCount() const { return recognised_count_; }

 private:
  void Recognised(const QexGestureEvent& event);

  std::unique_ptr<QexGestureRecogniser> recogniser_;
  int recognised_count_ = 0;
};
