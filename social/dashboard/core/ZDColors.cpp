// The client's named colours.
#include "social/dashboard/core/ZDColors.h"

namespace ZDColors {

namespace {

// Turns colour components written from 0 to 255 into the 0 to 1 range that ui::Colour is given
// here, with alpha already in that range. Each named colour is a function-local static, built on
// the first call, so it can be used during start-up whatever the order of static initialisation,
// and the returned reference stays valid between calls.
ui::Colour rgb(double red, double green, double blue, double alpha = 1.0) {
  return ui::Colour(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

}  // namespace

const ui::Colour& darkGreen() {
  static const ui::Colour colour = rgb(24, 81, 80);
  return colour;
}

const ui::Colour& middleGreen() {
  static const ui::Colour colour = rgb(60, 110, 81);
  return colour;
}

const ui::Colour& brightGreen() {
  static const ui::Colour colour = rgb(174, 242, 184);
  return colour;
}

const ui::Colour& yellow() {
  static const ui::Colour colour = rgb(254, 241, 97);
  return colour;
}

const ui::Colour& semiTransparentBlack() {
  static const ui::Colour colour = rgb(0, 0, 0, 0.5);
  return colour;
}

const ui::Colour& lightBlue() {
  static const ui::Colour colour = rgb(10, 116, 180);
  return colour;
}

const ui::Colour& navBarColor() {
  static const ui::Colour colour = rgb(128, 128, 128);
  return colour;
}

const ui::Colour& defaultGreyColor() {
  // Equal components need only one number: 186 / 255 is about 0.73.
  static const ui::Colour colour = ui::Colour::grey(186.0 / 255.0, 1.0);
  return colour;
}

}  // namespace ZDColors
