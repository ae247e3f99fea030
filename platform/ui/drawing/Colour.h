// ui::Colour: a colour of the interface (the platform's colour object), by value: RGBA components
// from 0 to 1 in the RGB or the grey colour space (a grey colour keeps its white level in all three
// components), or a pattern that tiles an image. Equality compares the space too: opaque black in
// the grey space is not opaque black in RGB, as the platform's colours compare.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

namespace ui {


struct Colour {
  enum class Space { RGB, Grey, Pattern };

  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;
  Space space = Space::RGB;
  // The tiled image of a pattern colour; null otherwise.
  ns::Ref<Image> pattern;

  // Opaque black.
  Colour() = default;
  // A colour of the RGB space.
  Colour(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}

  static Colour black() { return Colour{0, 0, 0, 1}; }
  static Colour white() { return Colour{1, 1, 1, 1}; }
  static Colour clear() { return Colour{0, 0, 0, 0}; }
  // A colour of the grey space.
  static Colour grey(double white, double alpha) {
    Colour colour{white, white, white, alpha};
    colour.space = Space::Grey;
    return colour;
  }
  // A colour that tiles the image from the drawing's origin; it is opaque where the image is.
  static Colour patternImage(ns::Ref<Image> image) {
    Colour colour;
    colour.space = Space::Pattern;
    colour.pattern = std::move(image);
    return colour;
  }
  Colour withAlpha(double newAlpha) const {
    Colour colour = *this;
    colour.alpha = newAlpha;
    return colour;
  }
  bool operator==(const Colour&) const = default;
};

}  // namespace ui
