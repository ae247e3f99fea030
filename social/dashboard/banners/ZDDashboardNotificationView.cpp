// ZDDashboardNotificationView: the strip's background, label and arrow.
#include "social/dashboard/banners/ZDDashboardNotificationView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// The arrow's centre line.
constexpr double kArrowMiddle = 12.5;
constexpr double kLabelTop = 2.0;
// Space between the end of the text and the arrow, counted in the block's width even when there is
// no arrow image.
constexpr double kArrowGap = 2.0;

}  // namespace

// Centres text, gap and arrow as one block. In a 320 wide strip, a 200 wide text and a 10 by 15
// arrow make a block of 212 at x = 54: the text ends at 254, and the arrow stands at 54 + 212 - 10
// = 256, with y = 12.5 - 7.5 = 5.
ZDDashboardNotificationView::Frames ZDDashboardNotificationView::framesFor(double stripWidth,
                                                                           ui::Size textSize,
                                                                           ui::Size arrowSize) {
  // The cap keeps the arrow within the strip: a 315 wide text would need 327, so the block becomes
  // 320, x is 0 and the arrow starts at 310.
  const double block = std::min(textSize.width + arrowSize.width + kArrowGap, stripWidth);
  // Rounded down to a whole point: a block of 213 in 320 starts at 53, not 53.5.
  const double x = std::floor((stripWidth - block) / 2);
  return Frames{ui::Rect::make(x, kLabelTop, stripWidth, kHeight),
                ui::Rect::make(x + block - arrowSize.width, kArrowMiddle - arrowSize.height / 2,
                               arrowSize.width, arrowSize.height)};
}

ns::Ref<ZDDashboardNotificationView> ZDDashboardNotificationView::notificationWithText(
    const std::string& text) {
  return ns::make<ZDDashboardNotificationView>(text);
}

ZDDashboardNotificationView::ZDDashboardNotificationView(const std::string& text) {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The screen's bounds are taken as portrait whatever the orientation, so a 320 by 480 screen
  // gives a 480 wide strip in landscape.
  const double width = ZuraDuzav::isInLandscapeMode() ? screen.height : screen.width;
  setFrame(ui::Rect::make(0, 0, width, kHeight));

  ns::Ref<ui::Image> backgroundImage = ZDImageLoader::loadImage(kBackgroundImage);
  auto background = ns::make<ui::ImageView>(backgroundImage);
  background->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  background->setFrame(ui::Rect::make(0, 0, width, kHeight));
  // Added first so that the label and the arrow are drawn over it.
  addSubview(background);

  const ui::Font font = ui::Font::boldSystemFont(kFontSize);
  // Falls back to the strip's height when the background image cannot be loaded, so the text is
  // still measured against a real height.
  const double backgroundHeight = backgroundImage ? backgroundImage->size().height : kHeight;
  // Measured with the same font that the label gets below; a different one would put the arrow out
  // of step with the end of the text.
  const ui::Size textSize =
      ui::sizeWithFont(text, font, ui::Size{width, backgroundHeight}, ui::LineBreakMode::WordWrap);
  ns::Ref<ui::Image> arrowImage = ZDImageLoader::loadImage(kArrowImage);
  // A missing arrow image counts as 0 by 0, which leaves the text centred together with the gap
  // alone.
  const ui::Size arrowSize = arrowImage ? arrowImage->size() : ui::Size{};
  const Frames frames = framesFor(width, textSize, arrowSize);

  auto label = ns::make<ui::Label>(frames.label);
  label->setText(text);
  label->setFont(font);
  label->setTextColour(ui::Colour::grey(157.0 / 255.0, 1.0));
  label->setShadowColour(ui::Colour::grey(43.0 / 255.0, 1.0));
  label->setShadowOffset(ui::Size{1, 0});
  label->setBackgroundColour(ui::Colour::clear());
  label->setOpaque(false);
  addSubview(label);

  auto arrow = ns::make<ui::ImageView>(arrowImage);
  arrow->setFrame(frames.arrow);
  arrow->setAutoresizingMask(ui::kAutoresizingNone);
  addSubview(arrow);

  setAutoresizesSubviews(true);
  // The space above is what stretches when the superview grows, so the strip keeps its distance
  // from the bottom edge.
  setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
}
