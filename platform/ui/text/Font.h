// ui::Font: a font by style and point size (the platform's font object), by value. Every font of the
// interface is a DejaVu Sans face (regular, bold, oblique, bold oblique): the system fonts, and the
// named fonts the pages ask for ("Helvetica", "Helvetica-Bold", ...: a "Bold" in the name picks the
// bold face, "Oblique" or "Italic" the oblique one).
#pragma once

#include <string_view>

namespace ui {

struct Font {
  enum class Style { Regular, Bold, Italic, BoldItalic };
  Style style = Style::Regular;
  double pointSize = 17.0;

  static constexpr Font systemFont(double size) { return Font{Style::Regular, size}; }
  static constexpr Font boldSystemFont(double size) { return Font{Style::Bold, size}; }
  static constexpr Font italicSystemFont(double size) { return Font{Style::Italic, size}; }
  static Font fontWithName(std::string_view name, double size);
  constexpr Font withSize(double size) const { return Font{style, size}; }
  bool operator==(const Font&) const = default;
};

}  // namespace ui
