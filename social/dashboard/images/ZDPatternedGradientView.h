// ZDPatternedGradientView: a linear gradient with a tiled pattern image over it, the background of
// every page stack and of the intro pages. The subclasses style themselves when decoded from an
// interface file. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Gradient.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"

class ZDPatternedGradientView : public ui::View {
 public:
  // Opaque, flexible width and height; the pattern is loaded when its name is not empty.
  ZDPatternedGradientView(ui::Rect frame, std::optional<ui::Gradient> gradient, const std::string& patternImage);
  ZDPatternedGradientView() : ZDPatternedGradientView(ui::Rect{}, std::nullopt, "") {}

  // The default gradient under "ZDIntroPattern.png", top to bottom.
  static ns::Ref<ZDPatternedGradientView> defaultView(ui::Rect frame);
  // The light gradient under "ZDIntroPattern.png" over the dashboard's bounds.
  static ns::Ref<ZDPatternedGradientView> introView();
  static ui::Gradient createDefaultGradient();
  static ui::Gradient createLightGradient();

  // The gradient runs along (cos angle, sin angle).
  void setGradientAngle(double radians);
  ui::Image* patternImage() const { return mPattern.get(); }
  const std::optional<ui::Gradient>& gradient() const { return mGradient; }

  void drawRect(ui::Context& context, const ui::Rect& rect) override;

 protected:
  ~ZDPatternedGradientView() override = default;
  // The gradient, the pattern by name (none for ""), and the angle.
  void style(std::optional<ui::Gradient> gradient, const std::string& patternImage);

 private:
  std::optional<ui::Gradient> mGradient;
  ns::Ref<ui::Image> mPattern;
  ui::Point mDirection{1, 0};
};

// Styled from an interface file with "ZDButtonPanelBackgroundPattern.png" and no gradient.
class ZDButtonPanelPatternedGradientView final : public ZDPatternedGradientView {
 public:
  void decoded() override;

 private:
  ~ZDButtonPanelPatternedGradientView() override = default;
};

// Styled from an interface file with "ZDProfileBackgroundPattern.png" and no gradient.
class ZDProfilePatternedGradientView final : public ZDPatternedGradientView {
 public:
  void decoded() override;

 private:
  ~ZDProfilePatternedGradientView() override = default;
};

// Styled from an interface file with the light gradient at the intro angle; clear on a large screen.
class ZDUnframedIntroPatternedGradientView : public ZDPatternedGradientView {
 public:
  void decoded() override;

 protected:
  ~ZDUnframedIntroPatternedGradientView() override = default;
};

// The intro style with the pages' content frame over the whole view (tag 101, following its size).
class ZDIntroPatternedGradientView final : public ZDUnframedIntroPatternedGradientView {
 public:
  static constexpr int kContentFrameTag = 101;

  void decoded() override;
  ZDContentFrameView* contentFrameView() const { return mContentFrameView.get(); }

 private:
  ~ZDIntroPatternedGradientView() override = default;

  ns::Ref<ZDContentFrameView> mContentFrameView;
};
