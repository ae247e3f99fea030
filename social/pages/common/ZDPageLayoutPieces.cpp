// Layout pieces of the dashboard pages.
#include "social/pages/common/ZDPageLayoutPieces.h"

#include <utility>

#include "platform/ui/views/View.h"

namespace zd_layout {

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

ui::InterfaceObjectLayout cellRoot(const std::string& className, const std::string& shortName, double height,
                                   std::vector<ui::InterfaceObjectLayout> children) {
  return {"cell",
          className,
          {{"frame", rect(0, 0, 320, height)}, {"reuseIdentifier", shortName}},
          std::move(children)};
}

ui::InterfaceObjectLayout headerView(double height, std::vector<ui::InterfaceObjectLayout> children) {
  return {"view",
          "UIView",
          {{"frame", rect(0, 0, 320, height)},
           {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
           {"backgroundColor", clear()},
           {"opaque", false}},
          std::move(children)};
}

ui::InterfaceObjectLayout tagged(ui::InterfaceObjectLayout object, int tag) {
  object.properties.push_back({"tag", ns::Value(tag)});
  return object;
}

ui::InterfaceObjectLayout resizing(ui::InterfaceObjectLayout object, unsigned mask) {
  object.properties.emplace_back("autoresizingMask", static_cast<int>(mask));
  return object;
}

ui::InterfaceObjectLayout formField(std::string identifier, int tag, double y, std::string placeholder,
                                    bool secure) {
  return {std::move(identifier),
          "UITextField",
          {{"frame", rect(20, y, 280, 31)},
           {"autoresizingMask", static_cast<int>(kFlexibleWidth)},
           {"tag", tag},
           {"borderStyle", 3},
           {"placeholder", std::move(placeholder)},
           {"secureTextEntry", secure},
           {"backgroundColor", colour(1, 1, 1, 1)}},
          {}};
}

ui::InterfaceObjectLayout greenButton(std::string identifier, double y, std::string title) {
  return {std::move(identifier),
          "ZDGreenBorderedButton",
          {{"frame", rect(40, y, 240, 37)}, {"title", std::move(title)}},
          {}};
}

ui::InterfaceObjectLayout scrollingPageView(double height, ns::Value background,
                                            std::vector<ui::InterfaceObjectLayout> content) {
  ui::InterfaceObjectLayout scroll{"scroll",
                                   "UIScrollView",
                                   {{"frame", rect(0, 0, 320, height)},
                                    {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                    {"backgroundColor", clear()}},
                                   std::move(content)};
  return {"view",
          "UIView",
          {{"frame", rect(0, 0, 320, height)},
           {"autoresizingMask", static_cast<int>(kFlexibleSize)},
           {"backgroundColor", std::move(background)}},
          {std::move(scroll)}};
}

}  // namespace zd_layout
