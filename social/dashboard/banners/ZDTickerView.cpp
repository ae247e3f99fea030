// The ticker strip: bar, clipped scrolling label and close button.
#include "social/dashboard/banners/ZDTickerView.h"

#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// Builds the strip and runs one scroll at a time through it. The frame must be set before the
// pieces are built, because they are laid out from the bounds, and the delegate after them,
// because its close action needs the button. Each text gets a new label whose transform is
// animated across the clipped area; when the animation stops the label is dropped and the delegate
// told. mScrollInProgress spans that whole time and turns other texts away.
constexpr int kBarLeftCap = 40;

std::string screenSuffix() { return ZuraDuzav::isLargeScreen() ? "IPad" : ""; }

}  // namespace

void ZDTickerView::initWithDelegate(ZDTickerViewDelegate* delegate, ui::Rect frame) {
  setFrame(frame);
  commonInit();
  setDelegate(delegate);
}

void ZDTickerView::commonInit() {
  setBackgroundColour(ui::Colour::clear());
  const ns::Ref<ui::Image> bar = ZDImageLoader::loadImage("ZDTickerBar" + screenSuffix() + ".png");
  const ns::Ref<ui::Image> close = ZDImageLoader::loadImage("ZDTickerClose" + screenSuffix() + ".png");
  // Without a close image the width is 0 and the bar takes the whole strip.
  const double closeWidth = close ? close->size().width : 0;
  const ui::Size size = bounds().size;

  auto barView = ns::make<ui::ImageView>(bar ? bar->stretchableImage(kBarLeftCap, 0) : nullptr);
  barView->setFrame(ui::Rect{{0, 0}, {size.width - closeWidth, size.height}});
  addSubview(barView);

  const bool large = ZuraDuzav::isLargeScreen();
  // Both layouts leave 29 points at the right: a 320-point strip on a small screen gets a clip
  // from 25 to 291.
  mCropView = ns::make<ui::View>(
      ui::Rect{{large ? 34.0 : 25.0, 0}, {size.width - (large ? 63.0 : 54.0), size.height}});
  mCropView->setClipsToBounds(true);
  addSubview(mCropView);

  mXButton = ns::make<ui::Button>(ui::Rect{{size.width - closeWidth, 0}, {closeWidth, size.height}});
  mXButton->setImage(close, ui::ControlState::Normal);
  mXButton->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  addSubview(mXButton);
}

void ZDTickerView::setDelegate(ZDTickerViewDelegate* delegate) {
  mDelegate = delegate;
  // Before the strip is built only the pointer is kept.
  if (!mXButton) return;
  // The old action goes first, so repeated calls never make one press report twice; 0 stands for
  // no action.
  if (mXAction != 0) mXButton->removeAction(mXAction);
  mXAction = 0;
  if (delegate == nullptr) return;
  mXAction = mXButton->addAction(
      [this](ui::Control&, unsigned) {
        if (mDelegate != nullptr) mDelegate->onXPressed();
      },
      ui::kControlEventTouchUpInside);
}

void ZDTickerView::setText(const std::string& text) {
  if (mScrollInProgress || !mCropView) return;
  mScrollInProgress = true;
  if (mLabel) mLabel->removeFromSuperview();
  const ui::Font font = ui::Font::italicSystemFont(kFontSize);
  const double textWidth = ui::sizeWithFont(text, font).width;
  const double viewWidth = bounds().size.width;
  mLabel = ns::make<ui::Label>(ui::Rect{{0, 0}, {textWidth, bounds().size.height}});
  mLabel->setBackgroundColour(ui::Colour::clear());
  mLabel->setTextColour(ui::Colour::white());
  mLabel->setShadowColour(ui::Colour::grey(0.5, 1));
  mLabel->setShadowOffset(ui::Size{0, -1});
  mLabel->setFont(font);
  mCropView->addSubview(mLabel);
  mLabel->setTransform(ui::AffineTransform::makeTranslation(viewWidth, 0));

  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations(kScrollAnimation);
  animations.setAnimationCurve(ui::AnimationCurve::Linear);
  // The label travels its own width plus the strip's, so the speed is the same for any text: 130
  // points of text in a 320-point strip take 450 / 75 = 6 s.
  animations.setAnimationDuration((textWidth + viewWidth) / kPointsPerSecond);
  // The Ref keeps the view alive until the animation has stopped.
  animations.setAnimationDidStop(
      [view = ns::Ref<ZDTickerView>(this)](const std::string&, bool, void*) { view->scrollFinished(); });
  mLabel->setTransform(ui::AffineTransform::makeTranslation(-textWidth, 0));
  animations.commitAnimations();
  mLabel->setText(text);
}

std::string ZDTickerView::text() const { return mLabel ? mLabel->text() : std::string(); }

void ZDTickerView::scrollFinished() {
  // Flag and label are cleared before the delegate is told, so it can call setText from the
  // callback and have it accepted.
  mScrollInProgress = false;
  if (mLabel) mLabel->removeFromSuperview();
  mLabel = nullptr;
  if (mDelegate != nullptr) mDelegate->textFinishedScrolling();
}
