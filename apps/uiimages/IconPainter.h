// IconPainter: draws one of a few pictograms on a generated image (the "icon" setting of every
// kind): "person" (head and shoulders), "ball" (a football with its middle patch), "star", "chat" (a
// speech bubble), "mail" (an envelope), "spinner" (a ring of dots), "lock" (a padlock), "trophy" (a
// cup on a stand), "leaf", "phone" (a handset), "reply" (an arrow bending back), "news" (a printed
// sheet), "bulb" (a light bulb) and "topic" (a speech box with lines of writing). It is white over a dark outline, as the words are, so it reads
// on any of the kinds' colours.
#pragma once

#include <cairo.h>

#include <string>

class IconPainter {
 public:
  IconPainter() = delete;

  // Whether the name is one of the pictograms.
  static bool Knows(const std::string& name);
  // Draws the pictogram `name` into the square at (x, y) with the side given, in `cr`'s units.
  static void Paint(cairo_t* cr, const std::string& name, double x, double y, double side);
};
