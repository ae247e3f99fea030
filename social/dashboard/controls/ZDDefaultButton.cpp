// The dashboard's default button: background images, title attributes and the icon's place.
#include "social/dashboard/controls/ZDDefaultButton.h"

#include <cmath>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ButtonZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// The title colours that mean "not chosen in the interface file": opaque black (either space) and the
// platform's default blue-grey. A button decoded without a title colour has the default one.
bool isDefaultTitleColour(const std::optional<ui::Colour>& colour) {
  if (!colour) return true;
  return *colour == ui::Colour::black() || *colour == ui::Colour::grey(0.0, 1.0) ||
         *colour == ui::Colour(50.0 / 255.0, 79.0 / 255.0, 133.0 / 255.0, 1.0);
}

// The left cap is half the image's width, rounded down, so an image 31 points wide gets
// floor(15.5) = 15, and the top cap is 0. An image that can't be loaded gives null, which the
// caller has to allow for.
ns::Ref<ui::Image> stretchableByHalfWidth(const std::string& name) {
  ns::Ref<ui::Image> image = ZDImageLoader::loadImage(name);
  if (!image) return nullptr;
  return image->stretchableImage(static_cast<int>(std::floor(image->size().width / 2)), 0);
}

}  // namespace

ZDDefaultButton::ZDDefaultButton(ui::Rect frame) : ui::Button(frame) {}

// Styles the button from the names given and never calls setupButton, so a button made in code
// keeps exactly these images. The setFrame reached through setupBackgroundImage finds no icon yet
// and leaves the title inset alone.
ZDDefaultButton::ZDDefaultButton(ui::Rect frame, const std::optional<std::string>& normalImage,
                                 const std::optional<std::string>& hitImage)
    : ui::Button(frame) {
  setupBackgroundImage(normalImage, hitImage);
  setupStandardButtonAttributes();
}

ns::Ref<ZDDefaultButton> ZDDefaultButton::textButton(ui::Rect frame) {
  // With neither name, no image is loaded, both states get a null background and the frame keeps
  // the height passed in.
  return ns::make<ZDDefaultButton>(frame, std::nullopt, std::nullopt);
}

ns::Ref<ZDDefaultButton> ZDDefaultButton::greenButton(ui::Rect frame) {
  return ns::make<ZDDefaultButton>(frame, "ZDButtonSmallGreen.png", "ZDButtonSmallGreenHit.png");
}

ns::Ref<ZDDefaultButton> ZDDefaultButton::greenBoderedButton(ui::Rect frame) {
  return ns::make<ZDDefaultButton>(frame, buttonImageName("Green"), "ZDButtonGreenHit.png");
}

ns::Ref<ZDDefaultButton> ZDDefaultButton::redBorderedButton(ui::Rect frame) {
  return ns::make<ZDDefaultButton>(frame, "ZDButtonRed.png", "ZDButtonRedHit.png");
}

std::string ZDDefaultButton::buttonImageName(const std::string& colour) {
  return "ZDButton" + colour + (ZuraDuzav::isLargeScreen() ? "IPad" : "") + ".png";
}

// Keeps the icon and refits the title to it, but adds it to no view; layoutSubviews centres it on
// the next layout pass.
void ZDDefaultButton::setIconImageView(ns::Ref<ui::ImageView> icon) {
  mIconImageView = std::move(icon);
  adjustTitleForIcon();
}

void ZDDefaultButton::setTitleForAllStates(const std::optional<std::string>& title) {
  ButtonZuraDuzav::setTitleForAllStates(*this, title);
  adjustTitleForIcon();
}

void ZDDefaultButton::setFrame(ui::Rect frame) {
  ui::Button::setFrame(frame);
  adjustTitleForIcon();
}

void ZDDefaultButton::setHidden(bool hidden) {
  ui::Button::setHidden(hidden);
  // The icon is the button's sibling, not its subview, so hiding the button alone would leave the
  // icon on screen.
  if (mIconImageView) mIconImageView->setHidden(hidden);
}

void ZDDefaultButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  if (!mIconImageView) return;
  // The frame is used, not the bounds, because the icon is placed in the superview's coordinates.
  // For a button at (20, 100), 44 high, with an icon 20 wide, the centre is (20 + 10 + 10, 100 +
  // 22) = (40, 122).
  const ui::Rect own = frame();
  const double iconWidth = mIconImageView->frame().size.width;
  mIconImageView->setCenter(ui::Point{own.origin.x + 10 + std::floor(iconWidth / 2),
                                      own.origin.y + std::floor(own.size.height / 2)});
}

void ZDDefaultButton::decoded() {
  ui::Button::decoded();
  // The call is virtual and made after construction, so a subclass's own style is applied; from
  // the base constructor it would not reach the subclass.
  setupButton();
}

void ZDDefaultButton::awakeFromNib() {
  ui::Button::awakeFromNib();
  setNeedsLayout();
  // The inset is worked out again from the image the icon has now, which may differ from the one
  // it had when it was set.
  adjustTitleForIcon();
}

void ZDDefaultButton::setupButton() {
  setupBackgroundImage(buttonImageName("Green"), buttonImageName("GreenHit"));
  setupStandardButtonAttributes();
}

// Gives both states their backgrounds and fits the button's height to the normal image; width and
// origin stay. With an image 37 high, a 100 by 50 button becomes 100 by 37.
void ZDDefaultButton::setupBackgroundImage(const std::optional<std::string>& normalImage,
                                           const std::optional<std::string>& hitImage) {
  ns::Ref<ui::Image> normal;
  if (normalImage) {
    normal = stretchableByHalfWidth(*normalImage);
    if (normal) {
      ui::Rect resized = frame();
      resized.size.height = normal->size().height;
      setFrame(resized);
    }
  }
  // Only a missing name falls back to the normal image. A name that is given but fails to load
  // leaves the highlighted background null.
  ns::Ref<ui::Image> hit = hitImage ? stretchableByHalfWidth(*hitImage) : normal;
  setBackgroundImage(normal, ui::ControlState::Normal);
  setBackgroundImage(hit, ui::ControlState::Highlighted);
}

void ZDDefaultButton::setupStandardButtonAttributes(ui::Colour shadowColour) {
  ButtonZuraDuzav::setTitleShadowOffsetSafe(*this, ui::Size{0, -1});
  // A title too long for the button is made smaller before it is cut short.
  titleLabel().setAdjustsFontSizeToFitWidth(true);
  titleLabel().setMinimumFontSize(12);
  // A title colour chosen in the interface file ends the styling here, so its shadow colour is
  // left alone too; the shadow offset and font shrinking above apply either way.
  if (!isDefaultTitleColour(titleColourForState(ui::ControlState::Normal))) return;
  ButtonZuraDuzav::setTitleColorForAllStates(*this, ui::Colour::white());
  ButtonZuraDuzav::setTitleShadowColorForAllStates(*this, shadowColour);
}

void ZDDefaultButton::adjustTitleForIcon() {
  if (!mIconImageView) return;
  const ui::Image* icon = mIconImageView->image().get();
  // An icon image 16 wide moves the title 20 points right, and an icon view without an image moves
  // it 4. The other three insets are reset to 0.
  setContentEdgeInsets(ui::EdgeInsets{0, icon ? icon->size().width + 4 : 4, 0, 0});
}
