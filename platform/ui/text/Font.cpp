// Named fonts to DejaVu Sans faces.
#include "platform/ui/text/Font.h"

namespace ui {

// Picks a face by case-sensitive search in the name: "Helvetica-BoldOblique" gives BoldItalic, and
// a name with no match, even an empty one, gives Regular.
Font Font::fontWithName(std::string_view name, double size) {
  const bool bold = name.find("Bold") != std::string_view::npos;
  const bool oblique = name.find("Oblique") != std::string_view::npos || name.find("Italic") != std::string_view::npos;
  const Style style = bold ? (oblique ? Style::BoldItalic : Style::Bold) : (oblique ? Style::Italic : Style::Regular);
  return Font{style, size};
}

}  // namespace ui
