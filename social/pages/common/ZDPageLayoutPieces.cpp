// Layout pieces of the dashboard pages.
#include "social/pages/common/ZDPageLayoutPieces.h"

#include <utility>

#include "platform/ui/views/View.h"

namespace zd_layout {

// Describes interface pieces as plain data: each function returns an identifier, a class name,
// properties and children, and creates no view itself. Texts, buttons and page views start from
// the shared zd_layout helpers, while the others write their properties out here. Strings, values
// and children are taken by value and moved into the result, so nested pieces are built inside
// out. Frames assume a page 320 wide.
ui::InterfaceObjectLayout cellRoot(const std::string& className, const std::string& shortName, double height,
                                   std::vector<ui::InterfaceObjectLayout> children) {
  // No autoresizing mask is set here, so a cell that should follow the table's width has to be
  // wrapped in resizing() by the caller.
  return {"cell",
          className,
          {{"frame", rect(0, 0, 320, height)}, {"reuseIdentifier", shortName}},
          std::move(children)};
}

ui::InterfaceObjectLayout headerView(double height, std::vector<ui::InterfaceObjectLayout> children) {
  // Only the width is flexible, so the height stays as given. A view with a clear background must
  // not claim to be opaque, or what lies behind it may not be drawn.
  return {"view",
          "UIView",
          {{"frame", rect(0, 0, 320, height)},
           {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
           {"backgroundColor", clear()},
           {"opaque", false}},
          std::move(children)};
}

ui::InterfaceObjectLayout wrappingText(std::string identifier, ns::Value frame, double size, bool bold,
                                       std::string text, ns::Value textColour) {
  // Built from the inside out: the label first, then its mask, then its text. The 0 is the line
  // count, which for a label means no limit.
  return showing(resizing(label(std::move(identifier), std::move(frame), size, bold, kAlignLeft, 0,
                                std::move(textColour)),
                          kFlexibleWidth),
                 std::move(text));
}

ui::InterfaceObjectLayout formField(std::string identifier, int tag, double y, std::string placeholder,
                                    bool secure) {
  // With only the width flexible, both 20 point margins hold: on a page 480 wide the field becomes
  // 440 wide.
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
  return button(std::move(identifier), "ZDGreenBorderedButton", rect(40, y, 240, 37), std::move(title));
}

ui::InterfaceObjectLayout scrollingPageView(double height, ns::Value background,
                                            std::vector<ui::InterfaceObjectLayout> content) {
  // The scroll view starts at 0, 0 and is as large as the page, so content frames read as page
  // coordinates until it scrolls. Its clear background lets the page's colour through.
  ui::InterfaceObjectLayout scroll{"scroll",
                                   "UIScrollView",
                                   {{"frame", rect(0, 0, 320, height)},
                                    {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                    {"backgroundColor", clear()}},
                                   std::move(content)};
  return pageView(height, std::move(background), {std::move(scroll)});
}

}  // namespace zd_layout
