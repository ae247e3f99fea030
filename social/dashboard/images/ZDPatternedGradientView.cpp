// Gradient backgrounds with a tiled pattern.
#include "social/dashboard/images/ZDPatternedGradientView.h"

#include <cmath>
#include <numbers>

#include "platform/ui/drawing/Context.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// Paints a view's background in two layers: an optional linear gradient, then an optional pattern
// image tiled over it. The style method sets both layers and setGradientAngle the direction; each
// asks for a redraw, and drawRect reads what they stored. Views made in code get their style from
// constructor arguments, while the subclasses set theirs in decoded.
constexpr const char* kIntroPattern = "ZDIntroPattern.png";
constexpr double kIntroAngle = 1.2740904;

ui::Gradient twoStopGradient(double from, double to) {
  return ui::Gradient{{{0.0, from, 1.0}, {1.0, to, 1.0}}};
}

}  // namespace

ZDPatternedGradientView::ZDPatternedGradientView(ui::Rect frame, std::optional<ui::Gradient> gradient,
                                                 const std::string& patternImage)
    : ui::View(frame) {
  setOpaque(true);
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  style(std::move(gradient), patternImage);
}

// Replaces both layers together: nullopt leaves no gradient, and an empty name lets go of the
// pattern held before. The direction stays as it was; only setGradientAngle changes it.
void ZDPatternedGradientView::style(std::optional<ui::Gradient> gradient, const std::string& patternImage) {
  mGradient = std::move(gradient);
  mPattern = patternImage.empty() ? nullptr : ZDImageLoader::loadImage(patternImage);
  setNeedsDisplay();
}

ns::Ref<ZDPatternedGradientView> ZDPatternedGradientView::defaultView(ui::Rect frame) {
  auto view = ns::make<ZDPatternedGradientView>(frame, createDefaultGradient(), kIntroPattern);
  // At a quarter turn the cosine is practically 0 and the sine 1, so the colours change only with
  // height.
  view->setGradientAngle(std::numbers::pi / 2);
  return view;
}

ns::Ref<ZDPatternedGradientView> ZDPatternedGradientView::introView() {
  auto view = ns::make<ZDPatternedGradientView>(ZuraDuzav::getDashboardBounds(), createLightGradient(), kIntroPattern);
  view->setGradientAngle(kIntroAngle);
  return view;
}

ui::Gradient ZDPatternedGradientView::createDefaultGradient() { return twoStopGradient(0.5019608, 0.34117648); }

ui::Gradient ZDPatternedGradientView::createLightGradient() { return twoStopGradient(0.9019608, 0.60784316); }

void ZDPatternedGradientView::setGradientAngle(double radians) {
  mDirection = ui::Point{std::cos(radians), std::sin(radians)};
  setNeedsDisplay();
}

void ZDPatternedGradientView::drawRect(ui::Context& context, const ui::Rect& rect) {
  // The clip and blend mode set below last only until restoreGState, so they do not leak into
  // later drawing.
  context.saveGState();
  context.clipToRect(rect);
  context.setBlendMode(ui::BlendMode::Normal);
  if (mGradient) {
    const ui::Point d = mDirection;
    // Projects the rectangle's diagonal on the direction, so that the gradient's last colour falls
    // on the corner opposite the origin. At the intro angle (cosine about 0.292, sine about 0.956)
    // a 320 by 480 rectangle gives g of about 553, and the end point lies about (162, 528) from
    // the origin.
    const double g = d.y * rect.size.height + d.x * rect.size.width;
    context.drawLinearGradient(*mGradient, rect.origin, ui::Point{rect.origin.x + d.x * g, rect.origin.y + d.y * g}, 0);
  }
  if (mPattern) mPattern->drawAsPatternInRect(context, rect);
  context.restoreGState();
}

void ZDButtonPanelPatternedGradientView::decoded() {
  setOpaque(true);
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  style(std::nullopt, "ZDButtonPanelBackgroundPattern.png");
}

void ZDProfilePatternedGradientView::decoded() {
  setOpaque(true);
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  style(std::nullopt, "ZDProfileBackgroundPattern.png");
}

// Unlike the button panel and profile views, this one does not set the autoresizing mask.
void ZDUnframedIntroPatternedGradientView::decoded() {
  setOpaque(true);
  style(createLightGradient(), kIntroPattern);
  setGradientAngle(kIntroAngle);
  if (ZuraDuzav::isLargeScreen()) setBackgroundColour(ui::Colour::clear());
}

void ZDIntroPatternedGradientView::decoded() {
  ZDUnframedIntroPatternedGradientView::decoded();
  // Starts at the size of the bounds, and the flexible mask below makes it follow later changes.
  // As a subview it appears above what drawRect paints.
  mContentFrameView = ns::make<ZDContentFrameView>(ui::Rect{{0, 0}, bounds().size});
  mContentFrameView->setTag(kContentFrameTag);
  mContentFrameView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(mContentFrameView);
}
