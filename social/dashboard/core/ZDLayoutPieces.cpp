// The generic layout pieces.
#include "social/dashboard/core/ZDLayoutPieces.h"

#include <utility>

namespace zd_layout {

// Builds plain descriptions of interface objects, each with an identifier, a class name, a
// property list and children; no view is made here. The builders fill in the properties their kind
// of object needs, and container and pageView take finished descriptions as children. The
// modifiers take a description by value, add one property and return it, so calls can be nested,
// as in tagged(showing(label(...), "Bo"), 3).
ui::InterfaceObjectLayout label(std::string identifier, ns::Value frame, double size, bool bold,
                                int alignment, int lines, ns::Value textColour) {
  return {std::move(identifier),
          "UILabel",
          {{"frame", std::move(frame)},
           {"font", font(size, bold)},
           {"textColor", std::move(textColour)},
           {"backgroundColor", clear()},
           {"numberOfLines", lines},
           {"textAlignment", alignment}},
          {}};
}

ui::InterfaceObjectLayout image(std::string identifier, const std::string& className, ns::Value frame,
                                std::optional<std::string> imageName, bool hidden) {
  ui::InterfaceObjectLayout object{
      std::move(identifier),
      className,
      {{"frame", std::move(frame)}, {"backgroundColor", clear()}, {"opaque", false}, {"hidden", hidden}},
      {}};
  // Without a name the property is left out altogether, not written as an empty value.
  if (imageName) object.properties.push_back({"image", *imageName});
  return object;
}

ui::InterfaceObjectLayout container(std::string identifier, ns::Value frame,
                                    std::vector<ui::InterfaceObjectLayout> children) {
  return {std::move(identifier),
          "UIView",
          {{"frame", std::move(frame)}, {"backgroundColor", clear()}, {"opaque", false}},
          std::move(children)};
}

ui::InterfaceObjectLayout button(std::string identifier, std::string className, ns::Value frame,
                                 std::string title) {
  // No colours or images are listed, so the look is left to the class named, such as one of the
  // button styles.
  return {std::move(identifier),
          std::move(className),
          {{"frame", std::move(frame)}, {"title", std::move(title)}},
          {}};
}

ui::InterfaceObjectLayout toggle(std::string identifier, ns::Value frame, bool on) {
  return {std::move(identifier), "UISwitch", {{"frame", std::move(frame)}, {"on", on}}, {}};
}

ui::InterfaceObjectLayout pageView(double height, ns::Value background,
                                   std::vector<ui::InterfaceObjectLayout> children) {
  // The width of 320 is only a starting size, since the flexible mask lets the view follow its
  // parent.
  return {"view",
          "UIView",
          {{"frame", rect(0, 0, 320, height)},
           {"autoresizingMask", static_cast<int>(kFlexibleSize)},
           {"backgroundColor", std::move(background)}},
          std::move(children)};
}

ui::InterfaceObjectLayout tagged(ui::InterfaceObjectLayout object, int tag) {
  object.properties.push_back({"tag", ns::Value(tag)});
  return object;
}

ui::InterfaceObjectLayout resizing(ui::InterfaceObjectLayout object, unsigned mask) {
  // Appended without a search for an earlier entry. A pageView already lists a mask, so passing
  // one here would give it two.
  object.properties.emplace_back("autoresizingMask", static_cast<int>(mask));
  return object;
}

ui::InterfaceObjectLayout showing(ui::InterfaceObjectLayout object, std::string text) {
  // A label from label() has no text property, so this adds its first.
  object.properties.emplace_back("text", std::move(text));
  return object;
}

}  // namespace zd_layout
