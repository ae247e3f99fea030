// The button styles and their registration as interface classes.
#include "social/dashboard/controls/ZDDefaultButtonStyles.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/views/ButtonZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace {

// A background for the normal state only, stretched by the caps; the highlighted state is left alone.
void setNormalBackground(ZDDefaultButton& button, const char* name, int leftCap, int topCap) {
  ns::Ref<ui::Image> image = ZDImageLoader::loadImage(name);
  // A failed load clears the normal background. Unlike setupBackgroundImage, this leaves the
  // button's frame as it is.
  button.setBackgroundImage(image ? image->stretchableImage(leftCap, topCap) : nullptr,
                            ui::ControlState::Normal);
}

template <typename Style>
void registerStyle(const char* name) {
  // Each style is registered with ZDDefaultButton as its parent class, the entry that carries the
  // icon outlet.
  ui::ClassRegistry::registerClass<Style>(name, "ZDDefaultButton");
}

}  // namespace

void ZDGreenBorderedButton::setupButton() { ZDDefaultButton::setupButton(); }

void ZDRedBorderedButton::setupButton() {
  // Both names go through buttonImageName, so on a large screen they become "ZDButtonRedIPad.png"
  // and "ZDButtonRedHitIPad.png".
  setupBackgroundImage(buttonImageName("Red"), buttonImageName("RedHit"));
  setupStandardButtonAttributes();
}

void ZDGreyBorderedButton::setupButton() {
  // The same image serves both states, so a press does not change the background.
  setupBackgroundImage("ZDButtonGrey.png", "ZDButtonGrey.png");
  setupStandardButtonAttributes();
}

void ZDGreenButton::setupButton() {
  setupBackgroundImage("ZDButtonSmallGreen.png", "ZDButtonSmallGreenHit.png");
  setupStandardButtonAttributes();
}

void ZDGreyButton::setupButton() {
  setupBackgroundImage("ZDButtonSmallGrey.png", "ZDButtonSmallGreyHit.png");
  setupStandardButtonAttributes();
}

void ZDTextButton::setupButton() {
  // No names means null backgrounds and an unchanged height; only the title attributes style this
  // button.
  setupBackgroundImage(std::nullopt, std::nullopt);
  setupStandardButtonAttributes();
}

// Sets nothing but the normal background: title colours, shadow, font shrinking and height stay as
// decoded.
void ZDShadowedGreenButton::setupButton() { setNormalBackground(*this, "ZDButtonShadowGreen.png", 20, 20); }

void ZDShadowedGreyButton::setupButton() { setNormalBackground(*this, "ZDButtonShadowGrey.png", 20, 20); }

// Sets the two backgrounds itself because its caps are 0 and 1, where setupBackgroundImage would
// use half the width and 0. The frame therefore keeps its decoded height.
void ZDBevelButton::setupButton() {
  setNormalBackground(*this, "ZDButtonBevel.png", 0, 1);
  ns::Ref<ui::Image> hit = ZDImageLoader::loadImage("ZDButtonBevelHit.png");
  setBackgroundImage(hit ? hit->stretchableImage(0, 1) : nullptr, ui::ControlState::Highlighted);
  // Half-transparent black replaces the default dark grey shadow, and still applies only when the
  // title colour is a default one.
  setupStandardButtonAttributes(ui::Colour(0, 0, 0, 0.5));
}

void ZDRegisterButtonClasses() {
  // The outlet casts the connected object to an image view, so an object of another class reaches
  // setIconImageView as null.
  ui::ClassRegistry::registerClass<ZDDefaultButton>("ZDDefaultButton", "UIButton").outlets = {
      {"iconImageView", zd_layout::outlet(&ZDDefaultButton::setIconImageView)}};
  registerStyle<ZDGreenBorderedButton>("ZDGreenBorderedButton");
  registerStyle<ZDRedBorderedButton>("ZDRedBorderedButton");
  registerStyle<ZDGreyBorderedButton>("ZDGreyBorderedButton");
  registerStyle<ZDGreenButton>("ZDGreenButton");
  registerStyle<ZDGreyButton>("ZDGreyButton");
  registerStyle<ZDTextButton>("ZDTextButton");
  registerStyle<ZDShadowedGreenButton>("ZDShadowedGreenButton");
  registerStyle<ZDShadowedGreyButton>("ZDShadowedGreyButton");
  registerStyle<ZDBevelButton>("ZDBevelButton");
}
