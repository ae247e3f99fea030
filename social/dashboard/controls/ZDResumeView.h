// ZDResumeView: a small tappable view over its background image ("ZuraDuzavResumeButtonBackground.png")
// that sends its action to its target when a touch ends on it. The image sits 5 points in and with
// its foot at 39 points (landscape) or 44 (portrait). Main thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

class ZDResumeView final : public ui::View {
 public:
  using Action = std::function<void(ns::Object& target)>;

  static constexpr const char* kBackgroundImage = "ZuraDuzavResumeButtonBackground.png";
  static constexpr double kImageInset = 5.0;
  static constexpr double kLandscapeFoot = 39.0;
  static constexpr double kPortraitFoot = 44.0;

  // The target is not retained: once it is gone a touch sends nothing.
  ZDResumeView(Action action, ns::Object* target);

  ui::ImageView& backgroundView() { return *mBackgroundView; }
  void touchesEnded(const std::vector<ui::Touch>& touches) override;

 private:
  ~ZDResumeView() override = default;

  ns::Ref<ui::ImageView> mBackgroundView;
  ns::Weak<ns::Object> mTarget;
  Action mAction;
};
