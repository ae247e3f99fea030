// ui::Font: a system font by style and point size (the platform's font object), by value. Nothing
// is drawn yet; labels hold the font a renderer will use.
#pragma once

namespace ui {

struct Font {
  enum class Style { Regular, Bold, Italic };
  Style style = Style::Regular;
  double pointSize = 17.0;

  static constexpr Font systemFont(double size) { return Font{Style::Regular, size}; }
  static constexpr Font boldSystemFont(double size) { return Font{Style::Bold, size}; }
  static constexpr Font italicSystemFont(double size) { return Font{Style::Italic, size}; }
  bool operator==(const Font&) const = default;
};

}  // namespace ui
